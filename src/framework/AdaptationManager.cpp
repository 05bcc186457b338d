/*
 * Measures the screen against the design ratio and publishes the result through onScreenResize.
 * OnCreate takes the first reading without raising the event; after that resizeType picks which
 * one of OnStart, Enable or Tick calls RefreshData.
 */
#include "framework/AdaptationManager.h"

#include "engine/render/Screen.h"

engine::Vector2 AdaptationManager::CurrentScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void AdaptationManager::ReadScreen() {
    const engine::Vector2 size = CurrentScreenSize();
    actualRatio = size.y > 0 ? size.x / size.y : defaultRatio;
    wideMode = size.x > size.y;
}

void AdaptationManager::OnCreate() {
    // 720 / 1280 gives 0.5625. This must come before ReadScreen(), which falls back to it when the
    // screen height is 0.
    defaultRatio = static_cast<float>(defaultWidth) / static_cast<float>(defaultHeight);
    ReadScreen();
    screenSize = CurrentScreenSize();
}

void AdaptationManager::OnStart() {
    if (resizeType == ResizeType::OnStart) RefreshData();
}

void AdaptationManager::Enable() {
    if (resizeType == ResizeType::OnEnable) RefreshData();
}

void AdaptationManager::Tick() {
    if (resizeType != ResizeType::OnScreenChange) return;
    _tempSize = CurrentScreenSize();
    const engine::Vector2 d = _tempSize - screenSize;
    // Compares squared lengths, which avoids a root; a change of one pixel gives 1 and passes.
    if (d.x * d.x + d.y * d.y >= 1e-10f) {
        screenSize = _tempSize;
        RefreshData();
    }
}

void AdaptationManager::RefreshData() {
    ReadScreen();
    onScreenResize.Invoke();
}
