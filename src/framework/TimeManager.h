#pragma once
// The framework's network clock: a date and time that follows a public web server's clock rather than
// the phone's, so that moving the phone's clock cannot move time-based rewards. It reads the server once
// a second (NetworkDate) and follows the device whenever the server cannot be read. Also the small date
// helpers and the time-text formats of the game.
//
// It lives in VestaFramework because the game has a TimeManager of its own (the game clock).
#include "framework/SceneSingleton.h"

#include "engine/AppStatic.h"
#include "engine/DateTime.h"

#include <string>
#include <string_view>

namespace VestaFramework {

class TimeManager : public SceneSingleton<TimeManager> {
public:
    // Before the first scene: make the clock and start it from the device's time.
    static void Initialize();
    void Init() override;

    // The last network reading (the device's time until the first one).
    static engine::DateTime Now() { return now_.Get(); }
    static void SetNow(engine::DateTime value) { now_ = value; }
    static engine::DateTime Today() { return Now().Date(); }

    // The device's current date at midnight; not the network's.
    static engine::DateTime GetToday();
    // The Monday of `someDate`'s week (weeks run Monday to Sunday), same time of day.
    static engine::DateTime GetMondayDate(engine::DateTime someDate);
    static engine::DateTime GetMondayDate() { return GetMondayDate(Now()); }
    // The Sunday that ends `someDate`'s week, same time of day.
    static engine::DateTime GetSundayDate(engine::DateTime someDate);
    static engine::DateTime GetSundayDate() { return GetSundayDate(Now()); }
    // Whole seconds from Now to the moment written in `timeEndStr` ("YYYY-MM-DD HH:MM:SS"; empty means
    // Now), never below 0. A text that is not a moment counts as no time left.
    static int GetLeftTime(std::string_view timeEndStr);
    // "mm:ss" below an hour, else "hh:mm:ss".
    static std::string ConvertSecondsToHmsTimeString(int s);
    // Always "hh:mm:ss"; the hours take more digits past 99.
    static std::string ConvertSecondsToHms(int s);

protected:
    void OnStart() override;

private:
    inline static engine::AppStatic<engine::DateTime> now_;
};

} // namespace VestaFramework
