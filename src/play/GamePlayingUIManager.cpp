/*
 * Draws the HUD of a level: score and star bar, targets, limits, items, tips and floating scores.
 * Its helpers look up the attempt through GameFieldDataManager on each call and fall back to zero
 * or null when there is none. Init prepares a normal level, InitForCourse a lesson. The shown
 * score _curScore is separate from the attempt's own: SetScore starts a routine that climbs to the
 * new value, moving the bar and lighting the stars as it goes.
 */
#include "play/GamePlayingUIManager.h"

#include "board/BlockGroup.h"
#include "board/ExtraStorage.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "board/StageData.h"
#include "framework/DialogManager.h"
#include "framework/SoundManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GameUIManager.h"
#include "play/GameconfigDataService.h"
#include "elements/HammerUI.h"
#include "play/ItemButtonUI.h"
#include "play/StorageUI.h"
#include "play/PauseBorderUI.h"
#include "play/StageLimitUI.h"
#include "platform/AdManager.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

GameFieldDataManager* Rules() { return GameFieldDataManager::inst.Get().Get(); }

// Fetched anew each time instead of kept, because GameFieldDataManager::GameOver can free the data
// while the HUD lives on.
const GameFieldData* Data() {
    GameFieldDataManager* rules = Rules();
    return rules ? rules->gameFieldData.get() : nullptr;
}

const StageData* Level() {
    const GameFieldData* d = Data();
    return d ? d->CurStageData() : nullptr;
}

// A missing threshold reads as 0, so code that divides by the third one wraps it in max(1, ...).
int Threshold(int i) {
    const StageData* s = Level();
    if (!s || i < 0 || static_cast<size_t>(i) >= s->scores.size()) return 0;
    return s->scores[static_cast<size_t>(i)];
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

void BounceText(engine::Text* text) {
    if (!text) return;
    engine::Transform& t = text->transform();
    // A bounce may still be running from the last score. It is killed and the scale put back to 1
    // first, as two tweens would otherwise work on one transform.
    engine::Tweens::Kill(t);
    t.SetLocalScale({1, 1, 1});
    engine::Sequence& s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Scale(t, 1.5f, 0.1));
    s.Append(engine::Tweens::Scale(t, 1.0f, 0.1));
}

} // namespace

void GamePlayingUIManager::First() {
    OnUseItem->Add(engine::Delegate<void()>(this, &GamePlayingUIManager::RefreshItemCount));
    subscribed_ = true;
}

void GamePlayingUIManager::Disable() {
    if (subscribed_) OnUseItem->Remove(engine::Delegate<void()>(this, &GamePlayingUIManager::RefreshItemCount));
    subscribed_ = false;
}

// --- Level start --------------------------------------------------------------------------------------

void GamePlayingUIManager::Init() {
    // A routine left from the last level would go on climbing from the zero set below to its old
    // goal, so it is stopped before _curScore is reset.
    StopRoutine(_scoreCoroutine);
    _scoreCoroutine = {};
    // This only arms the countdown: GameFieldDataManager::Tick also waits for isBegin, so reading
    // the begin dialog costs no time.
    if (GameFieldDataManager* rules = Rules()) rules->SetCountDown(true);
    // With true this clears a pause rather than starting one; isPause is static and could still be
    // set from the last level.
    GamePause(true);
    DialogManager::Instance()->ShowDialog("BeginBorderUI");
    SetTotalStar();
    InitStar();
    StageLimitUI* limit = stageLimitUI.Get();
    if (limit) limit->CloseAll();
    Show(scoreParticle, false);
    const StageData* level = Level();
    const bool limited = level && level->limit != LIMIT::None;
    if (level && limit) {
        if (level->limit == LIMIT::Time) limit->OnTimeLimit();
        else if (level->limit == LIMIT::Step) limit->OnStepLimit();
    }
    // Without a limit the targets take the whole row.
    if (limit) limit->gameObject().SetActive(limited);
    if (engine::RectTransform* panel = targetsPanel.Get()) {
        panel->SetSizeDelta({limited ? kTargetsWidth : kTargetsWideWidth, panel->sizeDelta().y});
        // Half the width plus kEdge keeps the left edge in place for both widths, given a centred
        // pivot: with an edge of 10, widths of 400 and 600 put the centre at 210 and 310.
        panel->SetAnchoredPosition({(limited ? kTargetsWidth : kTargetsWideWidth) / 2 + kEdge, panel->anchoredPosition().y});
    }
    _curScore = 0;
    ShowScoreText();
    if (engine::Image* bar = scoreBar.Get()) bar->SetFillAmount(0);
    for (int i = 0; i < 3; ++i) SetLit(i, false);
    if (engine::Text* stage = txtStage.Get()) stage->SetText("第" + std::to_string(GameManager::CurStageId()) + "关");
    HideTips();
    RefreshItemCount();
    if (GameUIManager* ui = GameUIManager::inst.Get().Get()) ui->Init();
    if (HammerUI* hammer = hammerUI.Get()) hammer->Init();
    // The first level keeps the whole screen for learning to play.
    if (GameManager::CurStageId() == 1) AdManager::HideBanner();
    else AdManager::ShowBanner(false);
    BlockGroup::isLock = false;
    SetStageTips(GameManager::CurStageId());
}

