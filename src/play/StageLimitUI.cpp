/*
 * Shows the limit a level is played under, time or steps, and turns what is left of it into score
 * after a win. OnTimeLimit or OnStepLimit picks the display and sets curLimit; SetTime and SetStep
 * then keep the number, bar, warning and tips up to date. PlayEffectForSuccess starts two routines
 * side by side: ConversionParticles sends sparks to the board and raises the shown score, while
 * ConversionBar drains the bar and the number. Both take their pace from one Conversion, and
 * isStopSetTime shuts out clock updates meanwhile.
 */
#include "play/StageLimitUI.h"

#include "board/StageData.h"
#include "framework/BezierUtils.h"
#include "framework/GameTips.h"
#include "framework/SoundManager.h"
#include "play/GameFieldData.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "progress/TimeManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/ColorGradient.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// The object is activated before its system is started, and a system already playing is left
// alone, so frequent calls do not restart it.
void PlayParticle(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    if (auto* p = go->GetComponent<engine::ParticleSystem>())
        if (!p->isPlaying()) p->Play();
}

void Bounce(engine::Text* text, float up, double upTime, double downTime) {
    if (!text) return;
    engine::Transform& t = text->transform();
    // A bounce may still be running from the last change. It is stopped and the scale set back to
    // 1, or the new one would start from a half-grown text.
    engine::Tweens::Kill(t);
    t.SetLocalScale({1, 1, 1});
    engine::Sequence& s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Scale(t, up, upTime).SetEase(engine::Ease::Linear));
    s.Append(engine::Tweens::Scale(t, 1.0f, downTime).SetEase(engine::Ease::Linear));
}

// Null when there is no rules object or no field data, so callers have to test the result.
const StageData* Level() {
    GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get();
    return rules && rules->gameFieldData ? rules->gameFieldData->CurStageData() : nullptr;
}

int LevelSteps() {
    const StageData* s = Level();
    return s ? s->step : 0;
}

} // namespace

// The two routines belong to one effect and are stopped as a pair. Clearing the handles leaves
// nothing that refers to a finished run.
void StageLimitUI::StopConversion() {
    StopRoutine(particles_);
    StopRoutine(bar_);
    particles_ = {};
    bar_ = {};
}

void StageLimitUI::SetBar(engine::Image* bar, engine::GameObject* particle, float fraction) {
    // A value above the level's allowance, such as 12 steps of 10, leaves the bar full instead of
    // pushing the spark past its end.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (bar) bar->SetFillAmount(fraction);
    if (bar && particle) {
        // The spark rides the end of the fill.
        const float width = bar->rectTransform().rect().width;
        if (auto* r = particle->GetComponent<engine::RectTransform>())
            r->SetAnchoredPosition({-width / 2 + width * fraction, r->anchoredPosition().y});
    }
}

void StageLimitUI::ShowTimeBar(bool show) {
    // The bar's track is the fill's parent; the text that the time has not started takes its place.
    if (engine::Image* bar = timeSlider.Get())
        if (engine::RectTransform* track = bar->rectTransform().parentRect()) track->gameObject().SetActive(show);
}

// Sets up the waiting state: full bar hidden, "not begun" text in its place and the spark off,
// until BeginTimeParticle swaps them.
void StageLimitUI::OnTimeLimit() {
    StopConversion();
    Show(timeGraphic, false);
    Show(txtNotBegin, true);
    Show(timeLimit, true);
    if (engine::GameObject* p = timeParticle.Get()) {
        if (auto* ps = p->GetComponent<engine::ParticleSystem>()) ps->Stop();
        p->SetActive(false);
    }
    // A conversion stopped above never gets to the line that clears this flag, and SetTime would
    // go on ignoring the clock.
    isStopSetTime = false;
    SetBar(timeSlider.Get(), nullptr, 1);
    ShowTimeBar(false);
    curLimit = LIMIT::Time;
    // Arms the first of the two time tips; see TimeTip.
    timeHintTime = 30;
}

void StageLimitUI::OnStepLimit() {
    StopConversion();
    Show(stepGraphic, false);
    Show(stepLimit, true);
    if (engine::Text* count = txtStepCount.Get()) count->gameObject().SetActive(true);
    Show(stepParticle, false);
    Show(txtNoStep, false);
    // Gives the icon its colour back after an attempt that ended without steps.
    SetStepIconGrey(false);
    curLimit = LIMIT::Step;
}

// OnTimeLimit and OnStepLimit each switch on their own group and leave the other as it is; this
// takes both down. curLimit keeps its value.
void StageLimitUI::CloseAll() {
    Show(timeLimit, false);
    Show(stepLimit, false);
}

