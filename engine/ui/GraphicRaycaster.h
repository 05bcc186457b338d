#pragma once
// The interface raycast: which graphics lie under a screen point, topmost (last drawn) first. Only
// graphics that are raycast targets, on, on a canvas, and not under a canvas group that lets raycasts
// through count; a transparent graphic still counts, so an invisible panel can catch presses. What a
// later pass draws is on top whatever the sorting says: a canvas of a deeper camera over one of an
// earlier camera, overlay canvases over both.
#include "engine/Vector2.h"

#include <vector>

namespace engine {

class Graphic;
class Selectable;
class World;

class GraphicRaycaster {
public:
    static std::vector<Graphic*> RaycastAll(const World& world, Vector2 screenPoint);
    // The topmost graphic under the point, or null.
    static Graphic* Raycast(const World& world, Vector2 screenPoint);
    // The control that takes a press on `graphic`: the nearest on its object or above it.
    static Selectable* ControlOf(const Graphic& graphic);
};

} // namespace engine
