#include "engine/anim/ColorGradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float ClampTime(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }

// Inserts after any key at the same time, so the later key wins at a step.
template <class Key>
void Insert(std::vector<Key>& keys, Key key) {
    key.time = ClampTime(key.time);
    const auto at =
        std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Key& k) { return t < k.time; });
    keys.insert(at, key);
}

// The value at `t` interpolated between the neighbouring keys; `get` reads a key's value.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    // The first key later than t; the one before it is at or before t.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    if (next == keys.begin()) return get(keys.front());
    if (next == keys.end()) return get(keys.back());
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float u = (t - a.time) / (b.time - a.time); // b.time > t >= a.time, so no division by zero
    return get(a) + (get(b) - get(a)) * u;
}

} // namespace

ColorGradient::ColorGradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    for (const auto& k : colorKeys) AddColorKey(k.time, k.color);
    for (const auto& k : alphaKeys) AddAlphaKey(k.time, k.alpha);
}

void ColorGradient::AddColorKey(float time, Color rgb) { Insert(colorKeys_, ColorKey{time, {rgb.r, rgb.g, rgb.b, 1}}); }

void ColorGradient::AddAlphaKey(float time, float alpha) { Insert(alphaKeys_, AlphaKey{time, alpha}); }

Color ColorGradient::Evaluate(float time) const {
    const float t = ClampTime(time);
    Color c = Sample(colorKeys_, t, Color::white(), [](const ColorKey& k) { return k.color; });
    c.a = Sample(alphaKeys_, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return c;
}

} // namespace engine
