/*
 * Drives WebClient against servers inside the test process: an httplib server for proper answers,
 * a socket that refuses connections and one that answers junk. A test sends a request whose
 * handler writes into an Outcome, then steps frames on the main thread until a call shows there,
 * because transfers move while frames run. The server's handlers run on httplib's threads, so what
 * they record and what they wait on sits behind two mutexes, reached through small helpers.
 * Teardown has a fixed order: release held answers, end the app, stop the server, join its thread.
 * The last test checks how the libcurl shared library is opened.
 */
#include "fixtures/AppFixture.h"

#include "engine/CurlLibrary.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WebClient.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A TCP socket on 127.0.0.1 with a port the OS picked. Bound but not listening, it refuses every
// connection, which is a far surer "nothing there" than guessing a free port.
class LoopbackSocket {
public:
    LoopbackSocket() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        // An early return leaves port_ at 0, the value callers test for to learn that setup
        // failed. The descriptor may still be open then; the destructor closes it.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~LoopbackSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int fd() const { return fd_; }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Answers every connection with bytes that are not HTTP, then hangs up.
class GarbageServer {
public:
    // The thread starts in the constructor's body, once the members are set up. With no usable
    // socket no thread is started, which is why the destructor asks joinable() first.
    GarbageServer() {
        if (socket_.port() == 0 || ::listen(socket_.fd(), 8) != 0) return;
        thread_ = std::thread([this] { Serve(); });
    }
    // Raises the flag and waits for Serve to see it, about 20 ms at most when idle. Joining in the
    // body keeps socket_ open until the thread has finished with it.
    ~GarbageServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return socket_.port(); }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{socket_.fd(), POLLIN, 0};
            // Waits 20 ms at a time instead of blocking in accept, which would leave the loop
            // unable to notice stop_ and the destructor stuck in join. A time-out and an error
            // both just go round again.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(socket_.fd(), nullptr, nullptr);
            if (c < 0) continue;
            pollfd q{c, POLLIN, 0};
            char buffer[4096];
            // Takes in the request before answering: closing a TCP socket with unread bytes can
            // send a reset, and the client might then see a broken connection in place of the
            // junk. The 2 s limit keeps a silent client from holding the thread.
            if (::poll(&q, 1, 2000) > 0) (void)::read(c, buffer, sizeof buffer);
            // The text holds a zero byte, so its length comes from sizeof, less one for the
            // terminator; strlen would give 3.
            static constexpr char kJunk[] = "\x16\x03\x01\x00\xa5 this is not an answer\r\n\r\n";
            (void)::write(c, kJunk, sizeof kJunk - 1);
            ::close(c);
        }
    }

    LoopbackSocket socket_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// What a handler saw, and where it ran.
struct Outcome {
    int calls = 0;
    std::optional<WebResponse> response;
    // Both flags start true and stay false once one call breaks the rule. With no calls they are
    // still true, so they mean something only beside the count.
    bool alwaysInFrame = true;
    bool alwaysOnMainThread = true;
};

