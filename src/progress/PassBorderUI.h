#pragma once
// The result dialog of an attempt. For now it opens over the finished level and its close button leads back
// to the main menu; its rewards, next-level and restart buttons come with the results work.
#include "framework/DialogBase.h"

class PassBorderUI : public DialogBase {
protected:
    // Leaving a result goes back to the main menu once the closing animation has played; no close listener
    // is told, the scene change ends the level.
    void OnClose() override;
};
