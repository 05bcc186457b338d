/*
 * Turns centred, rotated rectangles into four screen corners for the painter, and computes the
 * soft dot's pixels. Quad works in a 2D space the caller defines and sends each corner through
 * `toScreen`; LocalQuad reuses it with an object's transform as that mapping, while WorldQuad does
 * the same arithmetic on world points. Both paths give the corners in the same order round the
 * quad, starting at minus x, minus y.
 */
#include "engine/anim/EffectDraw.h"

#include "engine/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

SDL_Surface* MakeSoftDot() {
    const int n = EffectDraw::kDotPixels;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    const float half = n / 2.0f;
    for (int y = 0; y < n; ++y) {
        // Rows are stepped by the pitch in bytes, since SDL may pad a row beyond n * 4.
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < n; ++x) {
            // Measured from pixel centres, so the dot is symmetric: at 64 pixels, columns 31 and
            // 32 give -1/64 and +1/64.
            const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            // A smooth shoulder rather than a linear cone, so overlapping dots read as glow, not as discs.
            const float k = 1.0f - r * r;
            // Halfway out, r = 0.5 gives k = 0.75 and alpha 0.5625, stored as 143.
            const float alpha = k * k;
            uint8_t* p = row + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

Painter::Corners ScreenCorners(const DrawContext& context, const Vector3 (&world)[4]) {
    Painter::Corners out;
    for (size_t i = 0; i < 4; ++i) out[i] = context.WorldToScreen(world[i]);
    return out;
}

} // namespace

Texture EffectDraw::SoftDot(TextureCache& textures) { return textures.Get("anim:soft-dot", MakeSoftDot); }

void EffectDraw::Quad(DrawContext& context, const ToScreen& toScreen, Vector2 center, Vector2 size, float radians,
                      const Texture& texture, Color tint, BlendMode blend) {
    if (!texture || tint.a <= 0 || size.x <= 0 || size.y <= 0) return;
    const float c = std::cos(radians), s = std::sin(radians);
    // Half the width and half the height as turned vectors; size 4 x 2 at angle 0 gives (2, 0) and
    // (0, 1).
    const Vector2 hx{c * size.x / 2, s * size.x / 2}, hy{-s * size.y / 2, c * size.y / 2};
    const Painter::Corners corners = {toScreen(center - hx - hy), toScreen(center + hx - hy),
                                      toScreen(center + hx + hy), toScreen(center - hx + hy)};
    context.painter.DrawQuad(texture, corners, tint, blend);
}

void EffectDraw::LocalQuad(DrawContext& context, const Transform& transform, Vector2 center, Vector2 size,
                           float radians, const Texture& texture, Color tint, BlendMode blend) {
    // The lambda holds references, which is enough because Quad calls it only before returning.
    Quad(
        context, [&](Vector2 local) { return context.WorldToScreen(transform.TransformPoint(local)); }, center, size,
        radians, texture, tint, blend);
}

void EffectDraw::WorldQuad(DrawContext& context, Vector3 center, Vector2 size, float radians, const Texture& texture,
                           Color tint, BlendMode blend) {
    if (!texture || tint.a <= 0 || size.x <= 0 || size.y <= 0) return;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vector3 hx{c * size.x / 2, s * size.x / 2, 0}, hy{-s * size.y / 2, c * size.y / 2, 0};
    const Vector3 world[4] = {center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy};
    context.painter.DrawQuad(texture, ScreenCorners(context, world), tint, blend);
}

} // namespace engine