void StageLimitUI::BeginTimeParticle() {
    if (curLimit != LIMIT::Time) return;
    Show(txtNotBegin, false);
    ShowTimeBar(true);
    PlayParticle(timeParticle.Get());
}

// hintTime is the next threshold and is moved on by each tip: 30, then 25, then -1 for no more.
// Counting down from 40, the tips come at 30 and 25. If the first value seen is 28, it is
// announced as 28; if it is 20, that is the only tip.
std::string StageLimitUI::TimeTip(int value, float& hintTime) {
    if (hintTime < 0) return {};
    if (value <= 25) hintTime = -1;
    else if (static_cast<float>(value) <= hintTime) hintTime = 25;
    else return {};
    return "还剩" + std::to_string(value) + "秒";
}

// Exact matches are enough to avoid repeats, because SetStep returns early when the value has not
// changed. A jump from 11 to 9 passes without a tip.
std::string StageLimitUI::StepTip(int value) {
    if (value == 10 || value == 5) return "还剩" + std::to_string(value) + "步";
    return {};
}

void StageLimitUI::SetTime(int value) {
    if (isStopSetTime) return;
    curTime = static_cast<float>(value);
    if (engine::Text* text = txtTime.Get()) text->SetText(TimeManager::ConvertSecondsToHmsTimeString(value));
    const int total = GameFieldData::curTotalTime.Get();
    // The fill is the share of the total time left, so 15 of 60 seconds gives 0.25. A total of 0
    // gives an empty bar and avoids the division.
    SetBar(timeSlider.Get(), timeParticle.Get(),
           total > 0 ? static_cast<float>(value) / static_cast<float>(total) : 0.0f);
    if (value <= 10)
        if (engine::GameObject* warn = timeGraphic.Get(); warn && !warn->activeSelf()) {
            warn->SetActive(true);
            engine::Tweens::Kill(warn->transform());
            warn->transform().SetLocalScale({1, 1, 1});
            engine::Tweens::Scale(warn->transform(), 1.12f, 0.5).SetLoops(-1, engine::LoopType::Yoyo);
        }
    const std::string tip = TimeTip(value, timeHintTime);
    if (!tip.empty()) GameTips::Instance()->PopTips(tip);
}

void StageLimitUI::SetStepIconGrey(bool grey) {
    stepGrey_ = grey;
    if (engine::Image* icon = imgStep.Get())
        icon->SetColor(grey ? engine::Color{0.55f, 0.55f, 0.58f, 1} : engine::Color::white());
}

void StageLimitUI::SetNoStep() { SetStepIconGrey(true); }

void StageLimitUI::SetStep(int value) {
    // Repeated calls with the same count must not replay the bounce, the punch or the tip.
    if (value == curStep) return;
    curStep = value;
    Show(stepParticle, true);
    if (engine::Text* text = txtStepCount.Get()) {
        text->SetText(std::to_string(value));
        Bounce(text, 1.8f, 0.15, 0.2);
    }
    const int steps = LevelSteps();
    SetBar(stepSlider.Get(), stepParticle.Get(), steps > 0 ? static_cast<float>(value) / static_cast<float>(steps) : 0.0f);
    // At zero the icon goes grey and the low-step warning, tip and spark below are skipped.
    if (value <= 0) {
        SetStepIconGrey(true);
        return;
    }
    if (value <= 10)
        if (engine::GameObject* warn = stepGraphic.Get()) {
            warn->SetActive(true);
            // Each step from 10 down gives one punch, unlike the endless pulse of the time
            // warning, so the previous one is cleared and the scale reset first.
            engine::Tweens::Kill(warn->transform());
            warn->transform().SetLocalScale({1, 1, 1});
            engine::Tweens::PunchScale(warn->transform(), {0.2f, 0.2f, 0}, 0.5);
        }
    const std::string tip = StepTip(value);
    if (!tip.empty()) GameTips::Instance()->PopTips(tip);
    PlayParticle(stepParticle.Get());
}

void StageLimitUI::OnLimitInfo() {
    engine::GameObject* tips = imgTips.Get();
    if (!tips) return;
    // A second tap starts the hint afresh at full opacity; two fades running together would fight
    // over the alpha.
    StopRoutine(info_);
    info_ = StartRoutine(FadeInfo());
}

