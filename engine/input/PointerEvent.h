#pragma once
// One moment of a pointer (the mouse, or a finger of a touch screen) as controls and hit areas hear it.
#include "engine/Vector2.h"

namespace engine {

struct PointerEvent {
    // 0 for the mouse and the first finger.
    int pointerId = 0;
    // Screen pixels, origin at the bottom left.
    Vector2 screenPosition;
    // Where the pointer went down.
    Vector2 pressScreenPosition;
    // Through the main camera; for world hit areas.
    Vector2 worldPosition;
    Vector2 pressWorldPosition;
};

} // namespace engine