// Joins the app under test, the HTTP server and the thread it listens on. SetUp registers the
// routes before that thread starts, so the route table is complete before a second thread reads
// it.
class WebClientTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        mainThread_ = std::this_thread::get_id();
        // Registered before the client exists, so these bracket its poll: the flag is up exactly while a
        // frame runs.
        app->AddFrameHook(FramePhase::FrameStart, [this] { inFrame_ = true; });
        app->AddFrameHook(FramePhase::Render, [this] { inFrame_ = false; });
        LogCapture::Clear();
        AddRoutes();
        StartServer();
    }
    void TearDown() override {
        // Comes first: a /slow handler may still be waiting, and stopping the server has to wait
        // for it, up to 20 s.
        ReleaseSlowAnswers();
        AppFixture::TearDown();
        server_.stop();
        // The thread must be joined before its std::thread is destroyed, or the process
        // terminates. It is not joinable if StartServer gave up before starting it.
        if (serverThread_.joinable()) serverThread_.join();
    }

    WebClient& web() { return app->GetService<WebClient>(); }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Builds a handler that writes to o by reference, so the Outcome has to outlive the request.
    // The two flags are and-ed with their old value, which keeps a single bad call visible however
    // many good ones follow.
    std::function<void(const WebResponse&)> Into(Outcome& o) {
        return [this, &o](const WebResponse& r) {
            ++o.calls;
            o.response = r;
            o.alwaysInFrame = o.alwaysInFrame && inFrame_;
            o.alwaysOnMainThread = o.alwaysOnMainThread && std::this_thread::get_id() == mainThread_;
        };
    }
    // Puts the recording handler in place of whatever onComplete held, so tests with a handler of
    // their own call web().Send directly.
    WebRequestId Send(WebRequest r, Outcome& o) {
        r.onComplete = Into(o);
        return web().Send(std::move(r));
    }

    // Steps frames, with a breath of real time between them for the server, until `done` holds. Bounded
    // by frames rather than by a clock, so a slow machine only makes it slower.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        // The condition is asked before each frame, so one that already holds costs no frame; the
        // check after the loop covers what the last frame brought. With the 1 ms sleeps, 4000
        // frames take at least 4 s.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    bool RunUntilCalled(const Outcome& o) {
        return RunUntil([&o] { return o.calls > 0; });
    }

    static void ExpectCalledOnceInFrame(const Outcome& o) {
        EXPECT_EQ(o.calls, 1);
        EXPECT_TRUE(o.alwaysInFrame) << "a handler ran outside a frame";
        EXPECT_TRUE(o.alwaysOnMainThread) << "a handler ran on another thread";
    }

    // Needed where a test uses /slow again after a release, because slowReleased_ stays true until
    // it is reset here.
    void HoldSlowAnswers() {
        std::lock_guard lock(slowMutex_);
        slowReleased_ = false;
    }
    void ReleaseSlowAnswers() {
        {
            std::lock_guard lock(slowMutex_);
            slowReleased_ = true;
        }
        slowCv_.notify_all();
    }

    // What the server last received, copied out under its lock.
    struct Received {
        std::string method, path, body, contentType, token, userAgent;
    };
    Received LastReceived() {
        std::lock_guard lock(receivedMutex_);
        return received_;
    }
    // Compares the path without its query string. The list is not cleared during a test, so counts
    // add up: a second /slow request makes this 2.
    int HitsOf(const std::string& path) {
        std::lock_guard lock(receivedMutex_);
        return static_cast<int>(std::count(hits_.begin(), hits_.end(), path));
    }

    // The explicit length of 10 counts the zero bytes at both ends. Built from the bare literal,
    // the string would stop at the first byte and be empty.
    static inline const std::string kBinary = std::string("\0\x01\xff\xfe ends\0", 10);

private:
    void Note(const httplib::Request& req) {
        std::lock_guard lock(receivedMutex_);
        // The values go in by position, in the order Received declares them. They are all strings,
        // so swapping two would still compile. An absent header is stored as an empty string.
        received_ = {req.method, req.path, req.body, req.get_header_value("Content-Type"),
                     req.get_header_value("X-Token"), req.get_header_value("User-Agent")};
        hits_.push_back(req.path);
    }

    void AddRoutes() {
        server_.Get("/time", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_header("Date", "Wed, 23 Dec 2026 10:00:00 GMT");
            res.set_header("X-Repeat", "first");
            // Adds a second line with the same name, as httplib keeps repeated headers; the test
            // on /time expects the client to report this later one.
            res.set_header("X-Repeat", "second");
            res.set_content("tick", "text/plain");
        });
        server_.Get("/binary", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_content(kBinary, "application/octet-stream");
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_content("got:" + req.body, "application/octet-stream");
        });
        server_.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.status = std::stoi(req.matches[1]);
            res.set_content("server says no", "text/plain");
        });
        server_.Get("/moved", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_header("X-Hop", "first");
            res.set_redirect("/landing");
        });
        server_.Get("/landing", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_content("landed", "text/plain");
        });
        // libcurl's own default would follow this one (ftp is among its usual redirect protocols).
        server_.Get("/to-ftp", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_redirect("ftp://127.0.0.1:" + req.get_param_value("port") + "/file");
        });
        server_.Get("/big", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        const auto slow = [this](const httplib::Request& req, httplib::Response& res) {
            // Noted before the wait, so a test can see through HitsOf that the request has arrived
            // while its answer is still held back.
            Note(req);
            std::unique_lock lock(slowMutex_);
            // The predicate covers a release that came before the wait began. After 20 s the
            // handler answers regardless, so a forgotten release delays the server's stop but does
            // not block it for good.
            slowCv_.wait_for(lock, 20s, [this] { return slowReleased_; });
            res.set_content("late", "text/plain");
        };
        server_.Get("/slow", slow);
        server_.Post("/slow", slow);
    }

    void StartServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        serverThread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop has begun would be lost and the join would hang.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(server_.is_running());
    }

    std::thread::id mainThread_;
    bool inFrame_ = false;

    httplib::Server server_;
    std::thread serverThread_;
    int port_ = 0;

    std::mutex receivedMutex_;
    Received received_;
    std::vector<std::string> hits_;

    std::mutex slowMutex_;
    std::condition_variable slowCv_;
    bool slowReleased_ = false;
};

