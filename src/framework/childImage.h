#pragma once
// A sliced image that fills from the left without squeezing its caps: the left cap, a stretched middle
// and the right cap always keep their look, and below the width of the two caps the image shrinks to
// two half caps (progress bars that must stay round at low values).
#include "engine/ui/Image.h"

class childImage : public engine::Image {
protected:
    void DrawGraphic(engine::DrawContext& context, const engine::Painter::Corners& screen, float scale,
                     engine::Color color) override;
};