engine::Routine StageLimitUI::FadeInfo() {
    engine::GameObject* tips = imgTips.Get();
    auto* group = tips ? tips->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!tips) co_return;
    tips->SetActive(true);
    float alpha = 1;
    if (group) group->SetAlpha(alpha);
    co_await engine::Wait(1.0);
    // Full for 1 s, then 0.05 less every 0.1 s: 20 rounds, about 3 s in all. Stopping at 0.02
    // instead of 0 keeps a rounding remainder from adding a round.
    while (alpha > 0.02f) {
        co_await engine::Wait(0.1);
        alpha -= 0.05f;
        // Looked up again after each wait, since the hint may have been destroyed in the meantime.
        if (engine::GameObject* t = imgTips.Get())
            if (auto* g = t->GetComponent<engine::CanvasGroup>()) g->SetAlpha(alpha);
    }
    if (engine::GameObject* t = imgTips.Get()) t->SetActive(false);
}

bool StageLimitUI::HasLeftToConvert() const {
    // Only whole seconds count: 0.8 s left is nothing to convert.
    if (curLimit == LIMIT::Time) return static_cast<int>(curTime) > 0;
    if (curLimit == LIMIT::Step) return curStep > 0;
    return false;
}

// One spark for every 4 seconds or for each step, at least 1 and at most 25. For 60 s that is 15
// sparks, a delay of 0.3 / 15 + 0.06 = 0.08 s and a wait of 0.13 x 15 + 0.3 = 2.25 s. For 3 s the
// division gives 0, which is raised to 1, so users of particles can divide by it.
StageLimitUI::Conversion StageLimitUI::ConversionFor(LIMIT limit, int seconds, int steps) {
    int n = 1;
    if (limit == LIMIT::Time && seconds > 0) n = seconds / 4;
    else if (limit == LIMIT::Step && steps > 0) n = steps;
    Conversion c;
    c.particles = n == 0 ? 1 : std::min(n, 25);
    c.delay = 0.3 / c.particles + 0.06;
    c.wait = (c.delay + 0.05) * c.particles + 0.3;
    return c;
}

void StageLimitUI::PlayEffectForSuccess(float& waitNCount) {
    // Worked out before the routines start, because ConversionBar lowers curTime and curStep. The
    // caller gets the length of the effect through waitNCount.
    const Conversion c = ConversionFor(curLimit, static_cast<int>(curTime), curStep);
    waitNCount = static_cast<float>(c.wait);
    // While this is set SetTime returns at once, so a clock update cannot put back the time that
    // ConversionBar is draining.
    isStopSetTime = true;
    GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get();
    const int from = rules ? rules->originScore : 0;
    const int to = rules && rules->gameFieldData ? rules->gameFieldData->curScore : from;
    StopConversion();
    particles_ = StartRoutine(ConversionParticles(c, from, to));
    bar_ = StartRoutine(ConversionBar(c));
}