// Opens no begin dialog and leaves the countdown and the pause alone, where Init sets all three.
// The rotate button is hidden and the storage locked directly; a later RefreshItemCount decides
// both by level again.
void GamePlayingUIManager::InitForCourse() {
    AdManager::HideBanner();
    SetTotalStar();
    InitStar();
    if (StageLimitUI* limit = stageLimitUI.Get()) limit->CloseAll();
    Show(scoreParticle, false);
    _curScore = 0;
    ShowScoreText();
    if (engine::Text* stage = txtStage.Get()) stage->SetText("第" + std::to_string(GameManager::CurStageId()) + "关");
    HideTips();
    if (GameUIManager* ui = GameUIManager::inst.Get().Get()) ui->Init();
    if (ItemButtonUI* rotate = rotateItem.Get()) rotate->gameObject().SetActive(false);
    if (StorageUI* storage = storageUI.Get()) storage->Lock();
    BlockGroup::isLock = false;
    SetStageTips(GameManager::CurStageId());
}

void GamePlayingUIManager::SetTotalStar() {
    // The old row goes before the early returns, so without a stage record the HUD ends up with no
    // targets rather than those of the last level.
    for (const auto& item : curTargetItems)
        if (TargetItem* t = item.Get()) engine::DestroyObject(&t->gameObject());
    curTargetItems.clear();
    const StageData* s = Level();
    engine::RectTransform* parent = targetTrans.Get();
    if (!s || !parent) return;
    const auto& tpl = s->targets.size() > 1 ? multiTargetTemplate : singleTargetTemplate;
    if (!tpl) return;
    for (const TargetData& data : s->targets) {
        engine::GameObject* go = tpl->Instantiate(&parent->gameObject());
        auto* item = go ? go->GetComponent<TargetItem>() : nullptr;
        if (!item) continue;
        item->Init(data);
        curTargetItems.emplace_back(item);
    }
    TargetItem::LayOutRow(*parent, curTargetItems);
}

void GamePlayingUIManager::InitStar() {
    for (int i = 0; i < 3; ++i) SetLit(i, false);
    const float width = ScoreBarWidth();
    // With thresholds 100, 250 and 500 on a bar 300 wide the markers stand at 60, 150 and 295. The
    // third is placed 5 short of the end whatever its threshold, and max prevents a division by
    // zero.
    const float top = static_cast<float>(std::max(1, Threshold(2)));
    const float at[3] = {static_cast<float>(Threshold(0)) / top * width, static_cast<float>(Threshold(1)) / top * width,
                         width - 5};
    for (size_t i = 0; i < passStar.size() && i < 3; ++i)
        if (engine::GameObject* marker = passStar[i].Get())
            if (auto* r = marker->GetComponent<engine::RectTransform>()) r->SetAnchoredPosition({at[i], -10});
}

