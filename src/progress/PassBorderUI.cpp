/*
 * Runs the result dialog of an attempt, from its showing to what follows its closing. Enabling
 * wipes the last showing and opens as a win or a loss by the game process; routines then run side
 * by side for stars, score, reward, coins and gold counter, timed against each other by their own
 * waits. The buttons at most set a flag before closing, and OnClose reads it with isWin_ to start
 * a level or load the main scene. Gold is only displayed here, so the record must already hold the
 * reward when a win opens.
 */
#include "progress/PassBorderUI.h"

#include "board/StageDataService.h"
#include "framework/DialogManager.h"
#include "framework/SoundManager.h"
#include "platform/AdManager.h"
#include "platform/TrackHelper.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "play/GameconfigDataService.h"
#include "progress/UserDataManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::GameObject;
using engine::Ref;

void SetShown(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

template <class T>
void SetShown(const Ref<T>& r, bool on) {
    if (T* c = r.Get()) SetShown(&c->gameObject(), on);
}

void SetShown(const Ref<GameObject>& r, bool on) { SetShown(r.Get(), on); }

void SetNumber(const Ref<engine::Text>& label, int value) {
    const std::string text = std::to_string(value);
    if (engine::Text* t = label.Get(); t && t->text() != text) t->SetText(text);
}

// Level ids are compared straight with this count, so the code relies on them running from 1 to
// the number of stage rows without gaps.
int LevelCount() { return static_cast<int>(StageDataService::Instance().stageDatas.size()); }

int PlayerGold() { return UserDataManager::Inventory().consumable.gold; }

// Springs `t` up to `peak` and back to its size, on real time so that a slowed game does not drag it.
void Pop(engine::Transform& t, float peak, double half) {
    // Drops tweens already running on the transform, which would write the scale against the new
    // ones. The way back is delayed by `half`, so a pop takes twice that.
    engine::Tweens::Kill(t);
    engine::Tweens::Scale(t, peak, half).SetEase(engine::Ease::Linear).SetIndependentTime(true);
    engine::Tweens::Scale(t, 1.0f, half).SetEase(engine::Ease::Linear).SetDelay(half).SetIndependentTime(true);
}

// The reward label sits in a row of its own (the coin and the number); that row is what pops.
GameObject* RewardRow(const Ref<engine::Text>& label) {
    engine::Text* t = label.Get();
    if (!t) return nullptr;
    engine::Transform* parent = t->transform().parent();
    return parent ? &parent->gameObject() : &t->gameObject();
}

} // namespace

// With a factor of 0.5, a score of 57 gives 28.5 and pays 28.
int PassBorderUI::GoldForScore(int score) {
    return static_cast<int>(
        std::trunc(GameconfigDataService::Instance().gameConfig.getGoldForResultMutli * static_cast<float>(score)));
}

// For 57 the step is 5, giving 5, 10 up to 55 and then 57, twelve steps in all. Below 10 the
// division yields 0, and the floor of 1 keeps a count from standing still forever.
int PassBorderUI::CountStep(int shown, int target) { return std::min(target, shown + std::max(1, target / 10)); }

void PassBorderUI::StartProc() {
    const Ref<PassBorderUI> self(this);
    // The callback is static and can outlive this dialog, so it holds a Ref that resolves to null
    // once the dialog is gone, rather than a raw pointer.
    ChangeUI = [self] {
        if (PassBorderUI* d = self.Get()) d->RefreshGold();
    };
}

void PassBorderUI::OnEnableProc() {
    SetShown(successGraphic, false);
    SetShown(failGraphic, false);
    SetShown(btnNext, false);
    SetShown(btnFail, false);
    // A showing starts from a clean slate: nothing of the last result (its stars, its badge) stays up.
    for (const auto& s : threeStarShowSkeletons) SetShown(s, false);
    // StarShow stops at a star that is already up, so a star left from the last win would end the
    // next one's show early.
    for (const auto& s : threeStar) SetShown(s, false);
    SetShown(sgScoreX2, false);
    SetShown(txtAllClear, false);
    ClearGolds();
    if (GameFieldDataManager::gameProcess.Get() != GameProcess::Success) OpenLoss();
    else OpenWin();
}

