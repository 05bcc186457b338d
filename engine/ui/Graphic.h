#pragma once
// The base of everything drawn on a canvas: it fills its object's RectTransform (added with it when
// missing), takes the renderer's colour, multiplied by the alpha of the canvas groups above and by a
// control's state tint (a pressed button), and can be a raycast target, which makes it an interface
// control the pointer is over. It draws only on a canvas that is on, and a screen-space-camera canvas's
// graphics draw only in that camera's pass, whatever the camera's layer mask: binding a canvas to a
// camera is what puts it in that camera's picture, and the mask keeps the rest of the world out of it
// (an interface camera drawing nothing but its own canvas).
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Renderer {
public:
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    // Multiplies the colour while a control shows a state (pressed, disabled); white when none.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;
    // The colour drawn: colour x state tint, alpha x the canvas groups' alpha.
    Color drawnColor() const;

    // Whether a screen point falls on the graphic, for the interface raycast.
    virtual bool HitsScreenPoint(Vector2 screenPoint) const;

    void Draw(DrawContext& context) final;
    bool drawsOverScreen() const override;
    bool DrawnBy(const Camera& camera) const override;

protected:
    Graphic() = default;
    void Create() override;
    // Draws into the rectangle whose screen corners are given (upright; pixels per interface unit `scale`).
    virtual void DrawGraphic(DrawContext& context, const Painter::Corners& screen, float scale, Color color) = 0;

private:
    bool raycastTarget_ = true;
    Color stateTint_ = Color::white();
};

} // namespace engine