TEST_F(WebClientTest, GetReturnsBodyAndHeadersByNameInAnyLetterCase) {
    Outcome o;
    Send(WebRequest::Get(Url("/time")), o);
    ASSERT_TRUE(RunUntilCalled(o));
    ExpectCalledOnceInFrame(o);

    const WebResponse& r = *o.response;
    EXPECT_TRUE(r.completed);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.error, WebError::None);
    EXPECT_EQ(r.errorText, "");
    EXPECT_EQ(r.body, "tick");
    for (const char* name : {"Date", "date", "DATE", "dAtE"})
        EXPECT_EQ(r.headers.Get(name), "Wed, 23 Dec 2026 10:00:00 GMT") << name;
    EXPECT_EQ(r.headers.Get("x-repeat"), "second");
    EXPECT_FALSE(r.headers.Has("X-Not-Sent"));
    EXPECT_EQ(r.headers.Get("X-Not-Sent", "fallback"), "fallback");
    EXPECT_EQ(LastReceived().method, "GET");
}

TEST_F(WebClientTest, BodiesAreBytesNotText) {
    Outcome got, echoed;
    Send(WebRequest::Get(Url("/binary")), got);
    Send(WebRequest::Post(Url("/echo"), kBinary, "application/octet-stream"), echoed);
    ASSERT_TRUE(RunUntil([&] { return got.calls && echoed.calls; }));
    EXPECT_EQ(got.response->body, kBinary);
    // Four bytes of prefix and ten of kBinary: a client that measured the body up to its first
    // zero byte would send nothing and get back just the prefix.
    EXPECT_EQ(echoed.response->body, "got:" + kBinary);
}

TEST_F(WebClientTest, PostSendsBodyAndHeadersAndReadsTheAnswer) {
    Outcome o;
    Send(WebRequest::Post(Url("/echo"), R"({"level":7})").WithHeader("X-Token", "abc 123"), o);
    ASSERT_TRUE(RunUntilCalled(o));
    ExpectCalledOnceInFrame(o);

    const Received seen = LastReceived();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/echo");
    EXPECT_EQ(seen.body, R"({"level":7})");
    EXPECT_EQ(seen.contentType, "application/json");
    EXPECT_EQ(seen.token, "abc 123");
    ASSERT_TRUE(o.response->ok());
    EXPECT_EQ(o.response->body, R"(got:{"level":7})");
}

TEST_F(WebClientTest, PostWithAnEmptyBodyStillPosts) {
    Outcome o;
    // An empty body must not turn the request into a GET: the echo route answers POST, and its
    // bare prefix shows that the body arrived empty.
    Send(WebRequest::Post(Url("/echo"), ""), o);
    ASSERT_TRUE(RunUntilCalled(o));
    EXPECT_EQ(LastReceived().method, "POST");
    EXPECT_EQ(o.response->body, "got:");
}

