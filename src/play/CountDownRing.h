#pragma once
// A ring that empties as a countdown runs: the lit arc starts at twelve o'clock and runs clockwise for
// `fillAmount` of the circle, over a dim track of the whole ring. Drawn as flat quads of its colours, so it
// needs no art; it fills the largest circle of its rectangle.
#include "engine/Color.h"
#include "engine/ui/Graphic.h"

class CountDownRing : public engine::Graphic {
public:
    // The share of the ring lit, 0..1.
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f);
    // The ring's width as a share of its radius.
    float thickness = 0.22f;
    engine::Color trackColor{0.82f, 0.84f, 0.95f, 1};

protected:
    void DrawGraphic(engine::DrawContext& context, const engine::Painter::Corners& screen, float scale,
                     engine::Color color) override;

private:
    float fill_ = 1;
};
