/*
 * Collects the graphics under a screen point from front to back, and finds the control that a
 * graphic belongs to. RaycastAll does the testing and ordering, and Raycast takes its first entry.
 * ControlOf is a separate walk from a graphic up through its parents. Nothing is kept between
 * calls.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// The pass that draws a graphic, in drawing order: the cameras by depth, the overlays after them all.
size_t PassOf(const Graphic& g, const std::vector<Camera*>& cameras) {
    if (g.drawsOverScreen()) return cameras.size();
    for (size_t i = 0; i < cameras.size(); ++i)
        if (g.DrawnBy(*cameras[i])) return i;
    // A graphic that none of the cameras draws shares pass 0 with the first camera's graphics.
    return 0;
}

} // namespace

std::vector<Graphic*> GraphicRaycaster::RaycastAll(const World& world, Vector2 screenPoint) {
    std::vector<std::pair<size_t, Graphic*>> hits;
    const auto cameras = Camera::allCameras();
    // Within a pass the drawing order is the stacking order the player sees.
    const auto order = RenderService::DrawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(*it);
        if (!g || !g->raycastTarget() || !g->canvas()) continue;
        if (!CanvasGroup::BlocksRaycastsAt(g->gameObject())) continue;
        if (g->HitsScreenPoint(screenPoint)) hits.emplace_back(PassOf(*g, cameras), g);
    }
    // The sort must be stable: it orders passes only, and within one the reversed drawing order
    // has to survive. With two cameras an overlay has pass 2 and precedes passes 1 and 0.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Graphic*> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.second);
    return out;
}

Graphic* GraphicRaycaster::Raycast(const World& world, Vector2 screenPoint) {
    const auto hits = RaycastAll(world, screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

// A control that is off is passed over for one further up; interactability is not asked here.
Selectable* GraphicRaycaster::ControlOf(const Graphic& graphic) {
    for (const GameObject* o = &graphic.gameObject(); o; o = o->parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

} // namespace engine
