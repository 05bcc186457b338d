/*
 * Keeps the score, target progress, steps and countdown of one attempt and decides when it is won
 * or lost. Init builds the GameFieldData that the rules work on, so it has to come first.
 * Eliminations enter through CrushAndChangeData, used steps through ReduceStep and a run-out
 * countdown through Tick, and each path leads to OnValueChange, which moves gameProcess away from
 * Gameing once there is a result. From then on OnValueChange does nothing until gameProcess is set
 * back.
 */
#include "play/GameFieldDataManager.h"

#include "board/ExtraStorage.h"
#include "board/GameField.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "play/GameconfigDataService.h"
#include "play/LastOneWarnBorderUI.h"
#include "play/StageLimitUI.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"

#include "framework/DialogManager.h"
#include "framework/SoundManager.h"

#include "engine/Time.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kMaxPraisedLines = 7;

int TargetIndex(Target target) { return static_cast<int>(target); }

const GameConfig& Config() { return GameconfigDataService::Instance().gameConfig; }

void ShowTime(double remaining) {
    // The cast cuts toward zero: 9.9 seconds show as 9, and a last frame that overshoots to -0.02
    // shows 0.
    if (StageLimitUI* ui = StageLimitUI::Get()) ui->SetTime(static_cast<int>(remaining));
}

void ShowStep(int steps) {
    if (StageLimitUI* ui = StageLimitUI::Get()) ui->SetStep(steps);
}

std::unique_ptr<TimeSaved> StartCountDown(const std::string& key, int seconds) {
    auto timer = std::make_unique<TimeSaved>(key);
    const engine::DateTime now = engine::Clock::Now();
    // The start goes first: an end set before it could read as already run out and move the start.
    timer->SetStartTime(now);
    timer->SetEndTime(now.AddSeconds(seconds));
    return timer;
}

} // namespace

void GameFieldDataManager::Create() { inst = engine::Ref<GameFieldDataManager>(this); }

void GameFieldDataManager::Init(const StageData* data) {
    gameFieldData = std::make_unique<GameFieldData>(data);
    gameProcess = GameProcess::Gameing;
    originScore = 0;
    CheckTarget();
    stageTime = 0;
    isLastOneWarning = false;
    isBegin = false;
}

void GameFieldDataManager::CheckTarget() {
    if (!gameFieldData || !gameFieldData->CurStageData()) return;
    GameFieldData& d = *gameFieldData;
    const StageData& stage = *d.CurStageData();

    if (stage.limit == LIMIT::Time) {
        d.countDown = StartCountDown(_countDownKey, stage.time);
        ShowTime(RemainingSeconds());
        GameFieldData::curTotalTime = stage.time;
    }
    if (stage.limit == LIMIT::Step) {
        d.maxStep = stage.step;
        d.curStep = d.maxStep;
        ShowStep(d.curStep);
    }
    // The HUD's bar is full at this score. With fewer than three thresholds totalScore is left
    // alone.
    if (stage.scores.size() > 2) d.totalScore = stage.scores[2];

    for (const TargetData& t : stage.targets) {
        const int k = TargetIndex(t.target);
        if (k >= 0 && k < GameFieldData::kTargetCount) d.targetList[static_cast<std::size_t>(k)] = t.targetAmount;
    }

    // These kinds are counted from the starting board; the amount authored with them means nothing.
    auto at = [&d](Target t) -> int& { return d.targetList[static_cast<std::size_t>(TargetIndex(t))]; };
    for (Target t : {Target::Gem, Target::Star, Target::Clods, Target::Ice, Target::Board}) at(t) = 0;
    for (const SquareData& cell : stage.data) {
        if (cell.collection.type == CollectionType::Star) ++at(Target::Star);
        if (cell.collection.type == CollectionType::Gem) ++at(Target::Gem);
        if (cell.bottom.type == BottomType::Clods || cell.bottom.type == BottomType::Clods2) ++at(Target::Clods);
        if (cell.obstacle.type == ObstacleType::Ice1 || cell.obstacle.type == ObstacleType::Ice2) ++at(Target::Ice);
        if (cell.block.type == BlockType::Solid || cell.block.type == BlockType::Solid2) ++at(Target::Board);
    }

    // IsSuccess compares every kind, so goals the level does not list are cleared. Otherwise stars
    // lying on a level that asks only for gems would have to be collected as well.
    for (int k = 0; k < GameFieldData::kTargetCount; ++k)
        if (!GetTargetType(k)) d.targetList[static_cast<std::size_t>(k)] = 0;
}

