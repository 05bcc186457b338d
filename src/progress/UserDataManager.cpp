#include "progress/UserDataManager.h"

#include "progress/MainUIManager.h"
#include "progress/SaveData.h"
#include "progress/ShopItemDataService.h"
#include "progress/TimeManager.h"

#include "board/StageDataService.h"
#include "framework/TimeSaved.h"
#include "play/GameconfigDataService.h"
#include "platform/TrackHelper.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

const GameConfig& Config() { return GameconfigDataService::Instance().gameConfig; }

engine::DateTime Now() { return engine::Clock::Now(); }

// Whole seconds from now until `moment`, truncated toward zero, in 64 bits: moments span ten thousand years.
int64_t SecondsUntil64(engine::DateTime moment) { return moment.WholeSecondsSince(Now()); }

// The same kept inside int, so that the unset moment (thousands of years ago) still reads as a large
// negative number.
int SecondsUntil(engine::DateTime moment) {
    return static_cast<int>(std::clamp<int64_t>(SecondsUntil64(moment), std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// R times an amount of energy, in whole seconds.
double IntervalSeconds(int amount) { return std::trunc(static_cast<double>(Config().RecoverEnergyTime) * amount); }

void RaiseMainUIChange() { MainUIManager::ChangeUIEvent->Invoke(); }

UTimeData& Times() { return UserDataManager::GameData().time; }

} // namespace

// --- Record access -------------------------------------------------------------------------------------

UserData& UserDataManager::Data() {
    if (!_data) {
        _data = std::make_shared<UserData>(SaveData::Load<UserData>(kUserData, UserData{}));
        // Saved countdowns keep their moments in the record from now on (whichever record is current).
        TimeSaved::SetStore([](const std::string& key) { return GameData().time.Get(key); },
                            [](const std::string& key, engine::DateTime value) { GameData().time.Set(key, value); });
    }
    return *_data;
}

// Takes the value as given; the callers here compare first, so that the best level does not fall.
void UserDataManager::SetBestStage(int value) {
    GameData().stage.bestStage = value;
    TrackHelper::SetMaxStage(value);
}

void UserDataManager::SetCurrentStage(int value) {
    // Zero or a negative level becomes 1 and leaves the best level alone; a level beyond the best
    // raises the best as well.
    if (value <= 0) value = 1;
    else if (value > BestStage()) SetBestStage(value);
    GameData().stage.currentStage = value;
}

std::string UserDataManager::MakePlayerName(int number) {
    char digits[16];
    // Pads with zeros, so 42 becomes 00000042. The buffer has room for the longest int, sign
    // included.
    std::snprintf(digits, sizeof digits, "%08d", number);
    return std::string("典狱长") + digits;
}

std::string UserDataManager::PlayerName() {
    std::string& name = GameData().global.playerName;
    // The made-up name is written into the record, so later calls return the same one. It does not
    // count as a rename: isRenamed stays as it is and RenameEvent is not raised.
    if (name.empty()) name = MakePlayerName(engine::Random::Range(0, 100'000'000));
    return name;
}

void UserDataManager::SetPlayerName(const std::string& value) {
    UGlobalData& global = GameData().global;
    if (value == global.playerName) return;
    global.playerName = value;
    global.isRenamed = true;
    RenameEvent->Invoke(value);
}

// --- Record operations ---------------------------------------------------------------------------------

void UserDataManager::Init() {
    std::vector<UStageData>& stages = Data().gameData.stage.stageDatas;
    // The list only grows, so existing progress is kept. Added entries keep the default id of 0,
    // because UStage finds a level by its position and not by that field.
    const size_t levels = StageDataService::Instance().stageDatas.size();
    while (stages.size() < levels) stages.emplace_back();
    OnCheckEnergyRecover();
}

// Counted several times by one put; the record is written once, as it stands at the end of the frame.
void UserDataManager::FlushData() {
    Data();
    SaveData::SaveShared<UserData>(kUserData, _data);
}

// The old record object is replaced, so a reference taken earlier from Data(), Inventory() or
// GameData() must not be used after this call.
void UserDataManager::ResetData() {
    SaveData::RemoveData(kUserData);
    SaveData::Save(kUserData, UserData{});
    _data = std::make_shared<UserData>(SaveData::Load<UserData>(kUserData, UserData{}));
}

void UserDataManager::CheckUnLockSuccess() {
    UConsumableInventory& c = Inventory().consumable;
    const int best = BestStage();
    // An item that the shop table does not know counts as locked.
    auto unlockBy = [best](ItemType type) {
        const ShopItemBaseData* item = ShopItemDataService::Instance().GetItem(type);
        return item && best >= item->unlockStage;
    };
    // Flags are only ever raised here, never lowered.
    if (best >= Config().storageCourseLevel) c.isUnlockStorage = true;
    if (unlockBy(ItemType::SeriesCrushBonus)) c.isSeriesCrushBonus = true;
    if (unlockBy(ItemType::ManyCrushBonus)) c.isManyCrushBonus = true;
    if (unlockBy(ItemType::ThreeSeriesCrushBonus)) c.isThreeSeriesCrushBonus = true;
    if (unlockBy(ItemType::HighSpeedFlush)) c.isHighSpeedFlush = true;
    if (unlockBy(ItemType::EffectCrush)) c.isEffectCrush = true;
    if (unlockBy(ItemType::FullFire)) c.isFullFire = true;
    if (best >= Config().hammerCourseLevel) c.isHammer = true;
}

int UserDataManager::GetVivoPrivilege() { return SaveData::Load<int>(kGameCenter, 0); }

// Stored under a key of its own, outside the player record, so it is written at once and ResetData
// leaves it alone.
void UserDataManager::SetVivoPrivilege(int set) { SaveData::Save(kGameCenter, set); }

// --- Level progress ------------------------------------------------------------------------------------

bool UserDataManager::OnStageStart(int stageId) {
    UStageData& entry = GameData().stage.GetStage(stageId);
    const bool wasFirst = entry.isFirst;
    entry.isFirst = false;
    return wasFirst;
}

int UserDataManager::OnStageWin(int stageId, int stars, int goldReward) {
    UStage& stage = GameData().stage;
    UStageData& entry = stage.GetStage(stageId);
    entry.isPass = true;
    if (stage.bestStage < stageId + 1) {
        // Winning the last level keeps it as the best one.
        SetBestStage(std::min(stageId + 1, static_cast<int>(stage.stageDatas.size())));
    }
    // Stars are paid only for an improvement: a level with 1 star won again with 3 gains 2, and a
    // later win with 2 gains 0.
    int gained = 0;
    if (entry.starCount < stars) {
        gained = stars - entry.starCount;
        Inventory().consumable.star += gained;
        entry.starCount = static_cast<uint8_t>(stars);
    }
    // Gold is paid for every win, also a repeated one. The save comes last so that the pass mark,
    // stars and gold are stored together.
    Inventory().consumable.ChangeGold(goldReward, "Win");
    FlushData();
    return gained;
}

// --- Energy --------------------------------------------------------------------------------------------

engine::DateTime UserDataManager::FullRecoveryMoment() { return Times().Get(kTotalRecoverEnergyTime); }

void UserDataManager::SetFullRecoveryMoment(engine::DateTime moment) { Times().Set(kTotalRecoverEnergyTime, moment); }

bool UserDataManager::CheckEnergy() {
    return Inventory().consumable.energy > 0 || Inventory().IsNoLimitEnergy();
}

// Costs come in as negative values, gains as positive ones. A forced gain also brings the
// full-recovery moment closer; the recovery check and the unit timer pass false, since the moment
// already counts on the units they pay. While energy is unlimited nothing changes, so costs are
// free.
void UserDataManager::OnChangeEnergyCallBack(int value, bool isForce) {
    if (Inventory().IsNoLimitEnergy()) return;
    int& energy = Inventory().consumable.energy;
    // Unlimited energy has returned above, so this means nothing is left to take, and the recovery
    // is not lengthened for a cost that was not paid.
    if (value < 0 && !CheckEnergy()) {
        energy = 0;
        return;
    }
    // Energy never goes below zero: a cost larger than what is left only takes what is there, and only
    // that much is added to the recovery.
    if (value < 0 && energy + value < 0) value = -energy;
    energy += value;
    if (energy >= Config().MaxEnergy) {
        StopEnergyCountDown();
        return;
    }
    if (value < 0) {
        // An unset moment means no recovery is under way, so it starts from now along with the
        // unit timer. With an interval of 300 seconds, a cost of 2 from full energy sets the
        // moment to now plus 600; a further cost of 1 adds 300 and leaves the running timer alone.
        if (FullRecoveryMoment().ticks == 0) {
            SetFullRecoveryMoment(Now());
            nextTime = Now().AddSeconds(Config().RecoverEnergyTime);
        }
        SetFullRecoveryMoment(FullRecoveryMoment().AddSeconds(IntervalSeconds(-value)));
    }
    if (value > 0 && isForce && FullRecoveryMoment().ticks != 0)
        SetFullRecoveryMoment(FullRecoveryMoment().AddSeconds(-IntervalSeconds(value)));
    isBeginEnergyCountDown = true;
}

void UserDataManager::OnCheckEnergyRecover() {
    const GameConfig& cfg = Config();
    const int energy = Inventory().consumable.energy;
    if (energy >= cfg.MaxEnergy) {
        StopEnergyCountDown();
        return;
    }
    const float r = cfg.RecoverEnergyTime;
    if (FullRecoveryMoment().ticks == 0) {
        // Below the maximum with no recovery under way (a record from before any cost, or a fresh one):
        // nothing is owed, but recovery starts now, so energy does not stay short for good.
        SetFullRecoveryMoment(Now().AddSeconds(IntervalSeconds(cfg.MaxEnergy - energy)));
        if (flag || nextTime.ticks == 0) nextTime = Now().AddSeconds(r);
        flag = false;
        isBeginEnergyCountDown = true;
        return;
    }
    // In 64 bits: a recovery moment decades away (a long absence, a clock set far back) must not wrap.
    const int64_t t = SecondsUntil64(FullRecoveryMoment());
    const int64_t e = static_cast<int64_t>(static_cast<double>(r) * cfg.MaxEnergy) - t;
    // Compared before it becomes an int: after a long absence far more units are owed than an int holds.
    const float units = std::trunc(static_cast<float>(e) / r - static_cast<float>(energy));
    const int room = cfg.MaxEnergy - energy;
    const int owed = units >= static_cast<float>(room) ? room : units > 0 ? static_cast<int>(units) : 0;
    if (flag) {
        nextTime = Now().AddSeconds(static_cast<double>(r) - std::trunc(std::fmod(static_cast<double>(e), r)));
        flag = false;
    }
    // Nothing owed, or less than nothing (a gain that was not a purchase put energy ahead of the recovery
    // moment): no energy changes, but the unit timer still runs, or energy would wait below the maximum
    // until the next cost restarted it.
    OnChangeEnergyCallBack(owed, false);
}

int UserDataManager::GetRecoverEnergyTime() { return SecondsUntil(FullRecoveryMoment()); }

void UserDataManager::StopEnergyCountDown() {
    isBeginEnergyCountDown = false;
    // The unset moment is the mark for "no recovery under way" that the cost and the recovery
    // check test for, so both clocks are cleared together.
    SetFullRecoveryMoment({});
    nextTime = {};
}

void UserDataManager::StopUnitTimer() { isBeginEnergyCountDown = false; }

void UserDataManager::OnChangeNoLimitEnergyCount(int value) {
    Inventory().consumable.noLimitEnergyVideoCount += value;
    CheckNoLimitEnergyTime();
}

void UserDataManager::CheckNoLimitEnergyTime() {
    infinityTime = GetUntilNowTime(TaskRewardType::InfinityEnergy);
    // Unlimited energy lasts until the day ends and replaces the timed bonus in the display: at
    // 22:00 this gives 7200 seconds.
    if (Inventory().IsNoLimitEnergy()) infinityTime = SecondsUntil(Now().Date().AddDays(1));
}

// --- Timed bonuses and the day -------------------------------------------------------------------------

const char* UserDataManager::BonusKey(TaskRewardType type) {
    switch (type) {
    case TaskRewardType::InfinityEnergy: return kInfinityEnergyTime;
    case TaskRewardType::InfinityRotate: return kInfinityRotateTime;
    case TaskRewardType::InfinityKey: return kInfinityKeyTime;
    case TaskRewardType::ScoreX2: return kScorex2Time;
    default: return nullptr;
    }
}

void UserDataManager::ChangeBounsTime(TaskRewardType taskRewardType, int minutes) {
    if (const char* key = BonusKey(taskRewardType)) {
        // An expired or never set bonus reads as negative, and without the floor of 0 it would eat
        // into the new time. With 90 seconds left, 30 more minutes give 1800 + 90 = 1890 seconds
        // from now.
        const int left = std::max(0, GetUntilNowTime(key));
        Times().Set(key, Now().AddSeconds(minutes * 60.0 + left));
    }
    CheckBonusStatus();
}

void UserDataManager::CheckBonusStatus() {
    isInfinityEnergy = GetUntilNowTime(kInfinityEnergyTime) > 0;
    isInfinityRotate = GetUntilNowTime(kInfinityRotateTime) > 0;
    isInfinityKey = GetUntilNowTime(kInfinityKeyTime) > 0;
    isScorex2 = GetUntilNowTime(kScorex2Time) > 0;
}

int UserDataManager::GetUntilNowTime(const std::string& key) { return SecondsUntil(Times().Get(key)); }

int UserDataManager::GetUntilNowTime(TaskRewardType taskRewardType) {
    const char* key = BonusKey(taskRewardType);
    // Kinds without a time key give -1, which reads as expired.
    return key ? GetUntilNowTime(key) : -1;
}

std::optional<std::string> UserDataManager::GetTaskRewardTime(TaskRewardType taskRewardType) {
    if (!BonusKey(taskRewardType)) return std::nullopt;
    return TimeManager::ConvertSecondsToHmsTimeString(GetUntilNowTime(taskRewardType));
}

void UserDataManager::ResetDataForDayRefresh() {
    UConsumableInventory& c = Inventory().consumable;
    c.isRefreshOnlineGold = true;
    c.getFreeVideoGoldCount = 5;
    c.noLimitEnergyVideoCount = 0;
    c.isShowInfinity = false;
    c.isShowSecoundInfinity = false;
    // Comes after the video count is cleared, so that the time shown is worked out from the new
    // day's state.
    CheckNoLimitEnergyTime();
    SetVivoPrivilege(0);
    RaiseMainUIChange();
}

// --- Frames and save points ----------------------------------------------------------------------------

void UserDataManager::Tick() {
    if (isBeginEnergyCountDown && nextTime <= Now()) {
        // The next unit counts from this frame, not from when the last one was due.
        nextTime = Now().AddSeconds(Config().RecoverEnergyTime);
        // The next time is set before this call because reaching the maximum clears it again; in
        // the other order a stopped timer would keep a time.
        OnChangeEnergyCallBack(Config().RecoverEnergy, false);
        RaiseMainUIChange();
    }
    CheckBonusStatus();
}

void UserDataManager::SavePoint() {
    // Returns before the timer is stopped too, so with NotSave set the countdown keeps running.
    if (NotSave) return;
    // Stamped before the flush so that the stored record carries it.
    Times().Set(kOfflineStart, Now());
    FlushData();
    // Only the in-memory timer stops; the full-recovery moment stays, or the time spent away would be
    // lost (or, read against an unset moment, paid out in full on return).
    StopUnitTimer();
}

void UserDataManager::Pause(bool paused) {
    if (paused) {
        SavePoint();
        Times().Set(kTempOfflineTime, Now());
        engine::Log::Info("pause");
    } else {
        // Back from the background: the unit timer is re-derived from the stored moments exactly as at a
        // fresh start, since it was stopped at the save point and its old moment may be long past.
        flag = true;
        OnCheckEnergyRecover();
    }
}

void UserDataManager::Quit() { SavePoint(); }
