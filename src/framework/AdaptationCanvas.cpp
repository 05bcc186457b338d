/*
 * Sets up a canvas scaler from the manager's design size, then moves its match value between width
 * (0) and height (1) when the screen's ratio is reported.
 */
#include "framework/AdaptationCanvas.h"

#include "framework/AdaptationManager.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"

void AdaptationCanvas::Create() {
    _canvasScaler = GetComponent<engine::CanvasScaler>();
    if (!_canvasScaler) _canvasScaler = gameObject().AddComponent<engine::CanvasScaler>();
    const AdaptationManager& m = *AdaptationManager::Instance();
    _canvasScaler->SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    _canvasScaler->SetReferenceResolution(
        {static_cast<float>(m.defaultWidth), static_cast<float>(m.defaultHeight)});
    _canvasScaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    _canvasScaler->SetMatchWidthOrHeight(0);
    // The base step runs last, so the scaler is already found or added and configured by then.
    AdaptationBase::Create();
}

void AdaptationCanvas::OnScreenResize() {
    if (!_canvasScaler) return;
    const AdaptationManager& m = *AdaptationManager::Instance();
    // Landscape screens keep the match value set last.
    if (m.wideMode) return;
    _canvasScaler->SetMatchWidthOrHeight(m.actualRatio > m.defaultRatio ? 1.0f : 0.0f);
}
