#pragma once
// The level driver of the playing scene: starts an attempt (energy, the level record, the board and the
// HUD, analytics), records a win in the player record, counts failures, holds the pause flag and the
// number of the level being played, and builds the board of the rotate lesson.
#include "board/StageData.h"
#include "play/FailType.h"
#include "play/GameMode.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <memory>
#include <string>

class GameManager : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<GameManager>> inst;
    // The level being played; survives scene loads.
    inline static engine::AppStatic<int> curStageId{1};
    inline static engine::AppStatic<GameMode> gameMode{GameMode::Normal};
    // The game is paused from the HUD; the countdown stands still.
    inline static engine::AppStatic<bool> isPause{false};

    int curFailCount = 0;
    const StageData* _stageData = nullptr;
    // The level scene's driver starts the level on its first frame; boards that start their levels
    // themselves (the development board, tests) leave it off.
    bool startsLevel = false;

    void InitGameField(int stageIndex, bool isRestart);
    void InitOther();
    void ResetData();
    // Sets up the rotate lesson's board when this level teaches it; true when it did.
    bool CheckProc();
    const StageData* GetStageData() const { return _stageData; }
    void OnSuccess();
    void OnFail(FailType failType);
    void GameOver();
    void StartLevelOneAfterCourse();

    // The current level number; 0 before any level.
    static int CurStageId() { return curStageId.Get(); }
    // The energy dialog a start without energy opens, by class name.
    static std::string EnergyDialogName();
    // The rotate lesson's board: rows 4 to 7 full but for a gap of four down column 4, no blue.
    static StageData RotateLessonStage();
    // The lesson tip of the first boards, by tutorial step; empty when there is none.
    static std::string LessonTip(int tutorialStep, bool rotateLesson);

protected:
    void Create() override { inst = engine::Ref<GameManager>(this); }
    void First() override;

private:
    void ReportResult(bool isWin, int revival);
    engine::Routine ShowLessonTip();

    // The lesson board's record, kept while the board reads it.
    std::unique_ptr<StageData> lessonStage_;
};