float GamePlayingUIManager::ScoreBarWidth() const {
    engine::Image* bar = scoreBar.Get();
    if (!bar) return 0;
    // The fill stretches over its track, which holds the bar's size.
    engine::RectTransform& fill = bar->rectTransform();
    engine::RectTransform* track = fill.parentRect();
    return track ? track->sizeDelta().x : fill.sizeDelta().x;
}

void GamePlayingUIManager::SetLit(int i, bool lit) {
    if (i < 0 || static_cast<size_t>(i) >= passStar.size()) return;
    if (engine::GameObject* marker = passStar[static_cast<size_t>(i)].Get())
        if (engine::GameObject* child = marker->Find("lit")) child->SetActive(lit);
}

// The scene object itself holds the state, so there is no separate flag to keep in step; a marker
// without a child named lit counts as unlit.
bool GamePlayingUIManager::IsStarLit(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= passStar.size()) return false;
    engine::GameObject* marker = passStar[static_cast<size_t>(i)].Get();
    engine::GameObject* child = marker ? marker->Find("lit") : nullptr;
    return child && child->activeSelf();
}

// --- Targets ------------------------------------------------------------------------------------------

TargetItem* GamePlayingUIManager::GetTargetItem(Target target) const {
    // If two items show the same kind the last one is returned, whereas SetSingleTarget updates
    // both.
    TargetItem* found = nullptr;
    for (const auto& item : curTargetItems)
        if (item && item->target == target) found = item.Get();
    return found;
}

void GamePlayingUIManager::SetSingleTarget(Target target, int value) {
    for (const auto& item : curTargetItems)
        if (TargetItem* t = item.Get(); t && t->target == target) t->SetSingleTargetCount(value);
}

// --- Score --------------------------------------------------------------------------------------------

void GamePlayingUIManager::ShowScoreText() {
    if (engine::Text* t = txtScore.Get()) t->SetText(std::to_string(_curScore));
}

void GamePlayingUIManager::SetScore(int value) {
    // The shown score only climbs here; a lower or equal value is ignored. The running count is
    // stopped first, as two routines would both raise _curScore, and the new one starts from the
    // number now on screen.
    if (value <= _curScore) return;
    StopRoutine(_scoreCoroutine);
    _scoreCoroutine = StartRoutine(ScoreCountUp(value));
}

void GamePlayingUIManager::ChangeScoreTo(int value) { SetScore(value); }

engine::Routine GamePlayingUIManager::ScoreCountUp(int value) {
    const int diff = value - _curScore;
    // Large jumps take about twenty steps, small ones go point by point: 250 points move by 12 in
    // 21 steps, 15 points by 1 in 15. No jump needs more than 39 steps, and min makes the last one
    // land exactly on value.
    const int step = diff < 20 ? 1 : diff / 20;
    BounceText(txtScore.Get());
    while (_curScore < value) {
        co_await engine::Wait(0.01);
        _curScore = std::min(value, _curScore + step);
        // Read again after every wait, since the attempt may have been released between two steps.
        const GameFieldData* d = Data();
        const int total = d && d->totalScore > 0 ? d->totalScore : std::max(1, Threshold(2));
        if (engine::Image* bar = scoreBar.Get()) {
            bar->SetFillAmount(std::min(1.0f, static_cast<float>(_curScore) / static_cast<float>(total)));
            if (engine::GameObject* spark = scoreParticle.Get()) {
                const int top = std::max(1, Threshold(2));
                // The spark travels along the bar with the score and disappears once the third
                // threshold is reached.
                if (_curScore < top) {
                    spark->SetActive(true);
                    const float width = ScoreBarWidth();
                    if (auto* r = spark->GetComponent<engine::RectTransform>())
                        r->SetAnchoredPosition({static_cast<float>(_curScore) / static_cast<float>(top) * width, 0});
                } else {
                    spark->SetActive(false);
                }
            }
        }
        ShowScoreText();
        // IsStarLit makes each star sound and punch once, though the score test stays true on
        // later steps. A step that passes two thresholds lights both.
        for (int i = 0; i < 3; ++i)
            if (_curScore >= Threshold(i) && !IsStarLit(i) && static_cast<size_t>(i) < passStar.size()) {
                SoundManager::Instance()->PlaySound(SoundType::game_starGet);
                SetLit(i, true);
                if (engine::GameObject* marker = passStar[static_cast<size_t>(i)].Get())
                    engine::Tweens::PunchScale(marker->transform(), {0.4f, 0.4f, 0}, 0.4);
            }
    }
}