bool GameFieldDataManager::GetTargetType(int type) const {
    if (!gameFieldData || !gameFieldData->CurStageData()) return false;
    const auto& targets = gameFieldData->CurStageData()->targets;
    return std::any_of(targets.begin(), targets.end(),
                       [type](const TargetData& t) { return TargetIndex(t.target) == type; });
}

// Each amount goes both to the level score and to blockCrush->score. Points and target counts are
// added before OnValueChange at the end, since that call may already declare the win.
void GameFieldDataManager::CrushAndChangeData(BlockCrush* blockCrush) {
    if (!blockCrush || !gameFieldData) return;
    GameFieldData& d = *gameFieldData;
    const UConsumableInventory& bonuses = UserDataManager::Inventory().consumable;
    const int lines = blockCrush->Lines();

    int bonus = 0;
    if (blockCrush->isCrush) {
        ++d.seriesCrushCount;
        if (d.seriesCrushCount >= 2) {
            if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->ShowSeriesEliminateTips();
            // The second elimination in a row is worth 20, the third 40, the fourth 60.
            if (bonuses.isSeriesCrushBonus) bonus = 20 * d.seriesCrushCount - 20;
        }
    } else {
        d.seriesCrushCount = 0;
    }
    if (lines > 1 && bonuses.isManyCrushBonus) bonus += static_cast<int16_t>((3 * lines) * (3 * lines));
    if (bonus > 0) {
        AddScore(bonus);
        blockCrush->score += bonus;
    }
    if (lines == 2 && bonuses.isHighSpeedFlush) d.flushCount = 3;

    const int lineScore = lines * Config().NormalScore;
    AddScore(lineScore);
    blockCrush->score += lineScore;
    const int extraScore = 2 * blockCrush->extraCubeCount;
    AddScore(extraScore);
    blockCrush->score += extraScore;

    const std::size_t kinds = std::min(blockCrush->blockCrushData.size(), d.curtargetList.size());
    for (std::size_t k = 0; k < kinds; ++k) d.curtargetList[k] += blockCrush->blockCrushData[k];

    TaskManager& tasks = *TaskManager::Instance();
    const BlockCrush& crush = *blockCrush;
    // Sent on every elimination, nothing coloured included, so the task sees each put.
    tasks.ReachTarget(TaskType::CrushBlock, crush[Target::blueBlock] + crush[Target::greenBlock] +
                                                crush[Target::orangeBlock] + crush[Target::pinkBlock]);
    if (lines == 2) tasks.ReachTarget(TaskType::Eliminate_2, 1);
    else if (lines == 3) tasks.ReachTarget(TaskType::Eliminate_3, 1);
    else if (lines >= 4) tasks.ReachTarget(TaskType::Eliminate_many, 1);

    // The clamp keeps the cast to a tip type within 0 to 7: nine lines at once become 7.
    const int praised = std::clamp(lines, 0, kMaxPraisedLines);
    d.crushCount += praised;
    d.manyEliminate = static_cast<GameShowTipsType>(praised);
    // Passing true leaves only time and steps as reasons to fail; a board without a valid group is
    // reported by passing false.
    OnValueChange(true);
}

void GameFieldDataManager::ReduceStep(uint8_t value) {
    if (!gameFieldData) return;
    gameFieldData->curStep = std::max(0, gameFieldData->curStep - value);
    ShowStep(gameFieldData->curStep);
    OnValueChange(true);
}

