/*
 * Maps world positions and sizes through the context's camera, against the painter's screen size
 * rather than the current screen's.
 */
#include "engine/render/DrawContext.h"

#include "engine/render/Camera.h"

namespace engine {

float DrawContext::pixelsPerUnit() const { return camera.PixelsPerUnitFor(screenSize()); }

Vector2 DrawContext::WorldToScreen(Vector3 world) const {
    return camera.WorldToScreenPoint(world, screenSize()).xy();
}

} // namespace engine
