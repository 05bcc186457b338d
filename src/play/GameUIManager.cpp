/*
 * Turns the state of the level attempt into what the player sees, and answers lesson and dead
 * taps. OnValueChange copies score and steps to the HUD, then starts WinSequence or FailSequence
 * once the process has become Success or Fail. Both are timed coroutines that end in a dialog, and
 * isShowSuccessOrFail keeps a second one from starting until Init clears it. The win path also
 * holds the static BlockGroup::isLock, which Destroy releases if the sequence was cut short.
 */
#include "play/GameUIManager.h"

#include "board/BlockGroup.h"
#include "board/GameField.h"
#include "framework/DialogManager.h"
#include "framework/DialogUtils.h"
#include "framework/GameTips.h"
#include "framework/SoundManager.h"
#include "platform/TrackHelper.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/RevivalBorderUI.h"
#include "play/StageLimitUI.h"
#include "progress/PassBorderUI.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"
#include "tutorial/MaskTips.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {

// Null when there is no rules object, so callers test the result before using it.
GameFieldDataManager* Rules() { return GameFieldDataManager::inst.Get().Get(); }

} // namespace

void GameUIManager::Destroy() {
    // A lock left by a sequence cut short by a scene change would keep the next board's pieces still.
    if (winRunning_) BlockGroup::isLock = false;
}

void GameUIManager::OnValueChange() {
    // Counted before the early returns, so calls that change nothing on screen are included.
    ++onValueChangeCount;
    if (isShowSuccessOrFail) return;
    GameFieldDataManager* rules = Rules();
    const GameFieldData* data = rules ? rules->gameFieldData.get() : nullptr;
    if (!data) return;
    const GameProcess process = GameFieldDataManager::gameProcess.Get();
    GamePlayingUIManager* hud = GamePlayingUIManager::Get();
    // On a win the HUD gets originScore instead of curScore, because WinSequence has yet to play
    // the conversion of what is left.
    if (hud) hud->SetScore(process == GameProcess::Success ? rules->originScore : data->curScore);
    if (StageLimitUI* limit = StageLimitUI::Get()) limit->SetStep(data->curStep);

    if (process == GameProcess::Success) {
        // Set before the routine starts: its first wait lasts a second, and another call in that
        // time would otherwise start a second ending.
        isShowSuccessOrFail = true;
        StartRoutine(WinSequence());
    } else if (process == GameProcess::Fail) {
        isShowSuccessOrFail = true;
        SoundManager::Instance()->PlaySound(SoundType::game_fail);
        if (hud) hud->ShowGameOverTips(data->failType);
        StartRoutine(FailSequence());
    }
}

engine::Routine GameUIManager::FailSequence() {
    co_await engine::Wait(kFailDialogWait);
    DialogManager* dialogs = DialogManager::Instance();
    // Read after the wait, so the flag's value at that moment decides. It is cleared once used, so
    // that a later failure can offer a revival again.
    if (isForceFail) {
        dialogs->HideAllDialog();
        dialogs->ShowDialog<PassBorderUI>();
        isForceFail = false;
    } else if (RevivalBorderUI* revival = dialogs->ShowDialog<RevivalBorderUI>()) {
        revival->Init();
    }
}