void PassBorderUI::OpenLoss() {
    isWin_ = false;
    SetShown(failGraphic, true);
    SetShown(btnFail, true);
    if (engine::SkeletonAnimation* g = failGraphic.Get()) g->Play("animation", false);
    SoundManager::Instance()->PlaySound(SoundType::BGM_fail);
    RefreshGold();
    const GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get();
    const int score = rules && rules->gameFieldData ? rules->gameFieldData->curScore : 0;
    StartRoutine(LossCounter(score));
    // The dialog can be shown again, and OnClose would take a replay chosen last time for this
    // showing's choice. A win leaves this flag alone because its branch never reads it.
    isRestart = false;
    if (GameManager* manager = GameManager::inst.Get().Get()) manager->GameOver();
}

void PassBorderUI::OpenWin() {
    isWin_ = true;
    SetShown(successGraphic, true);
    SetShown(btnNext, true);
    _isNextStage = false;
    SoundManager::Instance()->PlaySound(SoundType::BGM_win);
    if (engine::SkeletonAnimation* g = successGraphic.Get()) g->Play("animation", false);

    if (GameUIManager* ui = GameUIManager::inst.Get().Get()) ui->userGoldTran = imgUserGold;

    const GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get();
    const GameFieldData* data = rules ? rules->gameFieldData.get() : nullptr;
    const int score = data ? data->curScore : 0;
    // Worked out again for display alone; it has to equal what the record was given, since the
    // gold counter's start is derived from it.
    tempGoldBonus = GoldForScore(score);

    StartRoutine(StarShow(data ? data->passStar : 0));
    StartRoutine(WinCounter(score, tempGoldBonus));
    coins_ = StartRoutine(CoinRoutine());
    // Shows the gold from before the reward at once, as GoldCounter first waits 1.8 seconds:
    // holding 500 after a reward of 57, the label starts at 443.
    SetGoldShown(PlayerGold() - tempGoldBonus);
    StartRoutine(GoldCounter(tempGoldBonus));

    const bool last = GameManager::CurStageId() >= LevelCount();
    SetShown(btnNext, !last);
    SetShown(txtAllClear, last);
}

engine::Routine PassBorderUI::StarShow(int stars) {
    co_await engine::Wait(kStarDelay);
    static constexpr SoundType kSounds[] = {SoundType::passBorder_star1, SoundType::passBorder_star2,
                                            SoundType::passBorder_star3};
    for (int k = 1; k <= 3 && k <= stars && static_cast<size_t>(k) <= threeStar.size(); ++k) {
        engine::SkeletonAnimation* star = threeStar[static_cast<size_t>(k - 1)].Get();
        if (!star || star->gameObject().activeSelf()) break;
        SoundManager::Instance()->PlaySound(kSounds[k - 1]);
        star->gameObject().SetActive(true);
        star->Play("animation", false);
        // The star lands on its slot from a little above its size.
        engine::Transform& t = star->transform();
        engine::Tweens::Kill(t);
        t.SetLocalScale({1.8f, 1.8f, 1});
        engine::Tweens::Scale(t, 1.0f, 0.25).SetEase(engine::Ease::OutBack).SetIndependentTime(true);
        if (k == 3)
            for (const auto& ref : threeStarShowSkeletons)
                if (engine::SkeletonAnimation* show = ref.Get()) {
                    show->gameObject().SetActive(true);
                    show->Play("animation", true);
                }
        co_await engine::Wait(kStarInterval);
    }
    if (UserDataManager::Instance()->isScorex2)
        if (engine::SkeletonAnimation* badge = sgScoreX2.Get()) {
            badge->gameObject().SetActive(true);
            badge->Play("animation", false);
            Pop(badge->transform(), 1.3f, 0.12);
        }
}

engine::Routine PassBorderUI::CountUp(Ref<engine::Text> label, int target, double step) {
    int shown = 0;
    SetNumber(label, shown);
    while (shown < target) {
        co_await engine::Wait(step);
        shown = CountStep(shown, target);
        SetNumber(label, shown);
    }
}

