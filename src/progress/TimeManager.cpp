/*
 * Compares the stored day with the device's date on start and on every tick, and runs the daily
 * reset when they differ. Played seconds go into two counters: one in the player record for the
 * day, and _onlineTime, which is reported and cleared when the game is paused or quits. The
 * calendar and formatting helpers forward to the framework's clock.
 */
#include "progress/TimeManager.h"

#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"

#include "framework/NetworkDate.h"
#include "framework/TimeManager.h"
#include "platform/TrackHelper.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WallClock.h"


UTimeData& TimeManager::Data() { return UserDataManager::GameData().time; }

engine::DateTime TimeManager::Today() {
    if (_today->ticks == 0) SetToday(GetToday());
    return _today.Get();
}

void TimeManager::SetToday(engine::DateTime value) {
    // Setting the same day again returns early, which keeps the time already played today.
    if (value == _today.Get()) return;
    Data().onlineTime = 0;
    _today = value;
    Data().Set(KeyToday, value);
}

engine::DateTime TimeManager::OfflineStart() {
    const engine::DateTime stored = Data().Get(KeyOfflineTime);
    return stored.ticks == 0 ? engine::Clock::Now() : stored;
}

engine::DateTime TimeManager::GetToday() { return engine::Clock::Now().Date(); }

std::string TimeManager::ConvertSecondsToHmsTimeString(int s) {
    return VestaFramework::TimeManager::ConvertSecondsToHmsTimeString(s);
}

std::string TimeManager::ConvertSecondsToHms(int s) { return VestaFramework::TimeManager::ConvertSecondsToHms(s); }

int TimeManager::GetLeftTime(const std::string& timeEndStr) {
    return VestaFramework::TimeManager::GetLeftTime(timeEndStr);
}

engine::DateTime TimeManager::GetMondayDate(engine::DateTime someDate) {
    return VestaFramework::TimeManager::GetMondayDate(someDate);
}

engine::DateTime TimeManager::GetSundayDate(engine::DateTime someDate) {
    return VestaFramework::TimeManager::GetSundayDate(someDate);
}

void TimeManager::ResetData() {
    // The day is moved first, so the next Tick finds the dates equal and does not reset again.
    SetToday(GetToday());
    // Cleared here too, because SetToday skips it when the day is unchanged.
    Data().onlineTime = 0;
    _dt = 0;
    UserDataManager::Instance()->ResetDataForDayRefresh();
    TaskManager::Instance()->RefreshTask();
}

void TimeManager::OnStart() {
    _gameTime = static_cast<float>(engine::Time::unscaledTime());
    // Must be loaded before Today() is called: with an unset day, Today() would store the current
    // date and a day change since the last run would go unnoticed.
    _today = Data().Get(KeyToday);
    _onlineTime = 0;
    if (Today() != GetToday()) ResetData();
    // The same reading loop as the framework's clock, with its own result.
    _now = engine::Clock::Now();
    StartRoutine(NetworkDate::Loop([](engine::DateTime now) { SetNow(now); }));
}

void TimeManager::Tick() {
    const auto dt = static_cast<float>(engine::Time::unscaledDeltaTime());
    _dt += dt;
    Data().onlineTime += dt;
    _onlineTime += dt;
    // Any difference counts, so a device clock set back to an earlier date also triggers the
    // reset.
    if (GetToday() != Today()) ResetData();
    if (_dt > 10) _dt = 0;
}

void TimeManager::OnLeave() {
    TrackHelper::OffLineGame(static_cast<int>(_onlineTime));
    // Cleared after reporting, so a pause followed by quitting does not report the same seconds
    // twice.
    _onlineTime = 0;
    SetOfflineStart(engine::Clock::Now());
}

void TimeManager::Pause(bool paused) {
    if (paused) OnLeave();
    else _gameTime = static_cast<float>(engine::Time::unscaledTime());
}

void TimeManager::Quit() { OnLeave(); }