// Within one call the win is tested first, so targets met with no steps or seconds left still win.
void GameFieldDataManager::OnValueChange(bool hasEnableGroup) {
    if (gameProcess.Get() != GameProcess::Gameing || !gameFieldData) return;
    if (IsSuccess()) {
        OnSuccess();
        return;
    }
    // The first dead end may open a dialog instead of failing, and hasEnableGroup then keeps its
    // old value. With isLastOneWarning set, the next call with false goes straight on to IsFail.
    if (!hasEnableGroup && !isLastOneWarning && CheckLastOne()) {
        isLastOneWarning = true;
        return;
    }
    gameFieldData->hasEnableGroup = hasEnableGroup;
    if (IsFail()) OnFail();
}

void GameFieldDataManager::AddScore(int value) {
    if (!gameFieldData) return;
    GameFieldData& d = *gameFieldData;
    d.curScore += value;
    const StageData* stage = d.CurStageData();
    if (!stage) return;
    // The last threshold reached gives the stars: with 100, 200 and 300, a score of 250 gives two.
    // passStar is never lowered here.
    uint8_t stars = 0;
    for (std::size_t i = 0; i < stage->scores.size() && i < 3; ++i)
        if (d.curScore >= stage->scores[i]) stars = static_cast<uint8_t>(i + 1);
    d.passStar = std::max(d.passStar, stars);
}

bool GameFieldDataManager::IsSuccess() {
    if (!gameFieldData) return false;
    const GameFieldData& d = *gameFieldData;
    for (std::size_t k = 0; k < d.targetList.size(); ++k)
        if (d.curtargetList[k] < d.targetList[k]) return false;
    return true;
}

// Besides answering, it records the reason in failType. Time is tested before the board and the
// board before the steps, so a dead board with no steps left is reported as NoVaildGroup.
bool GameFieldDataManager::IsFail() {
    if (!gameFieldData) return false;
    GameFieldData& d = *gameFieldData;
    const StageData* stage = d.CurStageData();
    const LIMIT limit = stage ? stage->limit : LIMIT::None;
    if (d.countDown && limit == LIMIT::Time && RemainingSeconds() <= 0) {
        d.failType = FailType::NoTime;
        d.isNoTime = true;
        return true;
    }
    if (d.hasEnableGroup) {
        if (d.curStep <= 0 && limit == LIMIT::Step) {
            d.failType = FailType::NoStep;
            return true;
        }
        return false;
    }
    d.failType = FailType::NoVaildGroup;
    d.isNoValid = true;
    return true;
}

void GameFieldDataManager::OnSuccess() {
    if (!gameFieldData) return;
    GameFieldData& d = *gameFieldData;
    const StageData* stage = d.CurStageData();
    const LIMIT limit = stage ? stage->limit : LIMIT::None;
    isBeginCountDown = false;
    // Keeps the score from before the closing bonuses. With 300 points, 5 steps left and a
    // stepFactor of 10 the score becomes 350, doubled to 700 under isScorex2, while originScore
    // stays 300.
    originScore = d.curScore;
    if (limit == LIMIT::Time && d.countDown) {
        // The last frame may overshoot the end by a little; time past the end earns nothing, and never costs.
        const int secondsLeft = std::max(0, static_cast<int>(RemainingSeconds()));
        AddScore(Config().timeFactor * secondsLeft);
    }
    if (limit == LIMIT::Step) AddScore(d.curStep * Config().stepFactor);
    if (UserDataManager::Instance()->isScorex2) AddScore(d.curScore);
    TaskManager::Instance()->ReachTarget(TaskType::TotalScore, d.curScore);
    gameProcess = GameProcess::Success;
    if (GameManager* manager = GameManager::inst->Get()) manager->OnSuccess();
}

