/*
 * Draws a sprite or a plain colour into the screen rectangle it is handed. DrawGraphic rejects
 * empty sizes, then sends sliced sprites to DrawSliced and draws the other kinds as a single quad.
 * The two size trackers carry state from one draw to the next and decide whether a picture is
 * requested as settled.
 */
#include "engine/ui/Image.h"

#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float f) { fill_ = std::clamp(f, 0.0f, 1.0f); }

// A sprite of 200 by 100 pixels at 50 pixels per unit gives 400 by 200 when the default is 100. A
// density of zero or less gives a zero size instead of a division by it.
Vector2 Image::nativeSize() const {
    if (sprite_.pixelsPerUnit <= 0) return {};
    return sprite_.size * (Sprite::kDefaultPixelsPerUnit / sprite_.pixelsPerUnit);
}

void Image::SetNativeSize() {
    RectTransform& r = rectTransform();
    const Vector2 native = nativeSize();
    // Against the anchors' span, so the rectangle ends up the sprite's size whatever the anchors.
    const Vector2 span = r.rect().size() - r.sizeDelta();
    // With stretched anchors spanning 300 and a sprite 120 wide, the delta becomes -180 and the
    // rectangle 120.
    r.SetSizeDelta(native - span);
}

void Image::DrawGraphic(DrawContext& context, const Painter::Corners& screen, float scale, Color color) {
    const float w = screen[1].x - screen[0].x, h = screen[3].y - screen[0].y;
    if (w < 0.01f || h < 0.01f) return;
    const bool picture = !sprite_.empty();
    if (picture && (sprite_.size.x <= 0 || sprite_.size.y <= 0)) return;

    // A sliced image without a sprite has no borders to keep and goes on to the plain quad below.
    if (type_ == Type::Sliced && picture) {
        DrawSliced(context, screen, scale, color);
        return;
    }
    const bool grey = look_ == MaterialLook::Grey;
    const Texture t = picture ? context.textures.ForSprite(sprite_, w, h, grey, rasterSize_.Settled({w, h})) : context.textures.White();
    if (!t) return;
    if (type_ == Type::FilledHorizontal) {
        if (fill_ <= 0) return;
        const float right = screen[0].x + w * fill_;
        const Painter::Corners part{screen[0], Vector2{right, screen[1].y}, Vector2{right, screen[2].y}, screen[3]};
        // The quad and its texture range are cut by the same share, so the picture is cropped, not
        // squeezed: at 0.25 a 200 pixel wide image shows its left quarter over 50 pixels.
        context.painter.DrawQuad(t, part, color, BlendMode::Alpha, {0, 0, fill_, 1});
        return;
    }
    context.painter.DrawQuad(t, screen, color);
}

void Image::DrawSliced(DrawContext& context, const Painter::Corners& screen, float scale, Color color) {
    const float w = screen[1].x - screen[0].x, h = screen[3].y - screen[0].y;
    const Vector2 own = nativeSize() * scale;
    // Both trackers are asked before the condition below, where && would skip the second whenever
    // the first said no.
    const bool ownSettled = rasterSize_.Settled(own);
    const bool sizeSettled = slicedSize_.Settled({w, h});
    const float k = scale * Sprite::kDefaultPixelsPerUnit / sprite_.pixelsPerUnit;
    const bool grey = look_ == MaterialLook::Grey;
    const SpriteBorder& b = sprite_.border;
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // Borders wider than the rectangle shrink together rather than cross.
    if (left + right > w && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 get the factor 2/3 and become 20 each, leaving no
        // middle column.
        const float f = w / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > h && bottom + top > 0) {
        const float f = h / (bottom + top);
        bottom *= f;
        top *= f;
    }
    // At rest and upright the slices are one picture of the drawn size, copied as a whole.
    if (ownSettled && sizeSettled && Painter::IsUpright(screen)) {
        const Texture whole = context.textures.ForSliced(sprite_, own, {left, bottom, right, top},
                                                         static_cast<int>(std::lround(w)),
                                                         static_cast<int>(std::lround(h)), grey);
        if (whole) {
            context.painter.DrawQuad(whole, screen, color);
            return;
        }
    }
    // Still changing size, turned, or without a whole picture: nine quads are cut from one texture
    // of the sprite.
    const Texture texture = context.textures.ForSprite(sprite_, own.x, own.y, grey, ownSettled);
    if (!texture) return;
    const float x0 = screen[0].x, y0 = screen[0].y;
    const float xs[4] = {x0, x0 + left, x0 + w - right, x0 + w};
    const float ys[4] = {y0, y0 + bottom, y0 + h - top, y0 + h};
    // Texture cuts use the unscaled borders, so a border shrunk on screen still shows its full
    // part of the sprite.
    const float us[4] = {0, b.left / sprite_.size.x, 1 - b.right / sprite_.size.x, 1};
    // Texture rows run from the top.
    const float vs[4] = {1, 1 - b.bottom / sprite_.size.y, b.top / sprite_.size.y, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // The v values fall as j rises, so vs[j + 1] is the smaller edge and the height stays
            // positive.
            const Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            context.painter.DrawQuad(texture, Painter::RectCorners(cell), color, BlendMode::Alpha, uv);
        }
}

} // namespace engine
