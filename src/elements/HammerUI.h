#pragma once
// The hammer button. For now the members the board calls; it comes with the hammer work.
#include "engine/AppStatic.h"

class HammerUI {
public:
    inline static engine::AppStatic<bool> isReady{false};
    static void CloseHammerUI(bool flag) {
        (void)flag;
        isReady = false;
    }
};
