/*
 * Draws a sliced image filled from the left so that its right border moves with the filled edge
 * instead of being cut off. Other image types, and sprites without a usable size or density, go to
 * the base class. The slices run only across the width; each covers the full height.
 */
#include "framework/childImage.h"

#include "engine/render/DrawContext.h"
#include "engine/render/Rect.h"
#include "engine/render/TextureCache.h"

void childImage::DrawGraphic(engine::DrawContext& context, const engine::Painter::Corners& screen, float scale,
                             engine::Color color) {
    const engine::Sprite& sp = sprite();
    if (type() != Type::Sliced || sp.empty() || sp.size.x <= 0 || sp.pixelsPerUnit <= 0) {
        Image::DrawGraphic(context, screen, scale, color);
        return;
    }
    // Everything in screen pixels: the rectangle, the borders (sprite pixels at the sprite's density)
    // and the sprite's own width.
    const float w = screen[1].x - screen[0].x, h = screen[3].y - screen[0].y;
    if (w <= 0 || h <= 0) return;
    const float k = scale * engine::Sprite::kDefaultPixelsPerUnit / sp.pixelsPerUnit;
    float left = sp.border.left * k, right = sp.border.right * k;
    if (left + right > w) {
        // Borders of 30 and 30 in a width of 40 become 20 and 20.
        const float shrink = w / (left + right);
        left *= shrink;
        right *= shrink;
    }
    const float spriteWidth = sp.size.x * k;
    const float f = fillAmount();
    const float filled = f * w;
    if (filled <= 0) return;

    const engine::Vector2 own = nativeSize() * scale;
    const engine::Texture t = context.textures.ForSprite(sp, own.x, own.y);
    if (!t) return;
    const float x0 = screen[0].x, y0 = screen[0].y;
    auto part = [&](float from, float to, float u0, float u1) {
        if (to - from <= 0) return;
        const engine::Rect cell{x0 + from, y0, to - from, h};
        context.painter.DrawQuad(t, engine::Painter::RectCorners(cell), color, engine::BlendMode::Alpha,
                                 engine::Rect{u0, 0, u1 - u0, 1});
    };
    const float innerLeft = sp.border.left / sp.size.x;
    const float innerRight = 1 - sp.border.right / sp.size.x;
    // Too short for both borders, so each gives its outer part. With w 100, borders of 20 and f
    // 0.3, filled is 30 and each side draws 15.
    if (f < (left + right) / w) {
        const float half = filled * 0.5f;
        const float u = half / spriteWidth;
        part(0, half, 0, u);
        part(half, filled, 1 - u, 1);
        return;
    }
    // At f 0.5 the same image draws 0 to 20, 20 to 30 and 30 to 50.
    part(0, left, 0, innerLeft);
    part(left, filled - right, innerLeft, innerRight);
    part(filled - right, filled, innerRight, 1);
}