void GamePlayingUIManager::AddShownScore(int value) {
    _curScore += value;
    ShowScoreText();
    BounceText(txtScore.Get());
}

void GamePlayingUIManager::ShowScoreNow(int value) {
    // Sets the label in either direction. The routine must stop first or it would go on writing
    // its own numbers; the bar and the stars are not updated.
    StopRoutine(_scoreCoroutine);
    _curScore = value;
    ShowScoreText();
}

// --- Limits -------------------------------------------------------------------------------------------

void GamePlayingUIManager::SetTimeLimit(int seconds) {
    if (StageLimitUI* limit = stageLimitUI.Get()) limit->SetTime(seconds);
}

void GamePlayingUIManager::SetStepLimit(int steps) {
    if (StageLimitUI* limit = stageLimitUI.Get()) limit->SetStep(steps);
}

void GamePlayingUIManager::PlayEffectForSuccess(float& waitNCount) {
    if (StageLimitUI* limit = stageLimitUI.Get()) limit->PlayEffectForSuccess(waitNCount);
}

// --- Pause --------------------------------------------------------------------------------------------

void GamePlayingUIManager::GamePause(bool isForceBegin) {
    if (isForceBegin) {
        _pauseFlag = false;
        GameManager::isPause = false;
        Show(pauseMask, false);
        BlockGroup::isLock = false;
        return;
    }
    _pauseFlag = !_pauseFlag;
    // GameFieldDataManager::Tick reads isPause, so this is what holds the countdown.
    GameManager::isPause = _pauseFlag;
    Show(pauseMask, _pauseFlag);
    BlockGroup::isLock = true;
}

void GamePlayingUIManager::OnGamePause() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    if (GameFieldDataManager::gameProcess.Get() == GameProcess::Gameing)
        DialogManager::Instance()->ShowDialog<PauseBorderUI>();
}

void GamePlayingUIManager::SetPauseClickable(bool clickable) {
    if (engine::Button* b = btnPause.Get()) b->SetInteractable(clickable);
}

// --- Items --------------------------------------------------------------------------------------------

void GamePlayingUIManager::RefreshItemCount() {
    const GameConfig& config = GameconfigDataService::Instance().gameConfig;
    const UConsumableInventory& c = UserDataManager::Inventory().consumable;
    const GameField* field = GameField::inst.Get().Get();
    const int level = GameManager::CurStageId();
    // The lesson's level is the first with a rotate button: with rotateCourseLevel at 5 it is
    // hidden on level 4, shown with the lesson argument true on 5, and shown with it false from 6.
    if (ItemButtonUI* rotate = rotateItem.Get()) {
        if (level < config.rotateCourseLevel) {
            rotate->gameObject().SetActive(false);
        } else {
            rotate->gameObject().SetActive(true);
            rotate->SetStatus(ItemButtonUI::StatusFor(field && field->isCurInfinityRotate,
                                                      level == config.rotateCourseLevel, c.rotateItem),
                              c.rotateItem);
        }
    }
    // Storage opens by level, or earlier through isUnlockStorage; the hammer below depends on
    // isHammer alone.
    if (StorageUI* storage = storageUI.Get()) {
        if (level >= config.storageCourseLevel || c.isUnlockStorage) {
            storage->UnLock();
            storage->SetKeyCount();
            storage->SetButtonStatus(ItemButtonUI::StatusFor(field && field->isCurInfinityKey,
                                                             level == config.storageCourseLevel, c.storageItem));
        } else {
            storage->Lock();
        }
    }
    if (HammerUI* hammer = hammerUI.Get()) {
        hammer->gameObject().SetActive(c.isHammer);
        if (c.isHammer) {
            hammer->SetInfinity(field && field->isCurInfinityHammer);
            hammer->UpdateProgress();
        }
    }
}