void GameFieldDataManager::OnFail() {
    isBeginCountDown = false;
    gameProcess = GameProcess::Fail;
    // GameManager::GameOver reports this count less one as the number of revivals, so the failure
    // has to be counted here.
    if (GameManager* manager = GameManager::inst->Get()) ++manager->curFailCount;
    if (GameUIManager* ui = GameUIManager::inst->Get()) ui->OnValueChange();
    if (gameFieldData) TaskManager::Instance()->ReachTarget(TaskType::TotalScore, gameFieldData->curScore);
}

void GameFieldDataManager::OnForceFail() {
    isBeginCountDown = false;
    gameProcess = GameProcess::Fail;
}

// True only when the dialog was opened. That takes exactly one offered group, nothing in storage
// and storage unlocked; ShowDialog comes last because it has a visible effect.
bool GameFieldDataManager::CheckLastOne() {
    GameField* field = GameField::inst->Get();
    if (!field) return false;
    if (field->OfferedGroups().size() != 1) return false;
    // A board without a storage slot holds nothing in it.
    if (ExtraStorage* storage = field->storageItem.Get(); storage && storage->IsHasItem()) return false;
    if (!UserDataManager::Inventory().consumable.isUnlockStorage) return false;
    // Without the dialog nobody would decide: the attempt fails as it would without the warning.
    return DialogManager::Instance()->ShowDialog<LastOneWarnBorderUI>() != nullptr;
}

void GameFieldDataManager::SetHasEnableGroup(bool flag) {
    if (gameFieldData) gameFieldData->hasEnableGroup = flag;
}

void GameFieldDataManager::RestartNoVaild() {
    if (gameFieldData) gameFieldData->hasEnableGroup = true;
}

void GameFieldDataManager::RestartCountDownAndAddSecond(int second) {
    if (!gameFieldData) return;
    GameFieldData& d = *gameFieldData;
    // RemainingSeconds subtracts currentTime from the new length, so it must restart at zero:
    // after 60 used seconds a new 30 second countdown would otherwise read -30. The given seconds
    // replace the old countdown, they are not added to it.
    d.currentTime = 0;
    d.isNoTime = false;
    d.hasEnableGroup = true;
    d.countDown = StartCountDown(_countDownKey, second);
    isBeginCountDown = true;
    ShowTime(RemainingSeconds());
    GameFieldData::curTotalTime = second;
    // isSound stays as it is: the warning belongs to the attempt, not to each countdown.
}

void GameFieldDataManager::SetCountDown(bool begin) { isBeginCountDown = begin; }

void GameFieldDataManager::GameOver() { gameFieldData.reset(); }

double GameFieldDataManager::RemainingSeconds() const {
    if (!gameFieldData || !gameFieldData->countDown) return 0;
    const TimeSaved& timer = *gameFieldData->countDown;
    // The clock readings only give the length; what has passed is counted in frame time, so pauses
    // cost nothing.
    return timer.EndTime().SecondsSince(timer.StartTime()) - gameFieldData->currentTime;
}

void GameFieldDataManager::Tick() {
    const auto dt = static_cast<float>(engine::Time::deltaTime());
    stageTime += dt;
    if (!gameFieldData || !isBeginCountDown || !isBegin.Get()) return;
    if (!GameManager::isPause.Get()) gameFieldData->currentTime += dt;
    if (!gameFieldData->countDown) return;

    const double remaining = RemainingSeconds();
    ShowTime(remaining);
    if (remaining <= 0) {
        // Cleared before the rules run, so the end of a countdown is handled once.
        isBeginCountDown = false;
        OnValueChange(true);
        // OnValueChange hands control to the manager or the UI, so GameOver may have released the
        // attempt in the meantime.
        if (!gameFieldData) return;
    }
    // Plays on the first frame with 10 seconds or less; a countdown that starts shorter than that
    // warns on its first counted frame.
    if (remaining <= 10 && !gameFieldData->isSound) {
        SoundManager::Instance()->PlaySound(SoundType::game_timeWarning);
        gameFieldData->isSound = true;
    }
}
