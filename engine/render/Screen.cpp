/*
 * Keeps the screen's pixel size and edge insets in one shared state; the setters clamp their
 * input, and the safe area is derived afresh on each call.
 */
#include "engine/render/Screen.h"

#include "engine/AppStatic.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDesignWidth;
    int height = Screen::kDesignHeight;
    float insetLeft = 0, insetBottom = 0, insetRight = 0, insetTop = 0;
};

AppStatic<ScreenState> g_screen;

} // namespace

int Screen::width() { return g_screen->width; }
int Screen::height() { return g_screen->height; }

Rect Screen::safeArea() {
    const ScreenState& s = g_screen.Get();
    // Insets that overlap leave zero, not a negative size: 720 wide with 400 on both sides gives
    // 0, not -80.
    const float w = std::max(0.0f, static_cast<float>(s.width) - s.insetLeft - s.insetRight);
    const float h = std::max(0.0f, static_cast<float>(s.height) - s.insetBottom - s.insetTop);
    return {s.insetLeft, s.insetBottom, w, h};
}

void Screen::SetSize(int widthPixels, int heightPixels) {
    // At least one pixel each way, since the effect grid divides by the size.
    g_screen->width = std::max(1, widthPixels);
    g_screen->height = std::max(1, heightPixels);
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    ScreenState& s = g_screen.Get();
    s.insetLeft = std::max(0.0f, left);
    s.insetBottom = std::max(0.0f, bottom);
    s.insetRight = std::max(0.0f, right);
    s.insetTop = std::max(0.0f, top);
}

} // namespace engine
