#include "engine/ui/CanvasScaler.h"

#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float m) { match_ = std::clamp(m, 0.0f, 1.0f); }

float CanvasScaler::scaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constant_;
    if (!(reference_.x > 0) || !(reference_.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    const float kw = screen.x / reference_.x, kh = screen.y / reference_.y;
    switch (matchMode_) {
    case ScreenMatchMode::Expand: return std::min(kw, kh);
    case ScreenMatchMode::Shrink: return std::max(kw, kh);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // On a log scale, so that a screen twice as wide and half as high lands back on 1 at 0.5.
    const float lw = std::log2(kw), lh = std::log2(kh);
    return std::exp2(lw + (lh - lw) * match_);
}

} // namespace engine
