#pragma once
// The revival offer after a failure. For now it opens and is told of the failure; its panels, countdown
// and buttons come with the in-level dialogs.
#include "framework/DialogBase.h"

class RevivalBorderUI : public DialogBase {
public:
    // Called once the dialog shows, to pick the panel of the level's failure. Nothing yet.
    void Init() {}
};
