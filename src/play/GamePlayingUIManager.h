#pragma once
// The in-level HUD: the level number, the score with its bar and star markers, the target counters, the
// time or move display, the item buttons, the praise and failure tips, the floating score of each move
// and the pause toggle. It only shows; the numbers come from the level rules.
#include "board/Target.h"
#include "play/FailType.h"
#include "play/GameShowTipsType.h"
#include "play/TargetItem.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "engine/ui/Canvas.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class HammerUI;
class ItemButtonUI;
class StorageUI;
class StageLimitUI;

class GamePlayingUIManager : public engine::Component {
    static engine::Event<> MakeEvent() {
        engine::Event<> e;
        e.Add([] {});
        return e;
    }

public:
    inline static engine::AppStatic<engine::Ref<GamePlayingUIManager>> inst;
    // Raised when an item is used or bought; the HUD refreshes its item buttons.
    inline static engine::AppStatic<engine::Event<>> OnUseItem{MakeEvent()};

    int _curScore = 0;
    bool _pauseFlag = false;
    std::vector<engine::Ref<TargetItem>> curTargetItems;
    engine::Ref<StageLimitUI> stageLimitUI;
    engine::Ref<ItemButtonUI> rotateItem;
    engine::Ref<StorageUI> storageUI;
    engine::Ref<HammerUI> hammerUI;
    // The three star markers on the score bar; each has a child "lit".
    std::vector<engine::Ref<engine::GameObject>> passStar;

    // --- Display objects, set by the HUD's template ---
    // The HUD's canvas; the full-board clear draws the board above it for a moment.
    engine::Ref<engine::Canvas> parentCanvas;
    // A full-canvas layer with its origin at the lower left, for things placed over the board.
    engine::Ref<engine::RectTransform> floatLayer;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Image> scoreBar;
    engine::Ref<engine::GameObject> scoreParticle;
    engine::Ref<engine::Text> txtStage;
    engine::Ref<engine::RectTransform> targetTrans;
    // The panel behind the targets: beside the limit display, or the whole row without a limit.
    engine::Ref<engine::RectTransform> targetsPanel;
    static constexpr float kEdge = 16;
    static constexpr float kTargetsWidth = 440;
    static constexpr float kTargetsWideWidth = 688;
    std::shared_ptr<engine::Template> singleTargetTemplate, multiTargetTemplate;
    // Eliminate2 to Eliminate7, then Success.
    std::vector<engine::Ref<engine::GameObject>> tips;
    engine::Ref<engine::GameObject> seriesTip;
    engine::Ref<engine::Text> seriesText;
    // Children: no time, nothing fits, no moves.
    engine::Ref<engine::GameObject> overTips;
    engine::Ref<engine::GameObject> successMask;
    engine::Ref<engine::Button> btnPause;
    engine::Ref<engine::GameObject> pauseMask;
    engine::Ref<engine::Text> stageTips;
    engine::Ref<engine::GameObject> introduce;
    engine::Ref<engine::Button> btnCourseClose;

    void Init();
    void InitForCourse();
    void SetTotalStar();
    void InitStar();
    void SetSingleTarget(Target target, int value);
    // The last counter of `target`, or null.
    TargetItem* GetTargetItem(Target target) const;
    void SetScore(int value);
    void ChangeScoreTo(int value);
    void SetTimeLimit(int seconds);
    void SetStepLimit(int steps);
    void GamePause(bool isForceBegin);
    void OnGamePause();
    virtual void RefreshItemCount();
    void SetShowTips(GameShowTipsType tipsType);
    void ShowSeriesEliminateTips();
    void ShowGameOverTips(FailType failType);
    void RevivalToReset();
    void ResetUIForRevival();
    void ShowEffect(GameShowTipsType tipsType);
    void ShowCrushScore();
    void ShowCrushScore(int index, int num);
    void PlayEffectForSuccess(float& waitNCount);
    void SetStageTips(int stageId);
    void ResetHintTime();
    void OnIntroduce();
    void RegisterAction(std::function<void()> action);
    void SetButtonVaild(bool valid);

    // --- The win sequence's pieces ---
    void SetPauseClickable(bool clickable);
    void ShowSuccessMask(bool show);
    void RestartSuccessMaskTween();
    // The end conversion: a share lands, and the final score.
    void AddShownScore(int value);
    void ShowScoreNow(int value);
    // Where square `id` of the board is, in world space (the HUD's own position without a board).
    engine::Vector3 SquareWorldPosition(int id) const;

    // The square a move's floating score is shown over, from the squares that took line hits and
    // those of them eliminated by a full column (both in id order); none without line hits.
    static std::optional<int> CrushScoreSquare(const std::vector<int>& lineHitSquares,
                                               const std::vector<int>& columnSquares);
    // The HUD's floating scores showing now.
    int FloatingScoreCount() const;
    // A star marker is lit.
    bool IsStarLit(int i) const;

    static GamePlayingUIManager* Get() { return inst.Get().Get(); }
    // The HUD is shown: a normal level rather than a tutorial board.
    static bool IsShown() {
        GamePlayingUIManager* m = Get();
        return m && m->isActiveAndEnabled();
    }

protected:
    void Create() override { inst = engine::Ref<GamePlayingUIManager>(this); }
    void First() override;
    void Disable() override;

private:
    engine::Routine ScoreCountUp(int value);
    engine::Routine HideTipsLater();
    void HideTips();
    void ShowScoreText();
    void SetLit(int i, bool lit);
    float ScoreBarWidth() const;
    void Pop(engine::GameObject* go, double hideAfter);

    engine::RoutineHandle _scoreCoroutine, _tempCoroutine, _tempCoroutineSeries;
    std::function<void()> courseAction_;
    bool subscribed_ = false;
};
