#pragma once
// The counters and rules of one level attempt: the countdown on frame time, the scoring of every
// elimination, target progress, and the decision between playing on, winning and failing.
#include "board/BlockCrush.h"
#include "board/StageData.h"
#include "play/GameFieldData.h"
#include "play/GameProcess.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

class GameFieldDataManager : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<GameFieldDataManager>> inst;
    inline static engine::AppStatic<GameProcess> gameProcess{GameProcess::Gameing};
    // A piece has been put since the level start or the last revival; the countdown waits for it.
    inline static engine::AppStatic<bool> isBegin{false};

    std::unique_ptr<GameFieldData> gameFieldData;
    int originScore = 0;
    bool isLastOneWarning = false;
    bool isBeginCountDown = false;
    float stageTime = 0;
    std::string _countDownKey = "StageCountDown";

    void Init(const StageData* data);
    void CheckTarget();
    bool GetTargetType(int type) const;
    void CrushAndChangeData(BlockCrush* blockCrush);
    void ReduceStep(uint8_t value);
    void OnValueChange(bool hasEnableGroup);
    void AddScore(int value);
    bool IsSuccess();
    bool IsFail();
    void OnSuccess();
    void OnFail();
    void OnForceFail();
    bool CheckLastOne();
    void SetHasEnableGroup(bool flag);
    void RestartNoVaild();
    void RestartCountDownAndAddSecond(int second);
    void SetCountDown(bool isBegin);
    void GameOver();
    // Seconds left on the countdown (end - (start + currentTime)); 0 without one.
    double RemainingSeconds() const;

protected:
    void Create() override;
    void Tick() override;
};
