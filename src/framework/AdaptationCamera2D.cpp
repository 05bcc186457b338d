/*
 * Sets the camera's orthographic size from a design width or, in wide mode, a design height.
 */
#include "framework/AdaptationCamera2D.h"

#include "framework/AdaptationManager.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

void AdaptationCamera2D::OnScreenResize() {
    if (!_camera) _camera = GetComponent<engine::Camera>();
    if (!_camera) return;
    const AdaptationManager& m = *AdaptationManager::Instance();
    float half;
    if (!m.wideMode) {
        // The smaller ratio divides, so the size never falls below width / defaultRatio * 0.5.
        half = m.actualRatio < m.defaultRatio ? width / m.actualRatio * 0.5f : width / m.defaultRatio * 0.5f;
    } else {
        const float r = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
        // With height 10 and defaultRatio 0.5, an r of 0.4 gives 5 and an r of 1 gives 10.
        half = m.defaultRatio > r ? height * 0.5f : height * (r / m.defaultRatio) * 0.5f;
    }
    _camera->SetOrthographicSize(half);
}
