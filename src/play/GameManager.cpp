/*
 * Carries a level from its start to its recorded result. First runs InitGameField, which checks
 * energy, loads the stage record and sets up board and HUD, and then InitOther for music and plan;
 * CheckProc may replace the board with the rotate lesson. The counters themselves live in
 * GameFieldDataManager, whose OnSuccess calls the one here. Wins and final losses both end in
 * ReportResult, which has to run while those counters still exist.
 */
#include "play/GameManager.h"

#include "board/BlockGroup.h"
#include "board/ExtraStageDataService.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "board/StageDataService.h"
#include "elements/Block.h"
#include "framework/DialogManager.h"
#include "framework/GameLaunch.h"
#include "framework/SoundManager.h"
#include "platform/AdManager.h"
#include "platform/TrackHelper.h"
#include "play/GameFieldDataManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "play/GameconfigDataService.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

#include <cmath>

namespace {

const GameConfig& Config() { return GameconfigDataService::Instance().gameConfig; }

GameFieldDataManager* Rules() { return GameFieldDataManager::inst.Get().Get(); }

} // namespace

void GameManager::First() {
    if (!startsLevel) return;
    // Looked up here as well because InitGameField returns before setting _stageData when energy
    // is short; GetStageData then still has the level's record.
    if (curStageId.Get() != 0) _stageData = StageDataService::Instance().GetStageData(curStageId.Get());
    InitGameField(curStageId.Get(), true);
    InitOther();
}

std::string GameManager::EnergyDialogName() {
    const UConsumableInventory& c = UserDataManager::Inventory().consumable;
    if (!c.isFirstNoEnergy) return "FreeEnergyBorderUI";
    if (!c.isShowSecoundInfinity) return "NoLimitEnergyBorderUI";
    return "NoEnergyBorderUI";
}

void GameManager::InitGameField(int stageIndex, bool isRestart) {
    UserDataManager* user = UserDataManager::Instance();
    // Tested before anything is changed, so a refused start leaves the board and the failure count
    // as they were.
    if (!user->CheckEnergy()) {
        DialogManager::Instance()->ShowDialog(EnergyDialogName());
        return;
    }
    if (isRestart) ResetData();
    GameField* field = GameField::inst.Get().Get();
    if (field) field->ResetField();

    const StageData* record = nullptr;
    // Only players on plan 1 get records from the extra table, and an id missing there falls back
    // to the main one below.
    if (GameLaunch::IsExtra.Get() && UserDataManager::Inventory().consumable.debugStage == 1)
        record = ExtraStageDataService::Instance().GetStageData(stageIndex);
    if (!record) record = StageDataService::Instance().GetStageData(stageIndex);
    curStageId = stageIndex;
    _stageData = record;
    if (record && field) field->Init(record);

    CourseDataManager& course = CourseDataManager::Instance();
    if (!course.IsOnCourse(CourseType::FirstRotate))
        if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->Init();

    UStage& stages = UserDataManager::GameData().stage;
    const bool hasEntry = !stages.stageDatas.empty();
    // Read before the flag is cleared further down, so that the analytics still learn of a first
    // start.
    const bool wasFirst = hasEntry && stages.GetStage(stageIndex).isFirst;
    if (!(course.IsCoursePass(CourseType::FirstRotate) && stageIndex == Config().rotateCourseLevel))
        TrackHelper::StartLevel(stageIndex, wasFirst, UserDataManager::BestStage());
    if (hasEntry) stages.GetStage(stageIndex).isFirst = false;

    // CheckProc has to stay on the left: it builds the lesson board as a side effect, and testing
    // isInfinityEnergy first would skip it for players with unlimited energy. A lesson costs no
    // energy, as it returns true.
    if (!CheckProc() && !user->isInfinityEnergy) user->OnChangeEnergyCallBack(Config().NormalCostEnergy, false);
}

void GameManager::InitOther() {
    Block::IsPlayPartic = true;
    SoundManager::Instance()->PlayMusic(SoundType::BGM_gaming);
    UConsumableInventory& c = UserDataManager::Inventory().consumable;
    c.isFirstEnter = true;
    // A negative value means no plan yet. First calls InitGameField before this, so the very first
    // start still uses the main table.
    if (c.debugStage < 0) {
        // Each player is put on one plan once, on the first level start.
        const bool planB = engine::Random::Range(0, 100) >= 50;
        c.debugStage = planB ? 1 : 0;
        TrackHelper::UserSet_DebugStage(planB ? "B" : "A");
        UserDataManager::Instance()->FlushData();
    }
}

void GameManager::ResetData() {
    curFailCount = 0;
    if (!CourseDataManager::Instance().IsCoursePass(CourseType::FirstPut))
        UserDataManager::Inventory().consumable.tutorialStep = -1;
}

StageData GameManager::RotateLessonStage() {
    StageData s;
    s.id = Config().rotateCourseLevel;
    s.limit = LIMIT::None;
    s.scores = {0, 0, 0};
    s.data.assign(StageData::kCellCount, SquareData{});
    // Ids count nine to a row, so 40 is 4 * 9 + 4 and 67 is 7 * 9 + 4. Each of the four rows has
    // eight of its nine cells filled, and one upright piece of four completes them all.
    for (int id = 36; id <= 71; ++id)
        if (id != 40 && id != 49 && id != 58 && id != 67) s.data[static_cast<size_t>(id)].block.type = BlockType::Normal;
    s.vaildColor = VaildColor{false, true, true, true};
    return s;
}

