#pragma once
// What a renderer needs to draw itself for one camera: the drawing path, the camera's mapping from
// world to screen, and the device's textures.
#include "engine/Vector3.h"
#include "engine/render/Painter.h"

namespace engine {

class Camera;
class FontService;
class TextureCache;

struct DrawContext {
    Painter& painter;
    const Camera& camera;
    TextureCache& textures;
    // Null while no text service has started.
    FontService* fonts = nullptr;

    Vector2 screenSize() const { return painter.screenSize(); }
    float pixelsPerUnit() const;
    Vector2 WorldToScreen(Vector3 world) const;
};

} // namespace engine
