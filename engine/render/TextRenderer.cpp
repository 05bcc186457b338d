/*
 * Draws a line by having the font service rasterise it at its on-screen height, then mapping the
 * texture back to local units for the transform to place.
 */
#include "engine/render/TextRenderer.h"

#include "engine/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontService.h"
#include "engine/render/Sprite.h"

#include <cmath>

namespace engine {

void TextRenderer::Draw(DrawContext& context) {
    if (text_.empty() || !context.fonts || !context.fonts->started() || !(fontSize_ > 0)) return;
    const Transform& t = transform();
    const float worldHeight = fontSize_ / Sprite::kDefaultPixelsPerUnit;
    // At scale 1 and 150 pixels per unit, a font size of 64 is 0.64 units and 96 pixels; abs keeps
    // a mirrored object's height positive.
    const float onScreen = worldHeight * std::abs(t.lossyScale().y) * context.pixelsPerUnit();
    const int raster = static_cast<int>(std::lround(onScreen));
    if (raster < 1) return;
    const Texture line = context.fonts->Line(context.textures, text_, raster);
    if (!line) return;
    // The texture's pixels, in the object's local units before its scale.
    const float unit = worldHeight / static_cast<float>(raster);
    const float w = static_cast<float>(line.width) * unit, h = static_cast<float>(line.height) * unit;
    const float x0 = -pivot_.x * w, y0 = -pivot_.y * h;
    const Vector3 local[4] = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}};
    Painter::Corners screen;
    for (size_t i = 0; i < 4; ++i) screen[i] = context.WorldToScreen(t.TransformPoint(local[i]));
    context.painter.DrawQuad(line, screen, color());
}

} // namespace engine
