#pragma once
// Keeps a canvas laid out for the 720 x 1280 design: it scales with the screen, matching the width on
// screens narrower than the design and the height on wider ones, so the whole design stays visible.
#include "framework/AdaptationBase.h"

namespace engine {
class CanvasScaler;
}

class AdaptationCanvas : public AdaptationBase {
public:
    void OnScreenResize() override;

protected:
    void Create() override;

private:
    engine::CanvasScaler* _canvasScaler = nullptr;
};