bool GameManager::CheckProc() {
    UConsumableInventory& c = UserDataManager::Inventory().consumable;
    if (c.operationHabit < 0) c.operationHabit = 0;
    CourseDataManager& course = CourseDataManager::Instance();
    if (curStageId.Get() != Config().rotateCourseLevel || !course.IsOnCourse(CourseType::FirstRotate)) return false;
    if (!course.IsCoursePass(CourseType::FirstRotate)) c.tutorialStep = 3;

    GameUIManager* ui = GameUIManager::inst.Get().Get();
    if (ui && ui->courseTips) ui->courseTips->SetActive(true);
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->gameObject().SetActive(false);
    GameField* field = GameField::inst.Get().Get();
    if (field) field->ResetField();
    if (ui && ui->courseRotateItem) ui->courseRotateItem->SetActive(true);
    AdManager::HideBanner();

    lessonStage_ = std::make_unique<StageData>(RotateLessonStage());
    if (field) {
        field->InitForCourse(lessonStage_.get(), {34, 23, 9}, false);
        std::vector<BlockGroup*> offered = field->OfferedGroups();
        // Only the middle group stays usable; the size test guards the fixed indices.
        if (offered.size() == 3) {
            offered[0]->SetEnable(false);
            offered[2]->SetEnable(false);
        }
        // Closing comes first, since the other way round would shut the four gap cells again.
        field->CloseAllSquare();
        for (int id : {40, 49, 58, 67}) field->OpenOneSquareForCourse(id);
    }
    Block::IsPlayPartic = false;
    StartRoutine(ShowLessonTip());
    return true;
}

std::string GameManager::LessonTip(int tutorialStep, bool rotateLesson) {
    if (rotateLesson) return "拼图放不下了，\n试试<color=#FFF68F>旋转道具</color>吧！";
    if (tutorialStep < 0) return "将拼图<color=#FFF68F>拖动</color>到指定位置";
    if (tutorialStep == 0) return "再试试<color=#FFF68F>3x3消除</color>";
    if (tutorialStep == 1) return "<color=#FFF68F>不同颜色</color>也可以组合消除";
    return {};
}

engine::Routine GameManager::ShowLessonTip() {
    co_await engine::NextFrame();
    // Fetched after the wait, because the UI may have gone during that frame.
    GameUIManager* ui = GameUIManager::inst.Get().Get();
    if (ui) ui->ShowCourseTip(LessonTip(UserDataManager::Inventory().consumable.tutorialStep, true));
}

void GameManager::OnSuccess() {
    TaskManager::Instance()->ReachTarget(TaskType::PassLevel, 1);
    UStage& stages = UserDataManager::GameData().stage;
    const int id = curStageId.Get();
    GameFieldDataManager* rules = Rules();
    const GameFieldData* data = rules ? rules->gameFieldData.get() : nullptr;
    if (!stages.stageDatas.empty()) {
        stages.GetStage(id).isPass = true;
        const int entries = static_cast<int>(stages.stageDatas.size());
        // The next level opens, but never past the last entry: winning level 10 of 10 stores 10.
        // Replaying an earlier level does not lower bestStage.
        if (stages.bestStage < id + 1) UserDataManager::SetBestStage(std::min(id + 1, entries));
        const int earned = data ? data->passStar : 0;
        UStageData& entry = stages.GetStage(id);
        // Only the improvement counts: three stars after an earlier two add one.
        if (earned > entry.starCount) {
            const int more = earned - entry.starCount;
            TaskManager::Instance()->ReachTarget(TaskType::CollectStar, more);
            UserDataManager::Inventory().consumable.star += more;
            entry.starCount = static_cast<uint8_t>(earned);
        }
    }
    if (rules) rules->isBeginCountDown = false;
    const int score = data ? data->curScore : 0;
    // Fractions are dropped: 255 points at a multiplier of 0.1 give 25 gold.
    const int gold = static_cast<int>(std::trunc(Config().getGoldForResultMutli * static_cast<float>(score)));
    UserDataManager::Inventory().consumable.ChangeGold(gold, "Win");
    UserDataManager::Instance()->FlushData();
    ReportResult(true, curFailCount);
}

void GameManager::OnFail(FailType failType) {
    (void)failType;
    ++curFailCount;
}

// The last failure was not followed by a revival, hence one less: three failures mean two
// revivals. On a win every counted failure was revived.
void GameManager::GameOver() { ReportResult(false, curFailCount - 1); }

// Anything that cannot be found is sent as zero, so it must run before
// GameFieldDataManager::GameOver frees the counters.
void GameManager::ReportResult(bool isWin, int revival) {
    GameFieldDataManager* rules = Rules();
    const GameFieldData* d = rules ? rules->gameFieldData.get() : nullptr;
    const GameField* field = GameField::inst.Get().Get();
    TrackHelper::LevelResult(curStageId.Get(), isWin, rules ? static_cast<int>(rules->stageTime) : 0,
                             field ? field->totalStep : 0, d ? d->crushCount : 0, d ? d->curScore : 0,
                             d ? d->passStar : 0, revival, d ? d->keyCount : 0, d ? d->rotateCount : 0,
                             d ? d->hammerCount : 0);
}

// Restarts whatever level curStageId names, going through the energy check and its cost again.
void GameManager::StartLevelOneAfterCourse() {
    InitGameField(curStageId.Get(), true);
    InitOther();
    Block::IsPlayPartic = true;
}
