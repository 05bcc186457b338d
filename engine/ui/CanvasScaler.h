#pragma once
// How many screen pixels an interface unit takes on its canvas: a constant factor, or one that follows
// the screen from a reference resolution (720 x 1280 by default): matching width (0) or height (1) or
// anything between on a log scale, expanding (the whole reference stays visible) or shrinking (the
// reference covers the screen).
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode m) { scaleMode_ = m; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { reference_ = r; }
    // 0 matches the width, 1 the height; clamped to 0..1.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    // The factor of ConstantPixelSize.
    float constantScaleFactor() const { return constant_; }
    void SetConstantScaleFactor(float s) { constant_ = s; }

    // The factor for the current screen, and for any screen size.
    float scaleFactor() const;
    float ScaleFactorFor(Vector2 screenSize) const;

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 reference_{720, 1280};
    float match_ = 0;
    float constant_ = 1;
};

} // namespace engine
