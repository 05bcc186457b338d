#pragma once
// Small drawing helpers shared by the animation stand-ins and the particles: a soft white dot made once
// per device, and quads placed in an object's local space or in the world, all through the one painter.
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

#include <functional>

namespace engine {

struct DrawContext;
class TextureCache;
class Transform;

class EffectDraw {
public:
    // Pixels across the soft dot's texture; it is drawn scaled, so this only sets how smooth its edge is.
    static constexpr int kDotPixels = 64;

    // White in the middle fading smoothly to nothing at the rim.
    static Texture SoftDot(TextureCache& textures);
    // Where a point of some local space lands on the screen, in pixels.
    using ToScreen = std::function<Vector2(Vector2)>;

    // A quad of `size` centred on `center`, both in the local space that `toScreen` places, turned by
    // `radians` in that space.
    static void Quad(DrawContext& context, const ToScreen& toScreen, Vector2 center, Vector2 size, float radians,
                     const Texture& texture, Color tint, BlendMode blend = BlendMode::Alpha);
    // A quad of `size` centred on `center`, both in the object's local space, turned by `radians`.
    static void LocalQuad(DrawContext& context, const Transform& transform, Vector2 center, Vector2 size,
                          float radians, const Texture& texture, Color tint, BlendMode blend = BlendMode::Alpha);
    // A quad of `size` world units centred on a world point, turned by `radians` on screen.
    static void WorldQuad(DrawContext& context, Vector3 center, Vector2 size, float radians, const Texture& texture,
                          Color tint, BlendMode blend = BlendMode::Alpha);
    static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
};

} // namespace engine
