/*
 * Reports the current date and time to a handler over and over, from the Date header of a web
 * answer where there is one and from the device clock otherwise. Loop is the driver: each pass
 * sends a request, waits over frames for the answer or the time-out, and passes the response to
 * FromResponse, which falls back to the device time on each kind of failure. The header text goes
 * through ReadDateHeader, which picks a pattern, and ParseHttpDate, which walks it with a Cursor
 * and yields UTC. The UTC offset is added only after that, so the handler gets local time.
 */
#include "framework/NetworkDate.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/WebClient.h"
#include "engine/WebRequest.h"

#include <array>
#include <memory>
#include <utility>

namespace {

// The index counts: Sunday is 0, the numbering that ParseHttpDate compares with DayOfWeek().
constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

// Reads the text front to back; every step either consumes what it expects or fails.
class Cursor {
public:
    // Keeps a view, not a copy, so the text must outlive the cursor.
    explicit Cursor(std::string_view text) : text_(text) {}

    // On a mismatch the position stays put, which lets a caller treat a literal as optional by
    // ignoring the result.
    bool Literal(std::string_view s) {
        if (text_.substr(pos_, s.size()) != s) return false;
        pos_ += s.size();
        return true;
    }
    // Exactly `n` digits.
    bool Digits(size_t n, int& out) {
        // Checked before any character is read, so a short text fails instead of being read past
        // its end. `out` and the position change only on success.
        if (pos_ + n > text_.size()) return false;
        int v = 0;
        for (size_t i = 0; i < n; ++i) {
            const char c = text_[pos_ + i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        pos_ += n;
        out = v;
        return true;
    }
    // One or two digits, as many as there are.
    bool OneOrTwoDigits(int& out) {
        if (!Digits(1, out)) return false;
        int second = 0;
        // Greedy: "0800" gives 8 and leaves "00" for the minutes, while "8:00" gives 8 and stops
        // at the colon.
        if (Digits(1, second)) out = out * 10 + second;
        return true;
    }
    // One of `names` (three letters, any letter case); its index.
    template <size_t N>
    bool Name(const std::array<std::string_view, N>& names, int& out) {
        const std::string_view here = text_.substr(pos_, 3);
        for (size_t i = 0; i < N; ++i)
            if (SameLetters(here, names[i])) {
                pos_ += 3;
                out = static_cast<int>(i);
                return true;
            }
        return false;
    }
    bool Sign(int& out) {
        if (pos_ >= text_.size() || (text_[pos_] != '+' && text_[pos_] != '-')) return false;
        out = text_[pos_++] == '-' ? -1 : 1;
        return true;
    }
    bool AtEnd() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Drops the transfer if the loop is stopped while it is on its way, so no answer arrives for a reading
// that no longer exists.
class InFlight {
public:
    explicit InFlight(engine::WebRequestId id) : id_(id) {}
    ~InFlight() { Cancel(); }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

    void Done() { id_ = 0; }
    // Id 0 means nothing is left to cancel, so a second call or the destructor after Done() does
    // nothing. The application and its web client are looked up each time because either may
    // already be gone when the loop is destroyed.
    void Cancel() {
        if (id_ != 0 && engine::Application::Exists())
            if (auto* web = engine::Application::Current().FindService<engine::WebClient>()) web->Cancel(id_);
        id_ = 0;
    }

private:
    engine::WebRequestId id_;
};

} // namespace

std::string NetworkDate::Endpoint() { return engine::Application::Current().Setting(kEndpointSetting); }

// The parameters are taken by value because the coroutine goes on using them long after the
// caller's own arguments are gone.
engine::Routine NetworkDate::Loop(NowHandler onNow, std::string endpoint, double timeoutSeconds) {
    using engine::Application;
    // Written as a negation so that NaN gets the default too, along with zero and negative values.
    if (!(timeoutSeconds > 0)) timeoutSeconds = kTimeoutSeconds;
    if (endpoint.empty()) engine::Log::Info("network time: no {} given, following the device clock", kEndpointSetting);
    for (;;) {
        engine::DateTime now;
        if (endpoint.empty()) {
            now = engine::Clock::Now();
        } else {
            // Shared with the completion handler, which holds its own reference and so never
            // writes to a slot that has gone.
            auto answer = std::make_shared<std::optional<engine::WebResponse>>();
            InFlight request(Application::Current().GetService<engine::WebClient>().Send(
                engine::WebRequest::Get(endpoint).WithTimeout(timeoutSeconds).OnComplete(
                    [answer](const engine::WebResponse& r) { *answer = r; })));
            // libcurl keeps its own time-out too; this one follows the frames, which is what a test moves.
            const double sent = Application::Current().time().unscaledTime;
            co_await engine::WaitUntil([&answer, sent, timeoutSeconds] {
                return answer->has_value() || Application::Current().time().unscaledTime - sent >= timeoutSeconds;
            });
            // Read after the wait, so a fallback is not late by the seconds spent waiting.
            const engine::DateTime device = engine::Clock::Now();
            // An answer that arrives in the same frame as the time-out still counts.
            if (answer->has_value()) {
                request.Done();
                now = FromResponse(**answer, device, Application::Current().clock().UtcOffsetSeconds());
            } else {
                request.Cancel();
                engine::Log::Warn("network time: {} did not answer within {} s", endpoint, timeoutSeconds);
                now = device;
            }
        }
        if (onNow) onNow(now);
        // The pause starts after the handler returns, so the time between two readings also
        // includes the wait for the answer.
        co_await engine::WaitRealtime(kIntervalSeconds);
    }
}

engine::DateTime NetworkDate::FromResponse(const engine::WebResponse& response, engine::DateTime deviceNow,
                                           int64_t utcOffsetSeconds) {
    if (!response.completed) {
        engine::Log::Warn("network time: no answer: {}", response.errorText);
        return deviceNow;
    }
    // An error page may come from a proxy or a portal in between, whose clock proves nothing.
    if (!response.ok()) {
        engine::Log::Warn("network time: the server answered with status {}", response.status);
        return deviceNow;
    }
    const std::string* value = response.headers.Find("Date");
    if (!value) {
        engine::Log::Warn("DATE is null");
        return deviceNow;
    }
    if (auto read = ReadDateHeader(*value, utcOffsetSeconds)) return *read;
    engine::Log::Warn("network time: cannot read the Date header \"{}\"", *value);
    return deviceNow;
}

std::optional<engine::DateTime> NetworkDate::ReadDateHeader(std::string_view value, int64_t utcOffsetSeconds) {
    std::string v(value);
    // Which exact pattern: with a numeric zone, or with the literal GMT. Neither: the plain reading.
    std::optional<bool> zoneOffset;
    if (v.find("+0") != std::string::npos) {
        // The zone pattern has no room for the letters: "10:00:00 GMT+0800" becomes "10:00:00
        // +0800".
        for (size_t at; (at = v.find("GMT")) != std::string::npos;) v.erase(at, 3);
        zoneOffset = true;
    }
    std::string upper = v;
    for (char& c : upper) c = Upper(c);
    if (upper.find("GMT") != std::string::npos) zoneOffset = false;

    // The plain reading is returned as it stands, without adding the offset.
    if (!zoneOffset) return engine::DateTime::Parse(v);
    const auto utc = ParseHttpDate(v, *zoneOffset);
    if (!utc) return std::nullopt;
    return utc->AddSeconds(static_cast<double>(utcOffsetSeconds));
}

std::optional<engine::DateTime> NetworkDate::ParseHttpDate(std::string_view value, bool zoneOffset) {
    Cursor c(value);
    int weekday = 0, day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!c.Name(kDayNames, weekday) || !c.Literal(", ") || !c.Digits(2, day) || !c.Literal(" ") ||
        !c.Name(kMonthNames, month) || !c.Literal(" ") || !c.Digits(4, year) || !c.Literal(" ") ||
        !c.Digits(2, hour) || !c.Literal(":") || !c.Digits(2, minute) || !c.Literal(":") || !c.Digits(2, second) ||
        !c.Literal(" "))
        return std::nullopt;
    // Name() gives 0 for January, while the calendar calls below count from 1.
    ++month;
    int offsetSeconds = 0;
    if (zoneOffset) {
        int sign = 1, hours = 0, minutes = 0;
        if (!c.Sign(sign) || !c.OneOrTwoDigits(hours)) return std::nullopt;
        // The result is ignored on purpose: "+08:00" and "+0800" are both accepted.
        c.Literal(":");
        if (!c.Digits(2, minutes) || hours > 14 || minutes > 59) return std::nullopt;
        offsetSeconds = sign * (hours * 3600 + minutes * 60);
    } else if (!c.Literal("GMT")) {
        return std::nullopt;
    }
    if (!c.AtEnd()) return std::nullopt;
    // The year is tested first, so DaysInMonth is never asked about year 0.
    if (year < 1 || day < 1 || day > engine::DateTime::DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Still in the zone of the text. The day name has to be compared before the shift to UTC,
    // which can cross midnight: Tuesday 01:00 +0200 is Monday 23:00 UTC.
    const engine::DateTime written = engine::DateTime::FromCivil(year, month, day, hour, minute, second);
    // A day name that contradicts the date means the text is not what it claims to be.
    if (written.DayOfWeek() != weekday) return std::nullopt;
    // Subtracted, because a zone ahead of UTC shows a later time: 10:00 +0530 has an offset of
    // 19800 seconds and gives 04:30 UTC.
    return written.AddSeconds(-static_cast<double>(offsetSeconds));
}
