/*
 * Holds the state that GameFieldDataManager updates and judges during an attempt. A new object
 * starts every counter at zero, so replacing it is how an attempt is reset.
 */
#pragma once
// The counters of one level attempt.
#include "board/StageData.h"
#include "play/FailType.h"
#include "play/GameShowTipsType.h"

#include "framework/TimeSaved.h"

#include "engine/AppStatic.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameFieldData {
public:
    static constexpr int kTargetCount = 10;

    // Length of the countdown now running, for the HUD's time bar.
    inline static engine::AppStatic<int> curTotalTime;
    // Null without a time limit.
    std::unique_ptr<TimeSaved> countDown;
    // Seconds used up of the running countdown; must return to 0 whenever countDown is replaced.
    float currentTime = 0;
    int curStep = 0;
    int maxStep = 0;
    bool hasEnableGroup = true;
    // Highest star count reached so far, 0 to 3.
    uint8_t passStar = 0;
    int curScore = 0;
    int totalScore = 0;
    // Amount needed per kind, indexed by the Target value; 0 means nothing is needed.
    std::vector<int> targetList = std::vector<int>(kTargetCount, 0);
    std::vector<int> curtargetList = std::vector<int>(kTargetCount, 0);
    int seriesCrushCount = 0;
    int flushCount = 0;
    int rotateCount = 0;
    int keyCount = 0;
    int hammerCount = 0;
    int buyVideoRotateCount = 0;
    int buyVideoKeyCount = 0;
    int buyGoldRotateCount = 0;
    int buyGoldKeyCount = 0;
    int crushCount = 0;
    GameShowTipsType manyEliminate = GameShowTipsType::None;
    FailType failType = FailType::None;
    bool isNoTime = false;
    bool isNoValid = false;
    // The low-time sound has been played.
    bool isSound = false;

    // The stage is not owned and must outlive this object; it may be null.
    explicit GameFieldData(const StageData* stage) : curStageData_(stage) {}
    const StageData* CurStageData() const { return curStageData_; }

private:
    const StageData* curStageData_ = nullptr;
};
