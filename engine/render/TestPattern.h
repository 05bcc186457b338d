#pragma once
// A scene to check drawing by eye and by test: a camera on the 720 x 1280 design area, a one-unit grid,
// a marker in each corner of the design area, colour bars, the four block looks, a line of Chinese text
// and every picture in the art folder. Positions are in world units (100 design pixels each).
#include "engine/Color.h"
#include "engine/Vector2.h"

#include <array>
#include <string_view>

namespace engine {

class GameObject;

class TestPattern {
public:
    static constexpr Color kBackground{0.12f, 0.12f, 0.16f, 1};
    // Lower-left, lower-right, upper-right, upper-left; each marker is a square of kCornerSize world
    // units inside its corner of the design area.
    static constexpr std::array<Color, 4> kCornerColors{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1},
                                                        Color{1, 1, 0, 1}};
    static constexpr float kCornerSize = 0.4f;
    static constexpr float kHalfWidth = 3.6f;
    static constexpr float kHalfHeight = 6.4f;
    // Bars of these colours, kBarWidth wide, centred on y = kBarsY, left to right centred on x = 0.
    static constexpr std::array<Color, 7> kBarColors{Color{1, 1, 1, 1}, Color{1, 1, 0, 1}, Color{0, 1, 1, 1},
                                                     Color{0, 1, 0, 1}, Color{1, 0, 1, 1}, Color{1, 0, 0, 1},
                                                     Color{0, 0, 1, 1}};
    static constexpr float kBarsY = 5.0f;
    static constexpr float kBarWidth = 0.9f;
    static constexpr float kBarHeight = 0.6f;
    static constexpr std::string_view kText = "九宫消除 测试";
    static constexpr Vector2 kTextPosition{0, 3.0f};
    static constexpr float kTextSize = 64; // design pixels
    // The block looks (when block_blue exists), left to right: normal, grey, grey and faded, bright.
    static constexpr float kLooksY = 1.8f;

    // Builds the pattern under `parent` (or at the root) and returns its root object. The text needs the
    // font service started; it is started here, so a missing font stops the build with its message.
    static GameObject* Build(GameObject* parent = nullptr);
    // The centre of bar i.
    static Vector2 BarCenter(size_t i);
};

} // namespace engine