void PassBorderUI::PopReward(int shown) {
    GameObject* row = RewardRow(txtGold);
    if (!row) return;
    SetNumber(txtGold, shown);
    // Scaled to nothing before it is activated, so the row is never drawn at full size ahead of
    // its pop.
    row->transform().SetLocalScale({0, 0, 1});
    row->SetActive(true);
    Pop(row->transform(), 1.5f, 0.15);
}

engine::Routine PassBorderUI::WinCounter(int score, int reward) {
    SetShown(RewardRow(txtGold), false);
    if (engine::Text* t = txtScore.Get()) Pop(t->transform(), 1.5f, 0.1);
    StartRoutine(CountUp(txtScore, score, kCountStep));
    co_await engine::Wait(kRewardDelay);
    PopReward(0);
    StartRoutine(CountUp(txtGold, reward, kCountStep));
}

engine::Routine PassBorderUI::LossCounter(int score) {
    SetShown(RewardRow(txtGold), false);
    if (engine::Text* t = txtScore.Get()) Pop(t->transform(), 1.5f, 0.1);
    // Awaited, unlike in a win, so the reward row with its 0 appears only once the score stands.
    co_await CountUp(txtScore, score, kLossCountStep);
    PopReward(0);
}

engine::Routine PassBorderUI::CoinRoutine() {
    golds.clear();
    co_await engine::Wait(kCoinDelay);
    // The coins become siblings of the dialog, not children, so hiding the dialog does not take
    // them along; ClearGolds has to.
    GameObject* parent = gameObject().parent();
    if (!goldTemplate || !parent) co_return;
    for (int i = 0; i < _goldCount; ++i) {
        GameObject* coin = goldTemplate->Instantiate(parent);
        if (!coin) continue;
        coin->transform().SetLocalScale({0.8f, 0.8f, 1});
        for (engine::Graphic* g : coin->GetComponentsInChildren<engine::Graphic>(true)) g->SetRaycastTarget(false);
        auto& rect = engine::RectTransform::Of(*coin);
        // Anchored to the parent's middle, so the random offsets below, up to 108 sideways and 192
        // up or down, are measured from there.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition({0, 0});
        const engine::Vector2 to{engine::Random::Range(-_maxWidth, _maxWidth), engine::Random::Range(-_maxHeight, _maxHeight)};
        MoveTo(rect, to, _moveDuration).SetEase(engine::Ease::OutQuad);
        golds.emplace_back(coin);
    }
    // With the default values this wait equals the spread's 0.3 seconds, so the first tween is due
    // to end before the flight moves the same coin.
    co_await engine::Wait(_moveDelay);

    for (const auto& ref : golds) {
        GameObject* coin = ref.Get();
        // Looked up again for each coin, since the routine sleeps between them and any of these
        // objects may have gone. A coin that lacks one of them does not fly and is hidden at the
        // end.
        engine::RectTransform* target = imgUserGold ? imgUserGold->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        engine::RectTransform* rect = coin ? coin->GetComponent<engine::RectTransform>() : nullptr;
        engine::RectTransform* space = rect ? rect->parentRect() : nullptr;
        engine::Canvas* canvas = space ? space->canvas() : nullptr;
        if (!target || !rect || !space || !canvas) continue;
        // Opposite corners average to the icon's centre. Icon and coins have different parents, so
        // the point goes from screen to canvas and then into the coins' own space.
        const auto corners = target->ScreenCorners();
        const engine::Vector2 end = space->CanvasToLocal(canvas->ScreenToCanvas((corners[0] + corners[2]) * 0.5f));
        const Ref<GameObject> flying(coin);
        MoveTo(*rect, end, _flyDuration).SetEase(engine::Ease::InQuad).OnComplete([flying] {
            SoundManager::Instance()->PlaySound(SoundType::common_coinSingle);
            SetShown(flying.Get(), false);
        });
        co_await engine::Wait(kCoinInterval);
    }
    co_await engine::Wait(_flyDuration);
    for (const auto& ref : golds) SetShown(ref.Get(), false);
}

