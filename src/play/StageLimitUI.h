#pragma once
// The HUD's time or move display: the bar and number of what is left, its warnings and floating tips,
// and at a win the conversion of what is left into score.
#include "board/LIMIT.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

class StageLimitUI : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<StageLimitUI>> inst;

    // How the remaining limit becomes score at a win.
    struct Conversion {
        int particles = 1; // b
        double delay = 0;  // between particles
        double wait = 0;   // what the win sequence waits for it
    };

    LIMIT curLimit = LIMIT::None;
    float curTime = 0;
    int curStep = 0;
    bool isStopSetTime = false;
    float timeHintTime = -1;

    // --- Time ---
    engine::Ref<engine::GameObject> timeLimit;
    engine::Ref<engine::Image> timeSlider;
    engine::Ref<engine::GameObject> timeGraphic;
    engine::Ref<engine::GameObject> txtNotBegin;
    engine::Ref<engine::GameObject> timeParticle;
    engine::Ref<engine::Text> txtTime;
    // --- Moves ---
    engine::Ref<engine::GameObject> stepLimit;
    engine::Ref<engine::Image> stepSlider;
    engine::Ref<engine::GameObject> stepGraphic;
    engine::Ref<engine::Text> txtStepCount;
    engine::Ref<engine::Image> imgStep;
    engine::Ref<engine::GameObject> txtNoStep;
    engine::Ref<engine::GameObject> stepParticle;
    // The info bubble a tap on the display shows.
    engine::Ref<engine::GameObject> imgTips;
    // The score particle of the conversion and where it starts.
    std::shared_ptr<engine::Template> limitParticle;
    engine::Ref<engine::RectTransform> scoreParticParent;

    void OnTimeLimit();
    void OnStepLimit();
    void CloseAll();
    void SetTime(int value);
    void SetStep(int value);
    void SetNoStep();
    void BeginTimeParticle();
    void OnLimitInfo();
    void PlayEffectForSuccess(float& waitNCount);

    // Moves or whole seconds are left to turn into score.
    bool HasLeftToConvert() const;
    bool IsStepIconGrey() const { return stepGrey_; }
    // The conversion of `seconds` left on a time level or `steps` on a step level.
    static Conversion ConversionFor(LIMIT limit, int seconds, int steps);
    // The floating tip of `value` seconds left, or empty; moves `hintTime` on to the next threshold.
    static std::string TimeTip(int value, float& hintTime);
    // The floating tip of `value` moves left, or empty.
    static std::string StepTip(int value);

    // The calls reach the scene's display when there is one and are dropped otherwise.
    static StageLimitUI* Get() { return inst.Get().Get(); }

protected:
    void Create() override { inst = engine::Ref<StageLimitUI>(this); }

private:
    void StopConversion();
    void SetStepIconGrey(bool grey);
    void ShowTimeBar(bool show);
    void SetBar(engine::Image* bar, engine::GameObject* particle, float fraction);
    engine::Routine ConversionParticles(Conversion c, int fromScore, int toScore);
    engine::Routine ConversionBar(Conversion c);
    engine::Routine FadeInfo();

    bool stepGrey_ = false;
    engine::RoutineHandle particles_, bar_, info_;
};
