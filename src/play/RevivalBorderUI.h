#pragma once
// The revival offer after a failure: ten seconds to continue for gold or for a rewarded video, or to give
// up. Reviving repairs the board by the failure's kind (more moves, more time or a fresh tray) and the
// level plays on; giving up, or letting the time run out, leads to the result dialog.
#include "framework/DialogBase.h"
#include "play/FailType.h"

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
class CountDownRing;

class RevivalBorderUI : public DialogBase {
public:
    static constexpr float kDecideSeconds = 10;
    static constexpr double kStep = 0.1;
    static constexpr int kGoldPrice = 500;
    static constexpr double kContinueShownFor = 2.0;
    static constexpr const char* kNotEnoughGold = "金币不足";

    // Seconds left to decide.
    float revivalTime = kDecideSeconds;
    // The player revived.
    bool isRevival = false;
    engine::RoutineHandle _revivalCor;

    engine::Ref<engine::Button> btnGoldRevial, btnVideoRevial;
    engine::Ref<engine::Text> txtUserGold;
    engine::Ref<engine::Text> info;
    engine::Ref<engine::GameObject> noVaildInfo, noTimeInfo, noStepInfo;
    // The time granted by a time revival, on its panel.
    engine::Ref<engine::Text> txtTimeGain;
    engine::Ref<CountDownRing> imgCountDown;
    engine::Ref<engine::Text> txtCountDown;
    // Shown beside the gold price while the player cannot pay it.
    engine::Ref<engine::GameObject> imgNotEnough;
    // The announcement over the HUD that the game goes on.
    std::shared_ptr<engine::Template> sgGameContinueTemplate;

    // Shows the panel of the level's failure.
    void Init();
    void RevivalForGold();
    void RevivalForVideo();
    void OnFail();

    // The failure of the attempt in play; None without one.
    static FailType CurFailType();
    // The reason a gold revival is paid with, and the video placement, by failure.
    static std::string GoldReason(FailType failType);
    static std::string VideoSituation(FailType failType);

    // Every way of closing ends the choice: a reward coming back later is not paid into a closing dialog.
    void Close() override {
        decided_ = true;
        DialogBase::Close();
    }

protected:
    void OnEnableProc() override;
    void OnDisableProc() override;
    void OnClose() override;

private:
    engine::Routine CountDown();
    void ShowCountDown();
    void ShowGold();
    // Runs the board's revival for the failure and closes.
    void Revive();
    bool Deciding() const { return IsVisible() && !decided_; }

    // Tenths of a second left; the countdown's own clock, so that it ends exactly on zero.
    int tenthsLeft_ = 0;
    // A choice has been made for this showing; the buttons do nothing more while the dialog closes.
    bool decided_ = false;
};
