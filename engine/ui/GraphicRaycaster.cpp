/*
 * Picks interface graphics by walking the renderers' drawing order backwards, then climbs the
 * hierarchy to find the control that answers for a graphic.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/GameObject.h"
#include "engine/render/RenderService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

std::vector<Graphic*> GraphicRaycaster::RaycastAll(const World& world, Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    // The drawing order is the stacking order the player sees.
    const auto order = RenderService::DrawOrder(world);
    // Reversed so that the last drawn comes first, which lets Raycast simply take the front.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(*it);
        // The order can hold renderers that are not graphics; the cast turns those into null.
        if (!g || !g->raycastTarget() || !g->canvas()) continue;
        if (!CanvasGroup::BlocksRaycastsAt(g->gameObject())) continue;
        if (g->HitsScreenPoint(screenPoint)) hits.push_back(g);
    }
    return hits;
}

Graphic* GraphicRaycaster::Raycast(const World& world, Vector2 screenPoint) {
    const auto hits = RaycastAll(world, screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

Selectable* GraphicRaycaster::ControlOf(const Graphic& graphic) {
    // Disabled controls are passed over, but one that is not interactable is still returned.
    for (const GameObject* o = &graphic.gameObject(); o; o = o->parent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

} // namespace engine
