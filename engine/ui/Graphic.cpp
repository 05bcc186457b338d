/*
 * Draw settles whether a canvas graphic shows and in what colour, then hands its screen corners,
 * scale and colour to the subclass's DrawGraphic. Canvas and tint are looked up at every draw, so
 * a changed tint shows at the next one.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Create() { RectTransform::Of(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

Color Graphic::drawnColor() const {
    // Alpha 0.8 with a tint alpha of 0.5 under groups giving 0.5 comes out as 0.2.
    const Color c = color();
    return {c.r * stateTint_.r, c.g * stateTint_.g, c.b * stateTint_.b,
            c.a * stateTint_.a * CanvasGroup::AlphaAt(gameObject())};
}

bool Graphic::drawsOverScreen() const {
    const Canvas* c = canvas();
    return c && c->drawsOverScreen();
}

bool Graphic::DrawnBy(const Camera& camera) const {
    const Canvas* c = canvas();
    // Overlay canvases and those without a camera fall through to the renderer's own test.
    if (c && c->renderMode() == Canvas::RenderMode::ScreenSpaceCamera && c->worldCamera())
        return c->worldCamera() == &camera;
    return Renderer::DrawnBy(camera);
}

bool Graphic::HitsScreenPoint(Vector2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

void Graphic::Draw(DrawContext& context) {
    Canvas* c = canvas();
    if (!c) return;
    if (!c->drawsOverScreen() && c->worldCamera() != &context.camera) return;
    const Color color = drawnColor();
    // The negated test also skips a NaN alpha, which `color.a <= 0` would let through.
    if (!(color.a > 0)) return;
    const auto corners = rectTransform().ScreenCorners();
    DrawGraphic(context, {corners[0], corners[1], corners[2], corners[3]}, c->scaleFactor(), color);
}

} // namespace engine
