#pragma once
// Opens and tracks the dialogs. For now only whether one is showing, which input handlers ask; the
// dialog system comes later and sets it.
#include "engine/AppStatic.h"

class DialogManager {
public:
    inline static engine::AppStatic<int> showingCount;
    static bool IsShowing() { return showingCount.Get() > 0; }
};
