/*
 * Tests the network clock from the text of a Date header up to the times shown to the player.
 * NetworkDate::ReadDateHeader is checked on its own, then NetworkDate::Loop runs inside a
 * component against a local HTTP server on another thread, with frames stepped by the test. The
 * loop hands on the server's time when it can read one and the device's time otherwise, then asks
 * again after a second of unscaled time. TimeManager is tested last, as the user of that loop and
 * as the source of date and countdown helpers.
 */
#include "fixtures/AppFixture.h"

#include "framework/NetworkDate.h"
#include "framework/TimeManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/WebClient.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using engine::DateTime;
using VestaFramework::TimeManager;
using namespace std::chrono_literals;

namespace {

// Offsets are in seconds east of UTC, here 28800. The header tests add this to a GMT time, so
// 08:49:37 becomes 16:49:37.
constexpr int64_t kUtc8 = 8 * 3600;

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::FromCivil(y, mo, d, h, mi, s); }

// ---------------------------------------------------------------------------------------------------------
// Reading a "Date" header.

struct HeaderCase {
    const char* name;
    const char* value;
    int64_t utcOffset;
    std::optional<DateTime> expected; // nothing: unreadable
};

// GoogleTest finds this function by its name and argument type, and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class DateHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DateHeaderTest, ReadsAsLocalTimeOrNotAtAll) {
    const HeaderCase& c = GetParam();
    // The offset converts a moment with a known zone into local time. With "+08:00" and an offset
    // of 0, 16:49:37 first goes back eight hours and is expected as 08:49:37. Text without a zone
    // is not shifted.
    const auto read = NetworkDate::ReadDateHeader(c.value, c.utcOffset);
    if (!c.expected) {
        // The message is evaluated only when the check fails, which is when the optional holds a
        // value, so it is never dereferenced while empty.
        EXPECT_FALSE(read.has_value()) << c.value << " read as " << read->ToIsoString();
        return;
    }
    ASSERT_TRUE(read.has_value()) << c.value;
    // Comparing the ISO texts makes a failure show two readable times.
    EXPECT_EQ(read->ToIsoString(), c.expected->ToIsoString()) << c.value;
}

