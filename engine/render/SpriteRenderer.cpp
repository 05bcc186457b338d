/*
 * Turns a sprite into textured quads. Its corners go from local units through the transform to the
 * screen, and the size they cover there sets the raster size asked of the texture cache. A simple
 * sprite ends as one quad, a sliced one as a single assembled picture once its sizes settle and as
 * up to nine cells until then. Both routes finish in DrawLit, so the tint and the bright look
 * apply alike.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace engine {

Vector2 SpriteRenderer::size() const {
    // Both sides must be positive: a set size of {3, 0} counts as unset and gives the sprite's own
    // size.
    if (mode_ == SpriteDrawMode::Sliced && size_.x > 0 && size_.y > 0) return size_;
    return sprite_.worldSize();
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    const Vector2 size = this->size();
    // The pivot is the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) spans -1..1 by
    // -0.5..0.5.
    const float x0 = -sprite_.pivot.x * size.x, y0 = -sprite_.pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    const Transform& t = transform();
    return {t.TransformPoint({x0, y0, 0}), t.TransformPoint({x1, y0, 0}), t.TransformPoint({x1, y1, 0}),
            t.TransformPoint({x0, y1, 0})};
}

void SpriteRenderer::Draw(DrawContext& context) {
    // DrawSliced divides by both sides of the sprite's size, so a zero must not get past here.
    if (sprite_.empty() || sprite_.size.x <= 0 || sprite_.size.y <= 0) return;
    const auto world = WorldCorners();
    Painter::Corners screen;
    for (size_t i = 0; i < 4; ++i) screen[i] = context.WorldToScreen(world[i]);
    // Rasterise at the size it covers on screen, so SVG art stays sharp at any scale.
    const float pixelWidth = Vector2::Distance(screen[0], screen[1]);
    const float pixelHeight = Vector2::Distance(screen[0], screen[3]);
    // A drawn side of zero also ends here, which keeps the divisions by the drawn size below
    // valid.
    if (pixelWidth < 0.01f || pixelHeight < 0.01f) return;

    const bool grey = look_ == MaterialLook::Grey || look_ == MaterialLook::GreyFaded;
    const bool sliced = mode_ == SpriteDrawMode::Sliced;
    Vector2 raster{pixelWidth, pixelHeight};
    if (sliced) {
        // Sliced art is rasterised at the sprite's own size as seen on screen: the borders keep their
        // pixels and only the middle stretches.
        const Vector2 drawn = size(), own = sprite_.worldSize();
        // A sprite 1 unit wide, drawn 4 units wide over 400 pixels, is rasterised 1 * 400 / 4 =
        // 100 pixels wide.
        raster = {own.x * pixelWidth / drawn.x, own.y * pixelHeight / drawn.y};
    }
    Color tint = color();
    if (look_ == MaterialLook::GreyFaded) tint.a *= kFadedAlpha;
    if (sliced) {
        DrawSliced(context, raster, tint);
        return;
    }
    const Texture texture = context.textures.ForSprite(sprite_, raster.x, raster.y, grey, rasterSize_.Settled(raster));
    if (!texture) return;

    Rect uv{0, 0, 1, 1};
    // Starting at 1 with width -1 reads the picture from right to left while the corners stay put.
    if (flipX_) uv = {1, uv.y, -1, uv.height};
    if (flipY_) uv = {uv.x, 1, uv.width, -1};
    DrawLit(context, texture, screen, tint, uv);
}

void SpriteRenderer::DrawLit(DrawContext& context, const Texture& texture, const Painter::Corners& corners, Color tint,
                             Rect uv) {
    context.painter.DrawQuad(texture, corners, tint, BlendMode::Alpha, uv);
    if (look_ == MaterialLook::Bright) {
        const Color light{tint.r * kBrightGain, tint.g * kBrightGain, tint.b * kBrightGain, tint.a};
        context.painter.DrawQuad(texture, corners, light, BlendMode::Additive, uv);
    }
}

void SpriteRenderer::DrawSliced(DrawContext& context, Vector2 raster, Color tint) {
    const bool grey = look_ == MaterialLook::Grey || look_ == MaterialLook::GreyFaded;
    const bool rasterSettled = rasterSize_.Settled(raster);
    const Vector2 drawn = size();
    const float ppu = sprite_.pixelsPerUnit;
    const SpriteBorder& b = sprite_.border;
    // Borders wider than the drawn size shrink together, as the two sides would otherwise cross.
    float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
    // Borders of 0.6 and 0.6 in a width of 0.9 get k = 0.75 and become 0.45 each, leaving a middle
    // of no width.
    if (left + right > drawn.x && left + right > 0) {
        const float k = drawn.x / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > drawn.y && bottom + top > 0) {
        const float k = drawn.y / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float x0 = -sprite_.pivot.x * drawn.x, y0 = -sprite_.pivot.y * drawn.y;
    const float xs[4] = {x0, x0 + left, x0 + drawn.x - right, x0 + drawn.x};
    const float ys[4] = {y0, y0 + bottom, y0 + drawn.y - top, y0 + drawn.y};
    // Taken from the unshrunk borders, so a shrunk border still shows all of its art. A left
    // border of 20 in 100 pixels ends at 0.2.
    float us[4] = {0, b.left / sprite_.size.x, 1 - b.right / sprite_.size.x, 1};
    // Texture rows run from the top.
    float vs[4] = {1, 1 - b.bottom / sprite_.size.y, b.top / sprite_.size.y, 0};
    if (flipX_)
        for (float& u : us) u = 1 - u;
    if (flipY_)
        for (float& v : vs) v = 1 - v;

    const Transform& t = transform();
    // Indexed row first, from the bottom. Neighbouring cells take their shared corners from here,
    // so their edges meet exactly.
    Vector2 grid[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) grid[j][i] = context.WorldToScreen(t.TransformPoint({xs[i], ys[j], 0}));

    // At rest, upright and unflipped, the slices are one picture of the drawn size, copied as a whole.
    const Painter::Corners outer{grid[0][0], grid[0][3], grid[3][3], grid[3][0]};
    const float w = outer[1].x - outer[0].x, h = outer[3].y - outer[0].y;
    // Asked outside the condition below, so the track is given the size on every sliced draw, even
    // when another test fails.
    const bool sizeSettled = slicedSize_.Settled({w, h});
    if (rasterSettled && sizeSettled && !flipX_ && !flipY_ && Painter::IsUpright(outer)) {
        // Measured between grid points, so the object's scale and any shrinking of the borders are
        // already included.
        const SpriteBorder pixels{grid[0][1].x - grid[0][0].x, grid[1][0].y - grid[0][0].y,
                                  grid[0][3].x - grid[0][2].x, grid[3][0].y - grid[2][0].y};
        const Texture whole = context.textures.ForSliced(sprite_, raster, pixels, static_cast<int>(std::lround(w)),
                                                         static_cast<int>(std::lround(h)), grey);
        // Without an assembled picture the cells below are drawn instead.
        if (whole) {
            DrawLit(context, whole, outer, tint, {0, 0, 1, 1});
            return;
        }
    }
    const Texture texture = context.textures.ForSprite(sprite_, raster.x, raster.y, grey, rasterSettled);
    if (!texture) return;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area: sides with no border, or a middle squeezed out by the
            // shrinking above.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            const Painter::Corners corners{grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i]};
            // The rectangle starts at the cell's upper edge because v grows downwards: with a
            // bottom border of 0.2, the bottom row starts at 0.8 and is 0.2 high.
            const Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            DrawLit(context, texture, corners, tint, uv);
        }
}

} // namespace engine