// --- Tips ---------------------------------------------------------------------------------------------

void GamePlayingUIManager::Pop(engine::GameObject* go, double hideAfter) {
    if (!go) return;
    go->SetActive(true);
    engine::Transform& t = go->transform();
    engine::Tweens::Kill(t);
    t.SetLocalScale({0.3f, 0.3f, 1});
    engine::Sequence& s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Scale(t, 1.0f, 0.3).SetEase(engine::Ease::OutBack));
    // Zero leaves hiding to the caller, as SetShowTips does through HideTipsLater. The Ref lets
    // the callback do nothing if the object is gone by then.
    if (hideAfter > 0) {
        const engine::Ref<engine::GameObject> ref(go);
        s.AppendInterval(hideAfter);
        s.AppendCallback([ref] {
            if (engine::GameObject* g = ref.Get()) g->SetActive(false);
        });
    }
}

void GamePlayingUIManager::HideTips() {
    // Left running, the pending HideTipsLater would hide a newer tip before its two seconds are
    // over. The scales return to 1 below because a killed pop can leave a tip small.
    StopRoutine(_tempCoroutine);
    _tempCoroutine = {};
    for (const auto& tip : tips)
        if (engine::GameObject* g = tip.Get()) {
            engine::Tweens::Kill(g->transform());
            g->transform().SetLocalScale({1, 1, 1});
            g->SetActive(false);
        }
    Show(seriesTip, false);
}

void GamePlayingUIManager::SetShowTips(GameShowTipsType tipsType) {
    HideTips();
    // Values 0 and 1 show nothing but still clear the last tip; 2 picks tips[0], and 7, the
    // highest value CrushAndChangeData stores, picks tips[5].
    const int type = static_cast<int>(tipsType);
    if (type < 2) return;
    const size_t at = static_cast<size_t>(type - 2);
    if (at >= tips.size()) return;
    Pop(tips[at].Get(), 0);
    _tempCoroutine = StartRoutine(HideTipsLater());
}

engine::Routine GamePlayingUIManager::HideTipsLater() {
    co_await engine::Wait(2.0);
    for (const auto& tip : tips) Show(tip, false);
}

void GamePlayingUIManager::ShowSeriesEliminateTips() {
    const GameFieldData* d = Data();
    // CrushAndChangeData raises seriesCrushCount before calling, so the number already includes
    // the current elimination.
    if (engine::Text* t = seriesText.Get()) t->SetText(std::to_string(d ? d->seriesCrushCount : 0));
    Pop(seriesTip.Get(), 0.9);
}