engine::Routine StageLimitUI::ConversionParticles(Conversion c, int fromScore, int toScore) {
    // Integer division drops the remainder: 1000 points over 15 sparks is 66 each, 990 together.
    // ShowScoreNow(toScore) at the end makes up the missing 10.
    const int share = (toScore - fromScore) / c.particles;
    const bool steps = curLimit == LIMIT::Step;
    for (int i = 0; i < c.particles; ++i) {
        // Fetched anew on each pass because the routine sleeps in between. If the HUD, layer or
        // template is missing, the spark is skipped but the delay still runs, and the final score
        // is shown all the same.
        GamePlayingUIManager* hud = GamePlayingUIManager::Get();
        engine::RectTransform* layer = hud ? hud->floatLayer.Get() : nullptr;
        engine::GameObject* go = limitParticle && layer ? limitParticle->Instantiate(&layer->gameObject()) : nullptr;
        // The upper end is left out, so the target squares run from 9 to 61.
        const int square = engine::Random::Range(9, 62);
        if (go && hud) {
            if (steps)
                for (auto* image : go->GetComponentsInChildren<engine::Image>(true))
                    image->SetColor(*engine::Color::FromHex("#78FF8E"));
            auto* rect = go->GetComponent<engine::RectTransform>();
            engine::Canvas* canvas = hud->parentCanvas.Get();
            engine::RectTransform* from = scoreParticParent.Get();
            if (rect && canvas) {
                const engine::Rect r = from ? from->CanvasRect() : engine::Rect{};
                const engine::Vector2 start{r.x + r.width / 2, r.y + r.height / 2};
                // Anchored to the lower-left corner, so that the anchored position can take canvas
                // coordinates directly.
                rect->SetAnchors({0, 0}, {0, 0});
                rect->SetAnchoredPosition(start);
                // The random sideways control point bends each spark's curve differently on its
                // way to the square.
                const float controlX = engine::Random::Range(-4.0f, 4.0f);
                const engine::Vector2 control = canvas->WorldToCanvas({controlX, 3, 0});
                const engine::Vector2 end = canvas->WorldToCanvas(hud->SquareWorldPosition(square));
                // The callbacks below run later and hold this reference instead of the raw
                // pointer, testing it each time, since the spark may be destroyed in flight.
                const engine::Ref<engine::RectTransform> moving(rect);
                engine::Tweens::DelayedCall(0.05, [moving, start, control, end, square, share, steps] {
                    engine::RectTransform* m = moving.Get();
                    if (!m) return;
                    SoundManager::Instance()->PlaySound(SoundType::limitToScore);
                    // The getter and the setter each keep their own copy, so the getter goes on
                    // answering 0, the starting value; the position depends on t alone.
                    float progress = 0;
                    engine::Tweens::To<float>(
                        m, [progress]() mutable { return progress; },
                        [moving, start, control, end, progress](float t) mutable {
                            progress = t;
                            const engine::Vector3 p = BezierUtils::Bezier2({start.x, start.y, 0}, {control.x, control.y, 0},
                                                                           {end.x, end.y, 0}, t);
                            if (engine::RectTransform* q = moving.Get()) q->SetAnchoredPosition({p.x, p.y});
                        },
                        1.0f, 0.3)
                        .SetEase(engine::Ease::Linear)
                        .OnComplete([moving, square, share, steps] {
                            // The score rises on landing, whether or not the spark itself still
                            // exists.
                            if (GamePlayingUIManager* h = GamePlayingUIManager::Get()) {
                                h->AddShownScore(share);
                                h->ShowCrushScore(square, 20);
                            }
                            // The spark fades where it landed.
                            if (engine::RectTransform* q = moving.Get()) {
                                if (steps)
                                    for (auto* image : q->gameObject().GetComponentsInChildren<engine::Image>(true))
                                        image->SetColor(*engine::Color::FromHex("#00DB34"));
                                engine::DestroyObject(&q->gameObject(), 1.0);
                            }
                        });
                });
            }
        }
        co_await engine::Wait(c.delay);
    }
    // The last share lands 0.35 s after it leaves; the final score is shown then.
    co_await engine::Wait(0.35);
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->ShowScoreNow(toScore);
    isStopSetTime = false;
}

engine::Routine StageLimitUI::ConversionBar(Conversion c) {
    // The same step length that Conversion::wait is built from: particles times this, plus 0.3 s.
    const double tick = c.delay + 0.05;
    if (curLimit == LIMIT::Time) {
        engine::Image* bar = timeSlider.Get();
        float fill = bar ? bar->fillAmount() : 0;
        // The bar and the number fall in equal parts, one per tick: 60 s with 15 sparks lose 4 s
        // each time. The minimum of 1 s matters only when less than that is left.
        const float barStep = fill / static_cast<float>(c.particles);
        const float timeStep = std::max(1.0f, curTime / static_cast<float>(c.particles));
        // Repeated subtraction may not end on exactly 0, so the loop stops below 0.01 and the
        // lines after it set the time, bar and text to zero. Without a bar the loop is skipped and
        // the display goes straight to zero.
        while (fill >= 0.01f) {
            fill -= barStep;
            curTime = std::max(0.0f, curTime - timeStep);
            SetBar(timeSlider.Get(), timeParticle.Get(), fill);
            if (engine::Text* text = txtTime.Get()) {
                text->SetText(TimeManager::ConvertSecondsToHmsTimeString(static_cast<int>(curTime)));
                Bounce(text, 1.8f, 0.1, 0.1);
            }
            co_await engine::Wait(tick);
        }
        curTime = 0;
        SetBar(timeSlider.Get(), timeParticle.Get(), 0);
        if (engine::Text* text = txtTime.Get()) text->SetText(TimeManager::ConvertSecondsToHmsTimeString(0));
    } else if (curLimit == LIMIT::Step) {
        // At least 1, so that a missing level or one without steps does not lead to a division by
        // zero.
        const int steps = std::max(1, LevelSteps());
        float fill = static_cast<float>(curStep) / static_cast<float>(steps);
        while (fill >= 0.01f && curStep > 0) {
            // Lowers the count directly instead of through SetStep, so the low-step warnings and
            // tips do not fire during the win effect.
            --curStep;
            fill = static_cast<float>(curStep) / static_cast<float>(steps);
            SetBar(stepSlider.Get(), stepParticle.Get(), fill);
            if (engine::Text* text = txtStepCount.Get()) {
                text->SetText(std::to_string(curStep));
                Bounce(text, 1.8f, 0.1, 0.1);
            }
            co_await engine::Wait(tick);
        }
    }
    isStopSetTime = false;
}
