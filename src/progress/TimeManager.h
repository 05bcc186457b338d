#pragma once
// The game clock: notices a new calendar day and runs the daily reset, counts the time played today,
// records when the game went to the background, and keeps a network time of its own.
#include "progress/UTimeData.h"

#include "framework/SceneSingleton.h"

#include "engine/AppStatic.h"
#include "engine/DateTime.h"

#include <string>

class TimeManager : public SceneSingleton<TimeManager> {
public:
    static constexpr const char* KeyOfflineTime = "OfflineStart";
    static constexpr const char* KeyToday = "TodayTime";

    static UTimeData& Data();
    static float OnlineTime() { return Data().onlineTime; }
    static void SetOnlineTime(float value) { Data().onlineTime = value; }
    // The day the daily state belongs to; a new player's first day is recorded on first read.
    static engine::DateTime Today();
    static void SetToday(engine::DateTime value);
    // When the game last went away; now if it never did.
    static engine::DateTime OfflineStart();
    static void SetOfflineStart(engine::DateTime value) { Data().Set(KeyOfflineTime, value); }
    // The last network time. No rule of the game reads it.
    static engine::DateTime Now() { return _now.Get(); }
    static void SetNow(engine::DateTime value) { _now = value; }

    // Today's date at midnight, from the device clock.
    static engine::DateTime GetToday();
    static std::string ConvertSecondsToHmsTimeString(int s);
    static std::string ConvertSecondsToHms(int s);
    // Whole seconds from the network time until the date-time written in `timeEndStr`; never below 0.
    static int GetLeftTime(const std::string& timeEndStr);
    static engine::DateTime GetMondayDate(engine::DateTime someDate);
    static engine::DateTime GetMondayDate() { return GetMondayDate(Now()); }
    static engine::DateTime GetSundayDate(engine::DateTime someDate);
    static engine::DateTime GetSundayDate() { return GetSundayDate(Now()); }

    // The day refresh.
    void ResetData();

protected:
    void OnStart() override;
    void Tick() override;
    void Pause(bool paused) override;
    void Quit() override;

private:
    void OnLeave();

    inline static engine::AppStatic<engine::DateTime> _today;
    inline static engine::AppStatic<engine::DateTime> _now;
    float _onlineTime = 0;
    float _dt = 0;
    float _gameTime = 0;
};
