#pragma once
// The network clock's reading loop: once a second of real time, GET the time endpoint and turn the
// answer's "Date" header into a local "now". Both clocks of the game (the framework's and the game's own)
// run this same loop, each handing the result to its own `Now`.
//
//     StartRoutine(NetworkDate::Loop([](engine::DateTime now) { SetNow(now); }));
//
// Whatever goes wrong (no endpoint, no answer within the time-out, an error status, no header, a header
// we cannot read) gives the device's local time for that reading, so the clock simply follows the device
// until the server answers again. The loop never stops by itself; stopping the routine (or destroying its
// owner) drops a request still on its way.
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "engine/WebResponse.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class NetworkDate {
public:
    // The run setting that names the endpoint, e.g. --set timeEndpoint=https://www.example.com/
    static constexpr const char* kEndpointSetting = "timeEndpoint";
    static constexpr double kTimeoutSeconds = 10.0;
    static constexpr double kIntervalSeconds = 1.0;

    using NowHandler = std::function<void(engine::DateTime)>;

    // The endpoint of this run; empty when the setting is not given.
    static std::string Endpoint();

    // The reading loop, for a component to start with StartRoutine. `onNow` hears the result of every
    // reading, good or fallback. With an empty `endpoint` no request is ever made and every reading is the
    // device's time. The time-out counts real seconds as the frames measure them, so a test stepping a
    // simulated clock sees it run out without waiting.
    static engine::Routine Loop(NowHandler onNow, std::string endpoint = Endpoint(),
                                double timeoutSeconds = kTimeoutSeconds);

    // The local "now" one finished request gives: the header's moment, else `deviceNow`. Logs why when it
    // falls back.
    static engine::DateTime FromResponse(const engine::WebResponse& response, engine::DateTime deviceNow,
                                         int64_t utcOffsetSeconds);

    // A "Date" header value as local time (UTC plus `utcOffsetSeconds` for the two HTTP patterns; the
    // plain "YYYY-MM-DD HH:MM:SS" reading is taken as local already); nothing when it cannot be read.
    static std::optional<engine::DateTime> ReadDateHeader(std::string_view value, int64_t utcOffsetSeconds);

    // "ddd, dd MMM yyyy HH:mm:ss" followed by " GMT" or, with `zoneOffset`, by " +hhmm" / " +hh:mm", read
    // exactly (English names, any letter case) and returned as UTC. The day name must match the date.
    static std::optional<engine::DateTime> ParseHttpDate(std::string_view value, bool zoneOffset);
};
