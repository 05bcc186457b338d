#pragma once
// The hammer button of the HUD with its bar. Every eliminated line fills a third of the bar; a full bar
// gives a hammer. Pressing the button arms the hammer (the pieces are locked until it is put away) and
// the next tap on a square smashes it; pressing again, a put, the rotate button or any dialog put it
// away. The button is reached through `inst`, the mode through the static `isReady`.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

class DialogBase;
class GameField;
namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Tween;
} // namespace engine

class HammerUI : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<HammerUI>> inst;
    // The hammer is armed and waits for a square.
    inline static engine::AppStatic<bool> isReady{false};

    static constexpr const char* kNoHammerTip = "消除3次即可获得一个锤子";
    // The icon while armed: set at once to the first scale, then breathing up to the second.
    static constexpr float kArmedScale = 1.4f;
    static constexpr float kArmedPulseScale = 1.6f;
    static constexpr double kArmedPulseSeconds = 0.5;

    // --- Display objects, set by the HUD's template ---
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> imgAcive;       // shown while armed
    engine::Ref<engine::GameObject> imgAciveHammer; // shown while the bar is full
    engine::Ref<engine::GameObject> imgHammer;      // the icon, pulsing while armed
    engine::Ref<engine::GameObject> imgAdd;
    engine::Ref<engine::GameObject> imgLimitLess;
    engine::Ref<engine::Slider> sldHammer;
    // The bar's fill, drawn to the slider's value.
    engine::Ref<engine::Image> sldFill;
    // One flash per third of the bar, left to right.
    std::vector<engine::Ref<engine::GameObject>> effSld;
    // The full bar's looping glow.
    engine::Ref<engine::GameObject> sgFull;
    engine::Ref<engine::GameObject> imgGuideTip;
    engine::Ref<engine::Text> txtGuideTip;

    // The full-bar animations have been started for the current full bar.
    bool isShow = false;
    // The armed icon's pulse; rewound when the hammer is put away.
    engine::Ref<engine::Tween> hammerUseDA;

    void Init();
    void UpdateProgress();
    void OnUseItem();
    // Puts the hammer away: after a smash (`isUse`), after every put and when a dialog opens.
    static void CloseHammerUI(bool isUse);
    void SetInfinity(bool flag);
    void SetAdd(bool flag);
    // 0 and 1 hide the unlimited badge, 2 shows it.
    void SetButtonStatus(int status);
    // The tip bubble over the button, `width` wide and 50 high, shown one frame later with `str`.
    void SetGuideTip(const std::string& str, float width);

    // What one third's flash and the full bar's glow do; the template's art, the timing here.
    static constexpr double kThirdFlashSeconds = 0.6;
    static constexpr double kFullGlowTurnSeconds = 6.0;

protected:
    void Create() override;
    void Enable() override;
    void Disable() override;
    void Destroy() override;

private:
    void OnDialogShow(DialogBase* dialog);
    void PutAway(bool isUse);
    void SetArmedLook(bool armed);
    void SetBar(float value);
    void PlayThird(size_t index);
    void StartFullGlow();
    void StopFullGlow();
    engine::Routine ShowGuideTipNextFrame(std::string str);

    engine::RoutineHandle guideTip_;
    engine::Ref<engine::Tween> fullGlow_;
    engine::Ref<engine::Tween> fullMarkerPulse_;
};