// Getter and setter hold a Ref, so a tween whose coin is destroyed in mid-flight no longer moves
// anything. The tween is returned for the caller to add its easing and completion.
engine::Tween& PassBorderUI::MoveTo(engine::RectTransform& rect, engine::Vector2 to, double duration) {
    const Ref<engine::RectTransform> moving(&rect);
    return engine::Tweens::To<engine::Vector2>(
        &rect, [moving] { return moving ? moving->anchoredPosition() : engine::Vector2{}; },
        [moving](engine::Vector2 p) {
            if (engine::RectTransform* r = moving.Get()) r->SetAnchoredPosition(p);
        },
        to, duration);
}

// By the nominal waits the last of 20 coins lands just before this starts. The step is a tenth of
// the reward, not of the total: 443 to 500 goes by 5. PlayerGold is read on every pass, so the end
// moves with the record.
engine::Routine PassBorderUI::GoldCounter(int reward) {
    co_await engine::Wait(kGoldCounterDelay);
    int shown = PlayerGold() - reward;
    while (shown < PlayerGold()) {
        co_await engine::Wait(kGoldCounterStep);
        shown = std::min(PlayerGold(), shown + std::max(1, reward / 10));
        SetGoldShown(shown);
    }
    // Covers a reward of 0, where the loop never runs, and gold spent during the count.
    SetGoldShown(PlayerGold());
}

void PassBorderUI::SetGoldShown(int gold) { SetNumber(txtUserGold, gold); }

void PassBorderUI::RefreshGold() { SetGoldShown(PlayerGold()); }

void PassBorderUI::ClearGolds() {
    for (const auto& ref : golds)
        if (GameObject* coin = ref.Get()) engine::DestroyObject(coin);
    golds.clear();
}

void PassBorderUI::OnDisableProc() {
    // Hidden without a close (all dialogs hidden at once), the burst must not stay on the screen.
    ClearGolds();
}

void PassBorderUI::NextStage() {
    if (GameManager::CurStageId() >= LevelCount()) return;
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->gameObject().SetActive(true);
    if (!UserDataManager::Instance()->CheckEnergy()) {
        DialogManager::Instance()->ShowDialog(GameManager::EnergyDialogName());
        return;
    }
    _isNextStage = true;
    Close();
}

void PassBorderUI::Restart() {
    if (!UserDataManager::Instance()->CheckEnergy()) {
        DialogManager::Instance()->ShowDialog(GameManager::EnergyDialogName());
        return;
    }
    isRestart = true;
    Close();
}

void PassBorderUI::BackToMain() {
    if (isWin_) TrackHelper::ExitStage(GameManager::CurStageId(), "levelEnd");
    Close();
}

void PassBorderUI::ShowVideo() {
    if (GameManager::CurStageId() > 4) AdManager::ShowOptimizedInter("PassLevel");
}

void PassBorderUI::OnClose() {
    // No close listener: what follows the result is chosen here.
    std::string placement;
    GameManager* manager = GameManager::inst.Get().Get();
    if (isWin_) {
        ClearGolds();
        if (_isNextStage) {
            // Pressed within the first second, the next button would otherwise let the coins burst
            // out over the new level.
            StopRoutine(coins_);
            const int next = std::min(GameManager::CurStageId() + 1, LevelCount());
            GameManager::curStageId = next;
            if (manager && StageDataService::Instance().GetStageData(next)) manager->InitGameField(next, true);
            return;
        }
        placement = "VictoryBack";
    } else {
        if (isRestart) {
            if (manager) manager->InitGameField(GameManager::CurStageId(), true);
            return;
        }
        placement = "DefeatBack";
    }
    // Reached by both results when neither a next level nor a replay was chosen. The ad is asked
    // for from level 4 on, one level earlier than in ShowVideo.
    engine::Application::Current().world().LoadScene(1);
    if (GameManager::CurStageId() > 3) AdManager::ShowOptimizedInter(placement);
}
