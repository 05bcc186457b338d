#pragma once
// Owns the player record and the operations several parts of the game share on it: loading and saving,
// level progress, gold, unlocks, the player's name, energy with its two clocks, the timed bonuses and the
// daily reset.
//
// Energy runs on two clocks. The full-recovery moment ("RecoverEnergyTime" in the record) says when energy
// will be full again and survives restarts; the unit timer (`nextTime`, memory only) hands out one portion
// per interval while the game runs. The recovery check re-derives the timer from the moment after a start
// or a return from the background.
#include "progress/TaskRewardType.h"
#include "progress/UserData.h"

#include "framework/SceneSingleton.h"

#include "engine/AppStatic.h"
#include "engine/DateTime.h"
#include "engine/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UserDataManager : public SceneSingleton<UserDataManager> {
public:
    static constexpr const char* kUserData = "UserData";
    static constexpr const char* kGameCenter = "kGameCenter";
    static constexpr const char* kOfflineStart = "OfflineStart";
    static constexpr const char* kTempOfflineTime = "TempOfflineTime";
    static constexpr const char* kTotalRecoverEnergyTime = "RecoverEnergyTime";
    static constexpr const char* kInfinityEnergyTime = "kInfinityEnergyTime";
    static constexpr const char* kInfinityRotateTime = "kInfinityRotateTime";
    static constexpr const char* kInfinityKeyTime = "kInfinityKeyTime";
    static constexpr const char* kScorex2Time = "kScorex2Time";

    // Both start with one empty handler, so raising them never finds them empty.
    inline static engine::AppStatic<engine::Event<std::string>> RenameEvent{[] {
        engine::Event<std::string> e;
        e.Add([](std::string) {});
        return e;
    }()};
    inline static engine::AppStatic<engine::Event<>> MainUIOnValueChangeEvent{[] {
        engine::Event<> e;
        e.Add([] {});
        return e;
    }()};

    // --- Energy and bonus state, in memory only ---
    bool isBeginEnergyCountDown = false; // the unit timer runs
    engine::DateTime nextTime;           // when the unit timer fires next
    bool flag = true;                    // the next recovery check re-times the unit timer (start, resume)
    bool isInfinityEnergy = false;
    bool isInfinityRotate = false;
    bool isInfinityKey = false;
    bool isInfinityHammer = false;
    bool isScorex2 = false;
    // Seconds of unlimited energy left, as shown to the player.
    inline static engine::AppStatic<int> infinityTime;

    // When set, the save points write nothing.
    bool NotSave = false;

    // --- Record access ---
    UserData& Data();
    static UserInventory& Inventory() { return Instance()->Data().inventory; }
    static UGameData& GameData() { return Instance()->Data().gameData; }
    static int operationHabit() { return Inventory().consumable.operationHabit; }
    static URedEnvelopeData& RedEnvelope() { return GameData().redEnvelopeData; }
    static int BestStage() { return GameData().stage.bestStage; }
    static void SetBestStage(int value);
    static int CurrentStage() { return GameData().stage.currentStage; }
    static void SetCurrentStage(int value);
    // Makes up a name the first time it is asked for one.
    static std::string PlayerName();
    static void SetPlayerName(const std::string& value);
    static bool IsRenamed() { return GameData().global.isRenamed; }
    static void SetIsRenamed(bool value) { GameData().global.isRenamed = value; }
    static bool HighFps() { return GameData().global.highFps; }
    static void SetHighFps(bool value) { GameData().global.highFps = value; }
    // The generated name for a given number: the prefix and exactly eight digits.
    static std::string MakePlayerName(int number);

    // --- Record operations ---
    // The launcher's, before any other manager: one level entry per level of the table, then the
    // recovery check.
    void Init() override;
    void FlushData();
    // A fresh record, in the store and in memory.
    void ResetData();
    void CheckUnLockSuccess();
    int GetVivoPrivilege();
    void SetVivoPrivilege(int set);

    // --- Level progress, as the level driver applies it ---
    // A level is started: its first-attempt mark goes. Gives the mark as it was, for analytics.
    bool OnStageStart(int stageId);
    // Level `stageId` was won with `stars` and earns `goldReward`: records it, saves, and gives the stars
    // gained over the level's best result.
    int OnStageWin(int stageId, int stars, int goldReward);

    // --- Energy ---
    bool CheckEnergy();
    void OnChangeEnergyCallBack(int value, bool isForce);
    void OnCheckEnergyRecover();
    // Seconds until energy is full again; zero or less when it is.
    int GetRecoverEnergyTime();
    void StopEnergyCountDown();
    void OnChangeNoLimitEnergyCount(int value);
    void CheckNoLimitEnergyTime();
    static int InfinityEnergyLeftTime() { return infinityTime.Get(); }
    static void SetInfinityEnergyLeftTime(int second) { infinityTime = second; }

    // --- Timed bonuses and the day ---
    void ChangeBounsTime(TaskRewardType taskRewardType, int minutes);
    void CheckBonusStatus();
    int GetUntilNowTime(const std::string& key);
    int GetUntilNowTime(TaskRewardType taskRewardType);
    std::optional<std::string> GetTaskRewardTime(TaskRewardType taskRewardType);
    void ResetDataForDayRefresh();

    // The time key of a timed bonus; none for the other reward kinds.
    static const char* BonusKey(TaskRewardType type);

protected:
    void Tick() override;
    void Pause(bool paused) override;
    void Quit() override;

private:
    void SavePoint();
    void StopUnitTimer();
    engine::DateTime FullRecoveryMoment();
    void SetFullRecoveryMoment(engine::DateTime moment);

    std::shared_ptr<UserData> _data;
};
