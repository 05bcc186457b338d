/*
 * Draws the ring as two arcs of flat quads, the lit share from the top and the track over the
 * rest. The arcs meet at `fill_` and do not overlap, so a translucent colour is not blended over
 * the track.
 */
#include "play/CountDownRing.h"

#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Enough segments that the ring's outline reads as round at dialog sizes.
constexpr int kSegments = 72;

} // namespace

void CountDownRing::SetFillAmount(float f) { fill_ = std::clamp(f, 0.0f, 1.0f); }

void CountDownRing::DrawGraphic(engine::DrawContext& context, const engine::Painter::Corners& screen, float scale,
                                engine::Color color) {
    (void)scale;
    const float w = screen[1].x - screen[0].x, h = screen[3].y - screen[0].y;
    if (w < 1 || h < 1) return;
    const engine::Texture white = context.textures.White();
    if (!white) return;
    const engine::Vector2 centre{screen[0].x + w / 2, screen[0].y + h / 2};
    const float outer = std::min(w, h) / 2;
    // The clamp keeps the ring visible and the inner radius from going negative: an outer radius
    // of 50 with thickness 0.22 gives 39, and thickness 1 gives a full disc.
    const float inner = outer * (1 - std::clamp(thickness, 0.05f, 1.0f));
    // Screen y grows upwards: twelve o'clock is +y, and clockwise turns towards +x.
    auto at = [&](float turn, float radius) {
        // Sine goes to x and cosine to y, so turn 0 is the top and 0.25 points right.
        const float a = turn * 2 * std::numbers::pi_v<float>;
        return engine::Vector2{centre.x + std::sin(a) * radius, centre.y + std::cos(a) * radius};
    };
    auto arc = [&](float from, float to, engine::Color tint) {
        // Segments are shared out by arc length: a quarter takes 18 of the 72, and a sliver still
        // gets one.
        const int n = std::max(1, static_cast<int>(std::ceil((to - from) * kSegments)));
        for (int i = 0; i < n; ++i) {
            const float t0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
            const float t1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(n);
            context.painter.DrawQuad(white, {at(t0, inner), at(t0, outer), at(t1, outer), at(t1, inner)}, tint);
        }
    };
    engine::Color track = trackColor;
    // The track has its own colour, so it takes on the graphic's alpha here to fade along with the
    // lit arc.
    track.a *= color.a;
    if (fill_ < 1) arc(fill_, 1, track);
    if (fill_ > 0) arc(0, fill_, color);
}
