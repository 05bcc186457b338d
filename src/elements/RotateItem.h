#pragma once
// The rotate item. For now the members the board reaches; the item itself comes with the rotate work.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Event.h"

class RotateItem : public engine::Component {
public:
    static engine::Event<bool> MakeEvent() {
        engine::Event<bool> e;
        e.Add([](bool) {});
        return e;
    }
    // Raised with the new mode when rotate mode changes.
    inline static engine::AppStatic<engine::Event<bool>> GroupChangeEvent{MakeEvent()};
    // Rotate mode is on.
    inline static engine::AppStatic<bool> flag{false};
    inline static engine::AppStatic<bool> isBanRotate{false};
    // Some piece on offer is turned away from its first shape.
    inline static engine::AppStatic<bool> isRotate{false};

    // Leaves rotate mode.
    static void CloseItem() { flag = false; }
};