void GamePlayingUIManager::ShowGameOverTips(FailType failType) {
    engine::GameObject* parent = overTips.Get();
    if (!parent) return;
    parent->SetActive(true);
    for (size_t i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->SetActive(false);
    // The choice relies on the order of the children: 0 for time, 1 for no valid group, 2 for
    // everything else, steps included. All are switched off first so that only one shows.
    const size_t which = failType == FailType::NoTime ? 0 : failType == FailType::NoVaildGroup ? 1 : 2;
    if (which < parent->childCount()) Pop(parent->GetChild(which), 1.2);
}

void GamePlayingUIManager::RevivalToReset() { Show(overTips, false); }

void GamePlayingUIManager::ResetUIForRevival() {
    HideTips();
    RefreshItemCount();
    RevivalToReset();
}

void GamePlayingUIManager::ShowEffect(GameShowTipsType tipsType) {
    if (tipsType != GameShowTipsType::Success) return;
    engine::RectTransform* layer = floatLayer.Get();
    engine::Canvas* canvas = parentCanvas.Get();
    if (!layer || !canvas) return;
    // Stars burst from the bottom centre and fall away.
    const engine::Vector2 size = canvas->size();
    for (int i = 0; i < 14; ++i) {
        engine::RectTransform* r = engine::RectTransform::CreateObject("Firework", &layer->gameObject());
        // Anchored at the lower left corner, so anchoredPosition counts from there and size.x / 2
        // is the middle.
        r->SetAnchors({0, 0}, {0, 0});
        r->SetAnchoredPosition({size.x / 2, 0});
        r->SetSizeDelta({56, 56});
        auto* image = r->gameObject().AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::Load("icon_star"));
        image->SetRaycastTarget(false);
        // The fourteen stars fan out evenly from 0.35 to 2.79 radians, about 20 to 160 degrees, so
        // all of them fly upward. The factor 0.6 below makes the burst narrower than it is high.
        const float angle = 0.35f + 2.44f * static_cast<float>(i) / 13.0f;
        const float reach = engine::Random::Range(0.45f, 0.75f) * size.y;
        const engine::Ref<engine::RectTransform> ref(r);
        const engine::Vector2 end{size.x / 2 + std::cos(angle) * reach * 0.6f, std::sin(angle) * reach};
        engine::Tweens::To<engine::Vector2>(
            r, [ref] { return ref->anchoredPosition(); }, [ref](engine::Vector2 p) { ref->SetAnchoredPosition(p); },
            end, 1.2)
            .SetEase(engine::Ease::OutQuad);
        // The flight takes 1.2 seconds, so a star rests 0.8 seconds at its end before it is
        // removed.
        engine::DestroyObject(&r->gameObject(), 2.0);
    }
}

// --- Floating scores ----------------------------------------------------------------------------------

std::optional<int> GamePlayingUIManager::CrushScoreSquare(const std::vector<int>& lineHitSquares,
                                                         const std::vector<int>& columnSquares) {
    // Ids run nine to a row. Column 2 ends at 74 and gives 74 - 35 = 39, row 4, column 3; column 6
    // ends at 78 and gives 6 + 35 = 41, row 4, column 5. A single column thus gets its label in
    // the middle row beside it, on the right up to column 4 and on the left from column 5.
    if (!columnSquares.empty()) {
        const int last = columnSquares.back();
        if (last >= 77) return columnSquares.front() + 35;
        return last - 35;
    }
    if (lineHitSquares.empty()) return std::nullopt;
    if (lineHitSquares.size() == 1) return lineHitSquares.front();
    // For a full row the fifth entry is its middle: 27 to 35 gives 31. With several rows it is the
    // middle of the first one.
    return lineHitSquares.size() > 4 ? lineHitSquares[4] : lineHitSquares.back();
}

void GamePlayingUIManager::ShowCrushScore() {
    GameField* field = GameField::inst.Get().Get();
    if (!field) return;
    std::vector<int> hit, columns;
    // Going up by id keeps both lists sorted, which CrushScoreSquare needs for its front, back and
    // fifth entry.
    for (int id = 0; id < GameField::rowMax * GameField::colMax; ++id) {
        const Square* sq = field->SquareAt(id);
        if (!sq || sq->preNormalCrushCount <= 0) continue;
        hit.push_back(id);
        if (sq->isColCrush) columns.push_back(id);
    }
    const std::optional<int> at = CrushScoreSquare(hit, columns);
    // The label takes the score the field's BlockCrush holds at this moment; points added to it
    // later do not appear. The clamp keeps the id on the 81 cells.
    if (at) ShowCrushScore(std::clamp(*at, 0, 80), field->GetBlockCrush().score);
}

engine::Vector3 GamePlayingUIManager::SquareWorldPosition(int id) const {
    if (GameField* field = GameField::inst.Get().Get())
        if (Square* sq = field->SquareAt(id)) return sq->transform().position();
    return transform().position();
}