engine::Routine GameUIManager::WinSequence() {
    // Raised together with the lock so that Destroy can tell this sequence's lock from one set
    // elsewhere.
    winRunning_ = true;
    const bool firstLevel = GameManager::CurStageId() == 1;
    // Looked up anew after each wait, since the HUD may have gone while the routine was suspended.
    auto hud = [] { return GamePlayingUIManager::Get(); };

    BlockGroup::isLock = true;
    if (GamePlayingUIManager* h = hud()) h->SetPauseClickable(false);
    if (GameFieldDataManager* rules = Rules()) rules->isBeginCountDown = false;
    co_await engine::Wait(kWinMaskWait);

    if (GamePlayingUIManager* h = hud()) h->ShowSuccessMask(true);
    SoundManager::Instance()->PlaySound(SoundType::game_win);
    if (GamePlayingUIManager* h = hud()) {
        h->SetShowTips(GameShowTipsType::Success);
        h->ShowEffect(GameShowTipsType::Success);
    }
    co_await engine::Wait(kWinTipWait);

    if (GamePlayingUIManager* h = hud()) h->RestartSuccessMaskTween();
    co_await engine::Wait(kWinMaskTweenWait);

    if (GamePlayingUIManager* h = hud()) h->ShowSuccessMask(false);
    // Stays 0 without a field. With a clearTime of 1.2 and nothing to convert, the dialog opens
    // after 1.0 + 1.8 + 0.3 + 1.2 + 0.3 + 0.8 = 5.4 seconds; level 1 skips the last three and
    // opens it after 3.1.
    float clearTime = 0;
    if (GameField* field = GameField::inst.Get().Get()) field->ClearAllForSuccess(clearTime);
    if (!firstLevel) co_await engine::Wait(static_cast<double>(clearTime) + kAfterClearWait);

    StageLimitUI* limit = StageLimitUI::Get();
    if (limit && limit->HasLeftToConvert()) {
        float conversion = 0;
        if (GamePlayingUIManager* h = hud()) h->PlayEffectForSuccess(conversion);
        co_await engine::Wait(static_cast<double>(conversion));
    }
    if (!firstLevel) co_await engine::Wait(kAfterConversionWait);

    // Released before the dialog opens, but winRunning_ stays true for two more seconds, until the
    // pause button works again.
    BlockGroup::isLock = false;
    DialogManager* dialogs = DialogManager::Instance();
    dialogs->HideAllDialog();
    dialogs->ShowDialog<PassBorderUI>();
    co_await engine::Wait(kPauseButtonBackWait);

    if (GamePlayingUIManager* h = hud()) h->SetPauseClickable(true);
    winRunning_ = false;
}

void GameUIManager::OnCourseRotate() {
    if (isRotate) return;
    isRotate = true;
    SoundManager::Instance()->PlaySound(SoundType::game_itemRotate);
    if (GameField* field = GameField::inst.Get().Get()) {
        std::vector<BlockGroup*> offered = field->OfferedGroups();
        // The lesson turns the second offered group, so at least two must be there.
        if (offered.size() >= 2) offered[1]->OnRotate(true);
    }
    CourseDataManager::Instance().CloseCourse();
    ShowCourseTip("<color=#FFF68F>点击拼图</color>即可转动");
    // Reports the step before advancing it: at step 3, 3 is reported and 4 is stored.
    TrackHelper::FinishTutorial("guide", UserDataManager::Inventory().consumable.tutorialStep, 1);
    ++UserDataManager::Inventory().consumable.tutorialStep;
    BlockGroup::isLock = false;
}

void GameUIManager::ShowCourseTip(const std::string& text) {
    if (engine::Text* label = courseTipsText.Get()) label->SetText(text);
    if (engine::GameObject* tips = courseTips.Get()) tips->SetActive(!text.empty());
}

void GameUIManager::ForbidClick(engine::Vector3 worldPos) {
    if (GameFieldDataManager::gameProcess.Get() != GameProcess::Gameing) return;
    if (DialogManager::IsShowing()) return;
    if (DialogUtils::courseMaskTips.Get().Get()) return;
    if (engine::GameObject* mark = saForbid.Get()) {
        mark->transform().SetPosition({worldPos.x, worldPos.y, 0});
        mark->SetActive(true);
        engine::Transform& t = mark->transform();
        // A tween left from an earlier tap would go on writing the scale and spoil the restart
        // from 0.6.
        engine::Tweens::Kill(t);
        t.SetLocalScale({0.6f, 0.6f, 1});
        engine::Tweens::Scale(t, 1.0f, 0.2);
        // The mark may be destroyed within the 0.8 seconds, so the callback holds a Ref and checks
        // it.
        const engine::Ref<engine::GameObject> ref(mark);
        engine::Tweens::DelayedCall(0.8, [ref] {
            if (engine::GameObject* m = ref.Get()) m->SetActive(false);
        });
    }
    GameTips::Instance()->PopTips(kForbidTip);
    if (engine::GameObject* storage = saStorage.Get()) {
        storage->SetActive(true);
        engine::Tweens::Kill(storage->transform());
        // Killing a punch midway can leave the scale off 1, and the next punch would then swing
        // around that wrong size.
        storage->transform().SetLocalScale({1, 1, 1});
        engine::Tweens::PunchScale(storage->transform(), {0.25f, 0.25f, 0}, 0.6);
    }
}
