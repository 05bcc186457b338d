#pragma once
// Fits a layout made for the 720 x 1280 portrait design to the screen at hand: it keeps the screen's
// ratio and orientation and tells the adaptation components when they changed.
#include "framework/ResizeType.h"
#include "framework/SceneSingleton.h"

#include "engine/Event.h"
#include "engine/Vector2.h"

class AdaptationManager : public SceneSingleton<AdaptationManager> {
public:
    int defaultWidth = 720;
    int defaultHeight = 1280;
    ResizeType resizeType = ResizeType::OnScreenChange;
    float defaultRatio = 0;
    float actualRatio = 0;
    bool wideMode = false;
    engine::Vector2 screenSize;
    engine::Event<> onScreenResize;

    // Recomputes the screen's ratio and orientation, then raises onScreenResize.
    void RefreshData();

protected:
    void OnCreate() override;
    void OnStart() override;
    void Enable() override;
    void Tick() override;

private:
    static engine::Vector2 CurrentScreenSize();
    void ReadScreen();

    engine::Vector2 _tempSize;
};
