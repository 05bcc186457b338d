#pragma once
// A picture to draw: an art file of data/art (SVG, or PNG) by name, or the built-in solid white, with the
// size it has in pixels, how many of those make one world unit, its pivot and, for images stretched in
// nine slices, the borders that keep their size.
#include "engine/Vector2.h"

#include <string>

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    static constexpr float kDefaultPixelsPerUnit = 100;

    // The art name without folder or extension ("block_blue"); empty with `solid` false is no picture.
    std::string name;
    bool solid = false;
    // In pixels; zero means "as the file says" and is filled in by Load.
    Vector2 size;
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    // (0, 0) is the lower-left corner, (1, 1) the upper right.
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;

    // The art file's sprite, its size read from the file (the SVG's width/height, else its viewBox).
    // A missing file gives a sprite of that name and no size, which draws nothing.
    static Sprite Load(const std::string& name);
    // A white rectangle of `sizePixels`, tinted by whoever draws it.
    static Sprite Solid(Vector2 sizePixels);

    bool empty() const { return name.empty() && !solid; }
    Vector2 worldSize() const {
        return pixelsPerUnit > 0 ? Vector2{size.x / pixelsPerUnit, size.y / pixelsPerUnit} : Vector2{};
    }
    bool operator==(const Sprite&) const = default;
};

} // namespace engine
