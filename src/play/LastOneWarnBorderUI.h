#pragma once
// The dialog that offers to park the last piece before the attempt fails. For now the rules only count
// that it was asked for; the dialog comes with the in-level dialogs.
#include "engine/AppStatic.h"

class LastOneWarnBorderUI {
public:
    inline static engine::AppStatic<int> shownCount;
    static void Show() { ++shownCount.Get(); }
};
