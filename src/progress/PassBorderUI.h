#pragma once
// The result of an attempt, for a win and for a loss. A win shows the stars reached, counts the score and
// the gold reward up, sends coins to the dialog's gold counter (which counts from the gold before the
// reward up to the gold now) and offers the next level; a loss counts the score and offers a replay. Both
// lead back to the main menu. The win's record changes were made before the dialog opened: it only shows
// them and starts what the player chooses once its closing animation has played.
#include "framework/DialogBase.h"

#include "engine/AppStatic.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class SkeletonAnimation;
class Text;
class Transform;
class Tween;
struct Vector2;
} // namespace engine

class PassBorderUI : public DialogBase {
public:
    // Refreshes the open result's gold counter; other dialogs call it after giving gold. Empty until the
    // dialog first runs.
    inline static engine::AppStatic<std::function<void()>> ChangeUI;

    static constexpr double kStarDelay = 0.4;
    static constexpr double kStarInterval = 0.15;
    static constexpr double kCountStep = 0.04;
    static constexpr double kLossCountStep = 0.02;
    static constexpr double kRewardDelay = 0.9;
    static constexpr double kCoinDelay = 1.0;
    static constexpr double kCoinInterval = 0.01;
    static constexpr double kGoldCounterDelay = 1.8;
    static constexpr double kGoldCounterStep = 0.02;

    std::shared_ptr<engine::Template> goldTemplate;
    std::vector<engine::Ref<engine::SkeletonAnimation>> threeStar;
    std::vector<engine::Ref<engine::SkeletonAnimation>> threeStarShowSkeletons;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Text> txtUserGold;
    engine::Ref<engine::Transform> imgUserGold;
    engine::Ref<engine::GameObject> txtAllClear;
    engine::Ref<engine::SkeletonAnimation> successGraphic;
    engine::Ref<engine::SkeletonAnimation> failGraphic;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::GameObject> btnFail;
    engine::Ref<engine::SkeletonAnimation> sgScoreX2;

    // Half the size of the coin burst, in interface units of the design screen.
    float _maxWidth = 720 * 0.5f * 0.3f;
    float _maxHeight = 1280 * 0.5f * 0.3f;
    float _moveDuration = 0.3f;
    float _moveDelay = 0.3f;
    float _flyDuration = 0.3f;
    float _spawnTime = 0.2f;
    float _closeTime = 1.5f;
    int _goldCount = 20;
    int tempGoldBonus = 0;
    std::vector<engine::Ref<engine::GameObject>> golds;
    bool _isNextStage = false;
    bool isRestart = false;

    // The buttons.
    void NextStage();
    void Restart();
    void BackToMain();
    // The interstitial of a passed level, from level 5 on.
    void ShowVideo();
    void RefreshGold();

    // The gold a win of `score` points pays: the score times the tuning's factor, truncated.
    static int GoldForScore(int score);
    // What a count-up shows after `shown` when heading for `target`: a tenth of the target more (at least
    // one), never past it.
    static int CountStep(int shown, int target);

protected:
    void StartProc() override;
    void OnEnableProc() override;
    void OnDisableProc() override;
    void OnClose() override;

private:
    void OpenWin();
    void OpenLoss();
    void ClearGolds();
    engine::Routine StarShow(int stars);
    engine::Routine WinCounter(int score, int reward);
    engine::Routine LossCounter(int score);
    engine::Routine CountUp(engine::Ref<engine::Text> label, int target, double step);
    engine::Routine CoinRoutine();
    engine::Routine GoldCounter(int gold);
    void PopReward(int shown);
    void SetGoldShown(int gold);
    static engine::Tween& MoveTo(engine::RectTransform& rect, engine::Vector2 to, double duration);

    engine::RoutineHandle coins_;
    // The showing is a win's (fixed when it opens: what the player chooses is read against it).
    bool isWin_ = false;
};