// The table covers zones, changes of day and year, impossible dates and unsupported forms. A
// carried example: 20:00 GMT on 31 December 1994 plus eight hours is 04:00 on 1 January 1995. At
// the upper end, 23:00 on the last day of 9999 plus eight hours does not wrap or fail but stops at
// 23:59:59.
INSTANTIATE_TEST_SUITE_P(
    Headers, DateHeaderTest,
    ::testing::Values(
        HeaderCase{"GmtInUtc8GivesTheAfternoon", "Sun, 06 Nov 1994 08:49:37 GMT", kUtc8, At(1994, 11, 6, 16, 49, 37)},
        HeaderCase{"GmtInUtc", "Sun, 06 Nov 1994 08:49:37 GMT", 0, At(1994, 11, 6, 8, 49, 37)},
        HeaderCase{"NumericZoneZero", "Sun, 06 Nov 1994 08:49:37 +0000", kUtc8, At(1994, 11, 6, 16, 49, 37)},
        HeaderCase{"GmtFollowedByNumericZone", "Sun, 06 Nov 1994 08:49:37 GMT+0000", kUtc8,
                   At(1994, 11, 6, 16, 49, 37)},
        HeaderCase{"NumericZoneWithColonIsApplied", "Sun, 06 Nov 1994 16:49:37 +08:00", 0, At(1994, 11, 6, 8, 49, 37)},
        HeaderCase{"NamesInAnyLetterCase", "SUN, 06 nov 1994 08:49:37 GMT", kUtc8, At(1994, 11, 6, 16, 49, 37)},
        HeaderCase{"WestOfGreenwichGoesBackADay", "Sun, 06 Nov 1994 02:00:00 GMT", -5 * 3600, At(1994, 11, 5, 21, 0, 0)},
        HeaderCase{"EastOfGreenwichGoesIntoTheNewYear", "Sat, 31 Dec 1994 20:00:00 GMT", kUtc8, At(1995, 1, 1, 4, 0, 0)},
        HeaderCase{"LeapDay", "Thu, 29 Feb 1996 12:00:00 GMT", 0, At(1996, 2, 29, 12, 0, 0)},
        // Without a zone the plain reading is taken as local time already.
        HeaderCase{"PlainReadingIsLocal", "1994-11-06 08:49:37", kUtc8, At(1994, 11, 6, 8, 49, 37)},
        HeaderCase{"PlainReadingOfAnImpossibleDay", "2024-02-30 08:00:00", kUtc8, std::nullopt},
        HeaderCase{"PlainReadingWithTrailingText", "1994-11-06 08:49:37 later", kUtc8, std::nullopt},
        // The last moment of the year 9999 is as far as a moment goes.
        HeaderCase{"PastTheLastYearStopsAtItsEnd", "Fri, 31 Dec 9999 23:00:00 GMT", kUtc8,
                   At(9999, 12, 31, 23, 59, 59)},
        HeaderCase{"DayNameContradictsTheDate", "Mon, 06 Nov 1994 08:49:37 GMT", kUtc8, std::nullopt},
        HeaderCase{"OneDigitDay", "Sun, 6 Nov 1994 08:49:37 GMT", kUtc8, std::nullopt},
        HeaderCase{"NoSuchDay", "Thu, 31 Feb 1994 08:49:37 GMT", kUtc8, std::nullopt},
        HeaderCase{"NotALeapYear", "Mon, 29 Feb 1993 08:49:37 GMT", kUtc8, std::nullopt},
        HeaderCase{"HourOutOfRange", "Sun, 06 Nov 1994 24:49:37 GMT", kUtc8, std::nullopt},
        HeaderCase{"UnknownMonth", "Sun, 06 Nvb 1994 08:49:37 GMT", kUtc8, std::nullopt},
        HeaderCase{"TrailingText", "Sun, 06 Nov 1994 08:49:37 GMT (UTC)", kUtc8, std::nullopt},
        HeaderCase{"ZoneWithoutMinutes", "Sun, 06 Nov 1994 08:49:37 +0", kUtc8, std::nullopt},
        HeaderCase{"ObsoleteRfc850Form", "Sunday, 06-Nov-94 08:49:37 GMT", kUtc8, std::nullopt},
        HeaderCase{"AsctimeForm", "Sun Nov  6 08:49:37 1994", kUtc8, std::nullopt},
        // Only zones written "+0..." choose the numeric pattern; anything else falls to the plain reading.
        HeaderCase{"NegativeNumericZone", "Sun, 06 Nov 1994 03:49:37 -0500", kUtc8, std::nullopt},
        HeaderCase{"Words", "yesterday", kUtc8, std::nullopt},
        HeaderCase{"Empty", "", kUtc8, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------------------------------------
// The reading loop against a local server.

// Bound but not listening: every connection is refused.
class RefusingPort {
public:
    // The address is zeroed, so port 0 is requested and the system picks a free one, which
    // getsockname then reports. Keeping the socket bound stops another program from taking that
    // port during the test.
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // On failure port_ stays 0, and the test that uses this class asserts a port above 0
        // before going on.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The object owns its descriptor, and a copy would close the same one a second time.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Runs the loop and notes each reading with the device time of the frame it arrived in.
class ClockReader : public engine::Component {
public:
    struct Reading {
        DateTime now;
        DateTime device;
    };
    std::vector<Reading> readings;

    // The loop runs as a routine of this component, so destroying its object also ends the loop.
    // The callback captures this and depends on that tie.
    void Begin(std::string endpoint, double timeout = NetworkDate::kTimeoutSeconds) {
        // The device's time is taken inside the callback, in the same frame as the reading. A
        // fallback to the device can therefore be checked for exact equality instead of a
        // tolerance.
        StartRoutine(NetworkDate::Loop(
            [this](DateTime now) { readings.push_back({now, engine::Clock::Now()}); }, std::move(endpoint), timeout));
    }
};

constexpr const char* kServerDate = "Sun, 06 Nov 1994 08:49:37 GMT";
// The same moment as the header above, moved to UTC+8. It lies decades before the test device's
// date in 2026, so the two sources cannot be confused.
const DateTime kServerLocal = At(1994, 11, 6, 16, 49, 37);

class NetworkClockTest : public AppFixture {
protected:
    // The order matters: the routes exist before the server listens, and the port is bound before
    // the thread starts, so Url() has a valid port as soon as a test begins.
    void SetUp() override {
        AppFixture::SetUp();
        app->clock().SetUtcOffsetSeconds(kUtc8);
        engine::LogCapture::Clear();
        AddRoutes();
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        serverThread_ = std::thread([this] { server_.listen_after_bind(); });
        // Gives the thread up to 5000 sleeps of a millisecond to begin serving. Without the wait,
        // an early request could arrive before the server is ready.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(server_.is_running());
    }
    // Waiting /hang handlers are released first, since joining the server thread could otherwise
    // last until their 30 s limit. The application goes before the server, so its client is shut
    // down while the server still exists.
    void TearDown() override {
        Release();
        AppFixture::TearDown();
        server_.stop();
        // If SetUp failed before creating the thread there is nothing to join, and joining such a
        // thread would throw.
        if (serverThread_.joinable()) serverThread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Settings are fixed when the application starts, so a test that needs one starts a new one.
    void StartWithSettings(std::map<std::string, std::string> settings) {
        auto o = DefaultOptions();
        o.settings = std::move(settings);
        StartApp(o);
        // The offset set in SetUp belonged to the application that was just replaced, so it has to
        // be set again.
        app->clock().SetUtcOffsetSeconds(kUtc8);
    }

    ClockReader* NewReader() { return engine::GameObject::Create("reader")->AddComponent<ClockReader>(); }

    // Frames with a breath of real time for the server; bounded by frames, so a slow machine is only slower.
    bool RunUntil(const std::function<bool()>& done, double dt = kFrame, int maxFrames = 4000) {
        // The condition is tested before each frame, so a condition that already holds costs no
        // frame. The final test after the loop covers the effect of the last frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame(dt);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    int Hits(const std::string& path) {
        // Server threads append to the list while the test counts, so both sides take the same
        // mutex.
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& p : hits_) n += p == path;
        return n;
    }
    void Release() {
        {
            // The flag changes under the mutex that the waiting handler uses. Without it, a
            // handler that had just found the flag false could miss the notification and sleep on.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
    }

    // Set by the test thread and read by a server thread, hence atomic.
    std::atomic<bool> answerWell{false};

private:
    void Note(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        hits_.push_back(req.path);
    }
    void AddRoutes() {
        // Builds a handler that answers with the given Date text. Only the pointer is captured, so
        // the text must outlive the server; the values passed here are literals or constants.
        const auto withDate = [this](const char* value) {
            return [this, value](const httplib::Request& req, httplib::Response& res) {
                Note(req);
                res.set_header("Date", value);
                res.set_content("ok", "text/plain");
            };
        };
        server_.Get("/good", withDate(kServerDate));
        server_.Get("/plus", withDate("Sun, 06 Nov 1994 08:49:37 +0000"));
        // The seconds are missing, so the header looks nearly right but cannot be read.
        server_.Get("/malformed", withDate("Sun, 06 Nov 1994 08:49 GMT"));
        server_.Get("/words", withDate("tomorrow, probably"));
        server_.Get("/empty", withDate(""));
        server_.Get("/missing", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_content("ok", "text/plain");
        });
        // Sends a perfectly readable date along with status 500, so a fallback to the device's
        // time can only come from the status.
        server_.Get("/error", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.status = 500;
            res.set_header("Date", kServerDate);
        });
        server_.Get("/recovering", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            // Until the flag is set, the answer succeeds but carries no date, just like /missing.
            if (answerWell) res.set_header("Date", kServerDate);
            res.set_content("ok", "text/plain");
        });
        server_.Get("/hang", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            std::unique_lock lock(mutex_);
            // The wait gives up the mutex while sleeping, so Hits() and other handlers can go on.
            // The 30 s limit keeps the thread from waiting forever if nobody releases it.
            cv_.wait_for(lock, 30s, [this] { return released_; });
            res.set_header("Date", kServerDate);
        });
    }

    httplib::Server server_;
    std::thread serverThread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    std::vector<std::string> hits_;
};

struct AnswerCase {
    const char* name;
    const char* path; // empty: a port that refuses the connection
    bool serverTime;  // false: the device's time
    // Part of a message expected in the log; an empty text means that the log is not checked.
    const char* logged;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class NetworkClockAnswerTest : public NetworkClockTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(NetworkClockAnswerTest, EachReadingIsTheServersTimeOrTheDevicesAndTheLoopGoesOn) {
    const AnswerCase& c = GetParam();
    RefusingPort refusing;
    ASSERT_GT(refusing.port(), 0);
    // An empty path selects the refusing port, so that case goes through the same loop with no
    // server behind it.
    const std::string url = *c.path ? Url(c.path) : "http://127.0.0.1:" + std::to_string(refusing.port()) + "/";

    ClockReader* reader = NewReader();
    reader->Begin(url);
    // Two readings prove the loop survives whatever the first one met.
    ASSERT_TRUE(RunUntil([&] { return reader->readings.size() >= 2; }));
    // Readings after the first are held to the same rule, so a loop that failed differently on its
    // second request would be noticed.
    for (const auto& r : reader->readings) {
        if (c.serverTime) {
            EXPECT_EQ(r.now.ToIsoString(), kServerLocal.ToIsoString());
        } else {
            EXPECT_EQ(r.now, r.device) << r.now.ToIsoString() << " vs device " << r.device.ToIsoString();
        }
    }
    if (*c.logged) {
        EXPECT_TRUE(engine::LogCapture::Contains(c.logged)) << c.logged;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NetworkClockAnswerTest,
    ::testing::Values(AnswerCase{"GmtHeader", "/good", true, ""},
                      AnswerCase{"NumericZoneHeader", "/plus", true, ""},
                      AnswerCase{"NoHeader", "/missing", false, "DATE is null"},
                      AnswerCase{"MalformedHeader", "/malformed", false, "cannot read the Date header"},
                      AnswerCase{"HeaderOfWords", "/words", false, "cannot read the Date header"},
                      AnswerCase{"EmptyHeader", "/empty", false, ""},
                      AnswerCase{"ErrorStatus", "/error", false, "status 500"},
                      AnswerCase{"ConnectionRefused", "", false, "no answer"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NetworkClockTest, AServerThatNeverAnswersTimesOutAfterTenSecondsAndIsAskedAgain) {
    ClockReader* reader = NewReader();
    reader->Begin(Url("/hang"));
    // Waits until the server has the request before the frames become long, so the measured time
    // starts with a request that is really pending.
    ASSERT_TRUE(RunUntil([&] { return Hits("/hang") == 1; }));
    // Half-second frames: the time-out follows the frames, not the wall.
    const double sent = app->time().unscaledTime;
    // Frames of 0.5 s bring the elapsed time to 9.5 s, the first step at or above 9.4, which is
    // still short of the ten-second limit. An early reading would also end this loop, and the next
    // check reports it.
    ASSERT_TRUE(RunUntil([&] { return !reader->readings.empty() || app->time().unscaledTime - sent >= 9.4; }, 0.5));
    EXPECT_TRUE(reader->readings.empty()) << "a reading came before the time-out";
    // The time-out is due within the next frame or so; ten frames of 0.5 s leave room without
    // letting a loop that never times out run on.
    ASSERT_TRUE(RunUntil([&] { return !reader->readings.empty(); }, 0.5, 10));
    EXPECT_GE(app->time().unscaledTime - sent, NetworkDate::kTimeoutSeconds - 1e-9);
    EXPECT_EQ(reader->readings[0].now, reader->readings[0].device);
    EXPECT_TRUE(engine::LogCapture::Contains("did not answer within 10 s"));
    // The abandoned request is dropped, and a second of real time later the next one goes out.
    EXPECT_EQ(app->GetService<engine::WebClient>().pendingCount(), 0u);
    // The count reaches 2 only if the loop waited out its pause and sent a new request after the
    // failure.
    ASSERT_TRUE(RunUntil([&] { return Hits("/hang") == 2; }, 0.25, 400));
}

TEST_F(NetworkClockTest, TheClockFollowsTheDeviceWhileTheServerFailsAndTheServerOnceItAnswers) {
    ClockReader* reader = NewReader();
    reader->Begin(Url("/recovering"));
    ASSERT_TRUE(RunUntil([&] { return reader->readings.size() >= 2; }));
    EXPECT_EQ(reader->readings.back().now, reader->readings.back().device);
    answerWell = true;
    // Two more readings are awaited, because a request answered without a date just before the
    // switch may still deliver the device's time as the next one.
    const size_t before = reader->readings.size();
    ASSERT_TRUE(RunUntil([&] { return reader->readings.size() >= before + 2; }));
    EXPECT_EQ(reader->readings.back().now.ToIsoString(), kServerLocal.ToIsoString());
}

TEST_F(NetworkClockTest, ReadsOncePerSecondOfRealTimeEvenWhileTheGameIsFrozen) {
    // Stops scaled time altogether, so the loop's one-second pause can end only if it is measured
    // in unscaled time.
    app->SetTimeScale(0);
    ClockReader* reader = NewReader();
    reader->Begin(Url("/good"));
    ASSERT_TRUE(RunUntil([&] { return reader->readings.size() == 1; }));
    const int hitsAfterFirst = Hits("/good");
    // 0.9 s of frames: no new request yet; a little more and there is one.
    Frames(9, 0.1);
    // Nine frames of 0.1 s stay below the one-second pause, so the count must not have moved.
    EXPECT_EQ(Hits("/good"), hitsAfterFirst);
    ASSERT_TRUE(RunUntil([&] { return reader->readings.size() == 2; }, 0.1, 400));
}

TEST_F(NetworkClockTest, StoppingTheLoopMidRequestDropsTheRequest) {
    ClockReader* reader = NewReader();
    reader->Begin(Url("/hang"));
    ASSERT_TRUE(RunUntil([&] { return Hits("/hang") == 1; }));
    auto& web = app->GetService<engine::WebClient>();
    EXPECT_EQ(web.pendingCount(), 1u);
    // Removes the component in the middle of its request, which ends the loop's routine. The frame
    // after it gives the web client a chance to let go of the request.
    engine::DestroyImmediate(&reader->gameObject());
    Frame();
    EXPECT_EQ(web.pendingCount(), 0u);
    // These frames span 15 s, more than the ten-second time-out plus the one-second pause, so a
    // loop that had survived would have had time to ask again.
    Frames(30, 0.5);
    EXPECT_EQ(Hits("/hang"), 1);
}

TEST_F(NetworkClockTest, WithoutAnEndpointNoRequestIsMadeAndTheClockIsTheDevices) {
    TimeManager::Initialize();
    // A date far from the device's is put in on purpose. If the loop did not replace it, the
    // difference measured below would be decades instead of about a second.
    TimeManager::SetNow(At(1994, 1, 1));
    Frames(200, 0.05); // 10 s
    EXPECT_EQ(app->FindService<engine::WebClient>(), nullptr) << "a web client was made, so a request went out";
    // The last reading is at most a second and a frame old, and it is the device's time.
    EXPECT_LE(engine::Clock::Now().SecondsSince(TimeManager::Now()), 1.05);
    EXPECT_GE(engine::Clock::Now().SecondsSince(TimeManager::Now()), 0.0);
}

TEST_F(NetworkClockTest, TheFrameworkClockReadsTheEndpointSetting) {
    StartWithSettings({{NetworkDate::kEndpointSetting, Url("/good")}});
    TimeManager::Initialize();
    EXPECT_EQ(TimeManager::Now(), engine::Clock::Now()) << "Init starts from the device's time";
    // Waits for the exact server time to appear, which proves that the endpoint was taken from the
    // settings.
    ASSERT_TRUE(RunUntil([] { return TimeManager::Now() == kServerLocal; }));
    // Today drops the time of day from the network time, so 16:49:37 on 6 November becomes
    // midnight of that day.
    EXPECT_EQ(TimeManager::Today(), At(1994, 11, 6));
    // GetToday is the device's date, whatever the server says.
    EXPECT_EQ(TimeManager::GetToday(), At(2026, 12, 23));
}

// ---------------------------------------------------------------------------------------------------------
// Date helpers and time texts.

class TimeHelpersTest : public AppFixture {};

TEST_F(TimeHelpersTest, MondayAndSundayOfEachWeekdayKeepTheTimeOfDay) {
    // Monday 21 to Sunday 27 December 2026, then a week that spans the new year.
    struct Week {
        DateTime monday, sunday;
    };
    for (const Week w : {Week{At(2026, 12, 21, 13, 45, 10), At(2026, 12, 27, 13, 45, 10)},
                         Week{At(2025, 12, 29, 23, 59, 59), At(2026, 1, 4, 23, 59, 59)}}) {
        // Runs from Monday to Sunday. The last pass is the telling one: Sunday belongs to the week
        // that began six days earlier, not to the one starting the next day. In the second week
        // the days from 1 January must still lead back to 29 December.
        for (int i = 0; i < 7; ++i) {
            const DateTime day = w.monday.AddDays(i);
            SCOPED_TRACE(day.ToIsoString());
            EXPECT_EQ(TimeManager::GetMondayDate(day).ToIsoString(), w.monday.ToIsoString());
            EXPECT_EQ(TimeManager::GetSundayDate(day).ToIsoString(), w.sunday.ToIsoString());
        }
    }
    // Without an argument: the week of Now.
    TimeManager::SetNow(At(2026, 12, 27, 8, 0, 0));
    EXPECT_EQ(TimeManager::GetMondayDate(), At(2026, 12, 21, 8, 0, 0));
    EXPECT_EQ(TimeManager::GetSundayDate(), At(2026, 12, 27, 8, 0, 0));
}

// The short form leaves out the hours while they are zero, and the full form always shows them.
// Hours are not folded into days: 3725 is 01:02:05, and INT_MAX, 2147483647, is 596523 hours with
// 847 seconds left, which is 14:07.
TEST_F(TimeHelpersTest, TimeTexts) {
    struct Case {
        int seconds;
        const char* short_;
        const char* full;
    };
    for (const Case c : {Case{0, "00:00", "00:00:00"}, Case{59, "00:59", "00:00:59"}, Case{60, "01:00", "00:01:00"},
                         Case{3599, "59:59", "00:59:59"}, Case{3600, "01:00:00", "01:00:00"},
                         Case{3725, "01:02:05", "01:02:05"}, Case{86399, "23:59:59", "23:59:59"},
                         Case{99 * 3600 + 59 * 60 + 59, "99:59:59", "99:59:59"},
                         Case{100 * 3600 + 61, "100:01:01", "100:01:01"},
                         Case{INT_MAX, "596523:14:07", "596523:14:07"},
                         // A countdown that has run past its end shows zeros.
                         Case{-5, "00:00", "00:00:00"}, Case{-3600, "00:00", "00:00:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeManager::ConvertSecondsToHmsTimeString(c.seconds), c.short_);
        EXPECT_EQ(TimeManager::ConvertSecondsToHms(c.seconds), c.full);
    }
}

TEST_F(TimeHelpersTest, LeftTimeIsWholeSecondsFromNowAndNeverNegative) {
    // The half second shows the rounding. From 10:00:00.5 to 10:01:30 there are 89.5 s, given as
    // 89, and to 10:00:01 there is half a second, given as 0.
    TimeManager::SetNow(At(2026, 12, 23, 10, 0, 0).AddSeconds(0.5));
    struct Case {
        const char* end;
        int expected;
    };
    // Past times, empty text and impossible dates give 0. The last moment of 9999 is more seconds
    // away than an int can hold, so the result stops at INT_MAX.
    for (const Case c : {Case{"2026-12-23 10:01:30", 89}, Case{"2026-12-23T10:00:10", 9},
                         Case{"2026-12-24 10:00:00", 86399}, Case{"2026-12-23 10:00:01", 0},
                         Case{"2026-12-23 10:00:00", 0}, Case{"2026-12-22 10:00:00", 0}, Case{"", 0},
                         Case{"next week", 0}, Case{"2026-13-01 00:00:00", 0}, Case{"2027-02-30 00:00:00", 0},
                         Case{"9999-12-31 23:59:59", INT_MAX}}) {
        SCOPED_TRACE(c.end);
        EXPECT_EQ(TimeManager::GetLeftTime(c.end), c.expected);
    }
    // It counts from the network time, not from the device's.
    TimeManager::SetNow(At(2026, 12, 23, 9, 0, 0));
    EXPECT_EQ(TimeManager::GetLeftTime("2026-12-23 10:00:00"), 3600);
}

} // namespace