TEST_F(WebClientTest, ErrorStatusesAreCompletedAnswersNotFailures) {
    for (const int status : {404, 500, 503}) {
        SCOPED_TRACE(status);
        Outcome o;
        Send(WebRequest::Get(Url("/status/" + std::to_string(status))), o);
        ASSERT_TRUE(RunUntilCalled(o));
        ExpectCalledOnceInFrame(o);
        const WebResponse& r = *o.response;
        // An answer that arrived counts as completed, while ok() also looks at its status. A 404
        // is therefore completed, not ok, and carries no WebError.
        EXPECT_TRUE(r.completed);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.error, WebError::None);
        EXPECT_EQ(r.errorText, "");
        EXPECT_EQ(r.body, "server says no");
    }
}

TEST_F(WebClientTest, RedirectsWithinHttpAreFollowedAndTheFinalAnswerIsReported) {
    Outcome o;
    Send(WebRequest::Get(Url("/moved")), o);
    ASSERT_TRUE(RunUntilCalled(o));
    const WebResponse& r = *o.response;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "landed");
    // Fields of the redirect itself do not leak into the answer.
    EXPECT_FALSE(r.headers.Has("Location"));
    EXPECT_FALSE(r.headers.Has("X-Hop"));
    EXPECT_EQ(HitsOf("/landing"), 1);
}

// Every way the outside world can let a request down ends in one handler call that says so.
struct FailureCase {
    // Becomes part of the test's name through the generator at the end of the list, so it has to
    // be unique and hold just letters, digits or underscores.
    const char* name;
    // Given the test server's URL maker, a refused port and a port answering garbage.
    std::function<WebRequest(const std::function<std::string(const std::string&)>&, int, int)> make;
    WebError expected;
    // Has to be written in lower case: the test lowers errorText before searching it, so a capital
    // here would not be found.
    const char* textContains; // in errorText, whatever the letter case; empty for no check
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class WebClientFailureTest : public WebClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebClientFailureTest, FailsWithErrorTextAndOneHandlerCall) {
    const FailureCase& c = GetParam();
    LoopbackSocket refusing;
    GarbageServer garbage;
    ASSERT_GT(refusing.port(), 0);
    ASSERT_GT(garbage.port(), 0);

    Outcome o;
    const auto url = [this](const std::string& path) { return Url(path); };
    const WebRequestId id = Send(c.make(url, refusing.port(), garbage.port()), o);
    EXPECT_NE(id, 0u);
    // Never from inside Send, even when the request is refused on sight.
    EXPECT_EQ(o.calls, 0);
    if (c.expected == WebError::InvalidRequest) {
        EXPECT_TRUE(web().IsPending(id));
        Frame();
        EXPECT_EQ(o.calls, 1) << "a request refused on sight reports at the very next frame";
    }
    ASSERT_TRUE(RunUntilCalled(o));
    Frames(30);
    ExpectCalledOnceInFrame(o);
    EXPECT_FALSE(web().IsPending(id));

    const WebResponse& r = *o.response;
    EXPECT_FALSE(r.completed);
    EXPECT_FALSE(r.ok());
    // Zero also where a server did answer, as /big does with 200 and /to-ftp with a redirect: a
    // failed request reports its error and no status.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.error, c.expected) << r.errorText;
    EXPECT_FALSE(r.errorText.empty());
    if (*c.textContains) {
        std::string lower = r.errorText;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        EXPECT_NE(lower.find(c.textContains), std::string::npos) << r.errorText;
    }
    // Holds for the answer that was too large as well: whatever arrived before the limit is not
    // handed on.
    EXPECT_EQ(r.body, "");
}

