#pragma once
// The screen the game is drawn on, in pixels: the window's drawable size (not its size in desktop points,
// which differs on high-DPI screens), or the configured size of the off-screen surface and of the
// no-drawing back-end. The render service keeps it current; before any exists it is the 720 x 1280 design.
#include "engine/render/Rect.h"

namespace engine {

class Screen {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

    static int width();
    static int height();
    // The part of the screen clear of notches and rounded corners, bottom-left origin. A desktop window
    // has none of those, so unless the platform layer says otherwise it is the whole screen.
    static Rect safeArea();

    // Called by the render service when the drawable size changes; a safe area set before keeps its
    // insets from the edges.
    static void SetSize(int widthPixels, int heightPixels);
    // Insets from the left, bottom, right and top edges, in pixels.
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);
};

} // namespace engine