void GamePlayingUIManager::ShowCrushScore(int index, int num) {
    engine::RectTransform* layer = floatLayer.Get();
    engine::Canvas* canvas = parentCanvas.Get();
    if (!layer || !canvas) return;
    const engine::Vector2 at = canvas->WorldToCanvas(SquareWorldPosition(index));
    engine::RectTransform* r = engine::RectTransform::CreateObject("CrushScore", &layer->gameObject());
    r->SetAnchors({0, 0}, {0, 0});
    r->SetAnchoredPosition(at);
    r->SetSizeDelta({200, 60});
    auto* text = r->gameObject().AddComponent<engine::Text>();
    text->SetText("+" + std::to_string(num));
    text->SetFontSize(22);
    text->SetColor({1, 0.96f, 0.56f, 1});
    text->SetAlignment(engine::Text::Alignment::MiddleCenter);
    text->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    text->SetRaycastTarget(false);
    engine::Transform& t = r->transform();
    t.SetLocalScale({1, 1, 1});
    const engine::Ref<engine::RectTransform> ref(r);
    // One world unit is 100 interface units on the 720 x 1280 design.
    const float rise = 100;
    // The label grows to 3 by 0.2 seconds and returns to 2 by 0.5, then rises until 2.0 while the
    // inserted tween shrinks it to 1.6 between 0.5 and 1.5. The insert ends before the rise does,
    // so the last shrink still starts at 2.0 and the label is destroyed at 2.3.
    engine::Sequence& s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Scale(t, 3.0f, 0.2));
    s.Append(engine::Tweens::Scale(t, 2.0f, 0.3));
    s.Append(engine::Tweens::To<engine::Vector2>(
                 r, [ref] { return ref->anchoredPosition(); },
                 [ref](engine::Vector2 p) { ref->SetAnchoredPosition(p); }, at + engine::Vector2{0, rise}, 1.5)
                 .SetEase(engine::Ease::Linear));
    s.Insert(0.5, engine::Tweens::Scale(t, 1.6f, 1.0));
    s.Append(engine::Tweens::Scale(t, 0.01f, 0.3));
    s.AppendCallback([ref] {
        if (engine::RectTransform* q = ref.Get()) engine::DestroyObject(&q->gameObject());
    });
}

int GamePlayingUIManager::FloatingScoreCount() const {
    engine::RectTransform* layer = floatLayer.Get();
    if (!layer) return 0;
    // Counts by object name, so the name given in ShowCrushScore must stay the same.
    int n = 0;
    for (size_t i = 0; i < layer->gameObject().childCount(); ++i)
        if (layer->gameObject().GetChild(i)->name() == "CrushScore") ++n;
    return n;
}

// --- The rest -----------------------------------------------------------------------------------------

void GamePlayingUIManager::ShowSuccessMask(bool show) {
    Show(successMask, show);
    // RestartSuccessMaskTween leaves the mask at alpha 0, so showing it again has to restore 1.
    if (engine::GameObject* mask = successMask.Get(); mask && show)
        if (auto* group = mask->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
}

void GamePlayingUIManager::RestartSuccessMaskTween() {
    engine::GameObject* mask = successMask.Get();
    auto* group = mask ? mask->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    group->SetAlpha(1);
    const engine::Ref<engine::CanvasGroup> ref(group);
    // The mask stays active after the fade; ShowSuccessMask(false) is what switches it off.
    engine::Tweens::To<float>(
        group, [ref] { return ref->alpha(); }, [ref](float a) { ref->SetAlpha(a); }, 0.0f, 0.3);
}

void GamePlayingUIManager::SetStageTips(int stageId) {
    (void)stageId;
    // The levels' tip texts come with the tips table; until then no level has one.
    if (engine::Text* t = stageTips.Get()) t->gameObject().SetActive(false);
}

void GamePlayingUIManager::ResetHintTime() {
    if (GameField* field = GameField::inst.Get().Get()) field->ResetHintTime();
}

void GamePlayingUIManager::OnIntroduce() { Show(introduce, true); }

void GamePlayingUIManager::RegisterAction(std::function<void()> action) { courseAction_ = std::move(action); }

void GamePlayingUIManager::SetButtonVaild(bool valid) {
    engine::Button* b = btnCourseClose.Get();
    if (!b) return;
    // False only blocks the click; the button is shown when made valid and not hidden again here.
    if (valid) b->gameObject().SetActive(true);
    b->SetInteractable(valid);
}