std::string LocalUrl(int port, const std::string& path = "/") {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

// The empty first argument leaves the suite without a prefix. The lambda at the end names each
// test after its case, so one can be picked by, say, RefusedConnection rather than by index.
INSTANTIATE_TEST_SUITE_P(
    , WebClientFailureTest,
    ::testing::Values(
        FailureCase{"RefusedConnection", [](auto&, int refused, int) { return WebRequest::Get(LocalUrl(refused)); },
                    WebError::Connect, ""},
        // The slow route holds its answer far longer than the frame loop runs: only the time-out can end it.
        FailureCase{"TimeOut",
                    [](auto& url, int, int) { return WebRequest::Get(url("/slow")).WithTimeout(0.2); },
                    WebError::Timeout, "timed out"},
        FailureCase{"PostTimeOut",
                    [](auto& url, int, int) {
                        return WebRequest::Post(url("/slow"), "{}").WithTimeout(0.2);
                    },
                    WebError::Timeout, "timed out"},
        FailureCase{"GarbageAnswer", [](auto&, int, int junk) { return WebRequest::Get(LocalUrl(junk)); },
                    WebError::Transfer, ""},
        FailureCase{"AnswerLargerThanAllowed",
                    [](auto& url, int, int) {
                        auto r = WebRequest::Get(url("/big"));
                        r.maxBodyBytes = 1000;
                        return r;
                    },
                    WebError::TooLarge, "1000 bytes"},
        // Were the redirect followed, it would fail as a refused connection instead.
        FailureCase{"RedirectToAnotherProtocol",
                    [](auto& url, int refused, int) {
                        return WebRequest::Get(url("/to-ftp?port=" + std::to_string(refused)));
                    },
                    WebError::Transfer, "ftp"},
        FailureCase{"FtpUrl", [](auto&, int, int) { return WebRequest::Get("ftp://127.0.0.1/file"); },
                    WebError::InvalidRequest, "only http and https"},
        FailureCase{"FileUrl", [](auto&, int, int) { return WebRequest::Post("FILE:///etc/passwd", "x"); },
                    WebError::InvalidRequest, "only http and https"},
        FailureCase{"NoScheme", [](auto&, int, int) { return WebRequest::Get("127.0.0.1/time"); },
                    WebError::InvalidRequest, ""},
        FailureCase{"EmptyUrl", [](auto&, int, int) { return WebRequest::Get(""); }, WebError::InvalidRequest, ""},
        FailureCase{"HeaderWithALineBreak",
                    [](auto& url, int, int) {
                        // Sent as it stands, the value would end its own header line and begin
                        // another, X-Admin. The request is refused before any of it goes out.
                        return WebRequest::Get(url("/time")).WithHeader("X-Token", "a\r\nX-Admin: yes");
                    },
                    WebError::InvalidRequest, "line break"},
        FailureCase{"HeaderNameWithAColon",
                    [](auto& url, int, int) { return WebRequest::Get(url("/time")).WithHeader("X:Y", "1"); },
                    WebError::InvalidRequest, "header name"}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

TEST_F(WebClientTest, TransfersMoveOnlyInsideFrames) {
    Outcome o;
    Send(WebRequest::Get(Url("/time")), o);
    // The transfer cannot even begin without a frame: nothing polls in between.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(o.calls, 0);
    EXPECT_EQ(HitsOf("/time"), 0);
    ASSERT_TRUE(RunUntilCalled(o));
    ExpectCalledOnceInFrame(o);
}

TEST_F(WebClientTest, CancelledRequestsNeverCallTheirHandlers) {
    Outcome cancelled, kept;
    const WebRequestId running = Send(WebRequest::Get(Url("/slow")), cancelled);
    // Steps until the server has noted the request, so the cancel hits a transfer in progress and
    // not one still waiting to start.
    ASSERT_TRUE(RunUntil([&] { return HitsOf("/slow") == 1; })) << "the transfer never reached the server";
    EXPECT_TRUE(web().IsPending(running));
    EXPECT_TRUE(web().Cancel(running));
    EXPECT_FALSE(web().IsPending(running));
    ReleaseSlowAnswers(); // an answer now has nobody to go to

    Send(WebRequest::Get(Url("/time")), kept);
    ASSERT_TRUE(RunUntilCalled(kept));
    Frames(30);
    EXPECT_EQ(cancelled.calls, 0);
    EXPECT_FALSE(web().Cancel(running)) << "cancelling twice reports nothing to cancel";
    EXPECT_FALSE(web().Cancel(0));
    EXPECT_EQ(web().pendingCount(), 0u);
}

TEST_F(WebClientTest, CancelBeforeTheFirstFrameDropsEvenARefusedRequest) {
    Outcome o;
    const WebRequestId id = Send(WebRequest::Get("gopher://old.example/"), o);
    EXPECT_TRUE(web().Cancel(id));
    Frames(5);
    EXPECT_EQ(o.calls, 0);
}

TEST_F(WebClientTest, AHandlerCanCancelAnotherThatIsDueInTheSamePoll) {
    // Two requests refused on sight are both due at the next frame; the first one's handler cancels the
    // second before its turn.
    Outcome second;
    // Captured by reference and filled in after the first Send. The handler runs at the next
    // frame, by which time the id is set; a copy would hold 0.
    WebRequestId secondId = 0;
    int firstCalls = 0;
    web().Send(WebRequest::Get("ftp://a/").OnComplete([&](const WebResponse&) {
        ++firstCalls;
        EXPECT_TRUE(web().Cancel(secondId));
    }));
    secondId = Send(WebRequest::Get("ftp://b/"), second);
    Frames(3);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(second.calls, 0);
}

TEST_F(WebClientTest, AHandlerCanSendTheNextRequest) {
    // The network clock's pattern: each answer asks again.
    int answers = 0;
    std::function<void(const WebResponse&)> again = [&](const WebResponse& r) {
        EXPECT_EQ(r.status, 200);
        // Answers 1 and 2 send again and answer 3 does not, which makes three requests with the
        // first one. The handler refers to itself by reference, so it has to live as long as such
        // requests are pending.
        if (++answers < 3) web().Send(WebRequest::Get(Url("/time")).OnComplete(again));
    };
    web().Send(WebRequest::Get(Url("/time")).OnComplete(again));
    ASSERT_TRUE(RunUntil([&] { return answers == 3; }));
    Frames(30);
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(HitsOf("/time"), 3);
}

TEST_F(WebClientTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Outcome after;
    web().Send(
        WebRequest::Get("ftp://a/").OnComplete([](const WebResponse&) { throw std::runtime_error("bad parse"); }));
    Send(WebRequest::Get("ftp://b/"), after);
    Frame();
    EXPECT_EQ(after.calls, 1);
    EXPECT_TRUE(LogCapture::Contains("bad parse"));
}

TEST_F(WebClientTest, ManyRequestsAtOnceEachCompleteOnce) {
    // Sized up front: the handlers hold references to the elements, and growing the vector would
    // leave them dangling.
    std::vector<Outcome> outcomes(12);
    for (size_t i = 0; i < outcomes.size(); ++i)
        Send(i % 2 ? WebRequest::Get(Url("/time")) : WebRequest::Post(Url("/echo"), std::to_string(i)), outcomes[i]);
    ASSERT_TRUE(RunUntil(
        [&] { return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.calls > 0; }); }));
    Frames(30);
    for (size_t i = 0; i < outcomes.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectCalledOnceInFrame(outcomes[i]);
        // Even requests post their own index, so request 4 must get got:4 back; a post's answer
        // delivered to another request would show here. Odd ones read /time.
        EXPECT_EQ(outcomes[i].response->body, i % 2 ? "tick" : "got:" + std::to_string(i));
    }
}

class Listener : public Component {};

TEST_F(WebClientTest, ABoundHandlerRunsOnlyWhileItsOwnerLives) {
    auto* staying = GameObject::Create("staying")->AddComponent<Listener>();
    auto* leaving = GameObject::Create("leaving")->AddComponent<Listener>();
    Outcome kept, dropped;
    Send(WebRequest::Get(Url("/time")).BoundTo(staying), kept);
    const WebRequestId slow = Send(WebRequest::Get(Url("/slow")).BoundTo(leaving), dropped);
    Frame();
    DestroyImmediate(leaving);
    ASSERT_TRUE(RunUntilCalled(kept));
    // Checked while the answer is still held, so what ended the request is the owner's death and
    // not a reply.
    EXPECT_FALSE(web().IsPending(slow)) << "a transfer nobody can hear is dropped";
    ReleaseSlowAnswers();
    Frames(30);
    EXPECT_EQ(dropped.calls, 0);
    ExpectCalledOnceInFrame(kept);
}

TEST_F(WebClientTest, AnOwnerDestroyedAfterTheAnswerArrivedStillSilencesTheHandler) {
    // Both refused on sight, so both are due at the same poll; the first handler destroys the second's owner.
    auto* owner = GameObject::Create("owner")->AddComponent<Listener>();
    Outcome silenced;
    web().Send(WebRequest::Get("ftp://a/").OnComplete([owner](const WebResponse&) { DestroyImmediate(owner); }));
    Send(WebRequest::Get("ftp://b/").BoundTo(owner), silenced);
    Frames(3);
    EXPECT_EQ(silenced.calls, 0);
}

TEST_F(WebClientTest, NoHandlerRunsOnceTheApplicationHasQuitOrIsGone) {
    // One transfer under way and one answer due at the next poll, each time.
    Outcome afterQuit;
    Send(WebRequest::Get(Url("/slow")), afterQuit);
    ASSERT_TRUE(RunUntil([&] { return HitsOf("/slow") == 1; }));
    Send(WebRequest::Get("ftp://refused/"), afterQuit);
    app->Quit();
    EXPECT_EQ(web().pendingCount(), 0u);
    ReleaseSlowAnswers();
    Frames(5);
    EXPECT_EQ(afterQuit.calls, 0);

    // The release above is still in force; without this the next /slow request would be answered
    // at once and no transfer would be under way.
    HoldSlowAnswers();
    StartApp();
    // Shared by value with the handlers, so the counter stays valid for as long as one of them
    // exists while the app is taken down.
    auto called = std::make_shared<int>(0);
    auto& client = app->GetService<WebClient>();
    client.Send(WebRequest::Get(Url("/slow")).OnComplete([called](const WebResponse&) { ++*called; }));
    ASSERT_TRUE(RunUntil([&] { return HitsOf("/slow") == 2; }));
    client.Send(WebRequest::Get("ftp://x/").OnComplete([called](const WebResponse&) { ++*called; }));
    app.reset();
    EXPECT_EQ(*called, 0);
}

TEST_F(WebClientTest, UserAgentIsSentUnlessTheRequestSetsOne) {
    web().SetUserAgent("engine-test/1");
    Outcome first, second;
    Send(WebRequest::Get(Url("/time")), first);
    ASSERT_TRUE(RunUntilCalled(first));
    EXPECT_EQ(LastReceived().userAgent, "engine-test/1");
    Send(WebRequest::Get(Url("/time")).WithHeader("user-agent", "own/2"), second);
    ASSERT_TRUE(RunUntilCalled(second));
    EXPECT_EQ(LastReceived().userAgent, "own/2");
}

} // namespace

TEST(CurlLibraryTest, ALibraryThatCannotBeOpenedIsReportedByNameAndTheNextNameIsTried) {
    std::string why;
    const char* missing[] = {"libno-such-curl.so.4", "libno-such-curl.so"};
    EXPECT_EQ(CurlLibrary::Open(missing, 2, why), nullptr);
    // The reason still names the first of the two libraries, so a later attempt must not wipe out
    // what was said about an earlier one.
    EXPECT_NE(why.find("libno-such-curl.so.4"), std::string::npos) << why;

    // A library that opens but is not libcurl lacks the entry points and is refused the same way.
    const char* notCurl[] = {"libno-such-curl.so.4", "libz.so.1"};
    EXPECT_EQ(CurlLibrary::Open(notCurl, 2, why), nullptr);
    EXPECT_NE(why.find("libz.so.1 has no curl_global_init"), std::string::npos) << why;

    // The platform's own library is there on this machine and opened on first use.
    ASSERT_NE(CurlLibrary::Get(), nullptr) << CurlLibrary::LoadError();
}
