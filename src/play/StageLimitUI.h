#pragma once
// The HUD's time or move display. For now it keeps the last values it was given; the HUD work draws it.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class StageLimitUI : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<StageLimitUI>> inst;

    int shownTime = 0;
    int shownStep = 0;

    void SetTime(int seconds) { shownTime = seconds; }
    void SetStep(int steps) { shownStep = steps; }
    void BeginTimeParticle() {}
    void OnStepLimit() {}
    void OnTimeLimit() {}

    // The calls reach the scene's display when there is one and are dropped otherwise.
    static StageLimitUI* Get() { return inst.Get().Get(); }

protected:
    void Create() override { inst = engine::Ref<StageLimitUI>(this); }
};
