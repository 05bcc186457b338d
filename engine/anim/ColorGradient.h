#pragma once
// A colour that changes over a span of time from 0 to 1, given as colour keys (time, RGB) and alpha keys
// (time, alpha) kept apart, so the colour and the opacity can change at different moments. Evaluating
// interpolates linearly between the two neighbouring keys; before the first key it holds the first, after
// the last it holds the last. With no colour keys the colour is white; with no alpha keys it is opaque.
// Two keys at the same time make a sudden step there (the later-added key wins from that time on).
#include "engine/Color.h"

#include <vector>

namespace engine {

class ColorGradient {
public:
    struct ColorKey {
        float time = 0;
        Color color; // only red, green and blue are used
    };
    struct AlphaKey {
        float time = 0;
        float alpha = 1;
    };

    ColorGradient() = default;
    ColorGradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

    // Times are clamped into 0..1; keys are kept ordered by time.
    void AddColorKey(float time, Color rgb);
    void AddAlphaKey(float time, float alpha);
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

    // The colour (RGB from the colour keys, alpha from the alpha keys) at `time`.
    Color Evaluate(float time) const;

    bool operator==(const ColorGradient&) const = default;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

} // namespace engine
