// The game server client against a local server that speaks the protocol with its own code: requests
// are unscrambled and read there, answers are built and scrambled there.
#include "fixtures/AppFixture.h"
#include "fixtures/FakePlugin.h"

#include "GameStartup.h"
#include "platform/ConstantSetting.h"
#include "platform/RqServerHelper.h"
#include "platform/RqServerManager.h"

#include "engine/Log.h"

#include <httplib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// Only the low 8 bits of a key count: 918273 = 3587 * 256 + 1 acts as 1, and 564738 = 2206 * 256 +
// 2 acts as 2. The two differ there, so using one in place of the other garbles the text and is
// noticed.
constexpr int kEncryptKey = 918273;
constexpr int kDecryptKey = 564738;

// The server's side of the scrambling, written from the protocol alone.
struct ServerCodec {
    // Read by ReadRequest alone, as answerKey is by WriteAnswer; a test that works in one
    // direction passes 0 for the other.
    int requestKey;
    int answerKey;

    // A request body: byte i of n was XORed with (n + i + key) mod 256; XOR again to read it.
    std::string ReadRequest(const std::string& body) const {
        std::string text = body;
        const long n = static_cast<long>(body.size());
        for (long i = 0; i < n; ++i) {
            // In C++ the remainder takes the sign of the dividend, so 256 is added and the sum
            // reduced again to stay within 0..255. With n = 2, i = 0 and key -3 the sum is -1, the
            // first remainder -1 and the mix 255.
            const long mix = ((n + i + requestKey) % 256 + 256) % 256;
            text[static_cast<size_t>(i)] = static_cast<char>(static_cast<unsigned char>(body[static_cast<size_t>(i)]) ^ mix);
        }
        return text;
    }
    // An answer: each byte j XORed with (key + j) mod 256, written as a JSON array of numbers.
    std::string WriteAnswer(const std::string& text) const {
        std::string out = "[";
        for (size_t j = 0; j < text.size(); ++j) {
            // Unlike a request, an answer does not mix in its length, so the same text always
            // starts with the same numbers under one key.
            const long mix = ((answerKey + static_cast<long>(j)) % 256 + 256) % 256;
            if (j) out += ",";
            // The byte is taken as unsigned because its value is printed: a signed char above 0x7F
            // would come out negative. For 'a' at position 0 with key 10 this writes 0x61 ^ 0x0A =
            // 107.
            out += std::to_string(static_cast<unsigned char>(text[j]) ^ mix);
        }
        return out + "]";
    }
};

// What the server answers: a status and the raw body.
struct Reply {
    int status = 200;
    // Sent as it stands, so whoever builds the reply scrambles it first, or leaves that out to
    // send a malformed one.
    std::string body;
    // Makes the server hold the answer until Release is called or five seconds have passed.
    bool slow = false;
};

// Records every answer the client hands on.
class RecordingListener : public IRqServerListener {
public:
    void OnLogin(int playerId) override { heard.push_back("OnLogin " + std::to_string(playerId)); }
    void OnBindWechat(int playerId) override { heard.push_back("OnBindWechat " + std::to_string(playerId)); }
    // ordered_json keeps members in the order they were received, so the dump can be compared with
    // the answer's own text.
    void OnPlayerData(const Json& data) override { heard.push_back("OnPlayerData " + data.dump()); }
    void OnWithdrawCash(int status, int balance, const std::string& orderId) override {
        // An empty order id leaves the line ending in a space, which the expected text has to
        // include.
        heard.push_back("OnWithdrawCash " + std::to_string(status) + " " + std::to_string(balance) + " " + orderId);
    }
    void OnWithdrawConfig(const Json& data) override { heard.push_back("OnWithdrawConfig " + data.dump()); }
    void OnWithdrawRecord(const Json& data) override { heard.push_back("OnWithdrawRecord " + data.dump()); }

    std::vector<std::string> heard;
};

// A port on 127.0.0.1 bound but never listening: every connection to it is refused.
class RefusingPort {
public:
    // The port in the address stays 0, so the system picks a free one and getsockname reads back
    // which. The socket remains bound for the object's lifetime, which keeps the port from being
    // given to anyone else. If any step fails port_ stays 0, and the test checks for that.
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Runs a real HTTP server on its own thread while the client runs in the frames of the test's
// thread. A request is unscrambled and recorded by the server, answered through answer_, and the
// test runs frames until the result shows in the log or at the listener. What both threads touch
// is kept under mutex_, and the flag for held answers under slowMutex_.
class RqServerTest : public AppFixture {
protected:
    // Off the phone the version and the package name come from these settings; "1.0.3" appears in
    // requests as 103.
    static engine::ApplicationOptions Options() {
        engine::ApplicationOptions o = DefaultOptions();
        o.settings[RqServerManager::kVersionSetting] = "1.0.3";
        o.settings[RqServerManager::kPackageSetting] = "com.example.nine";
        return o;
    }

    void SetUp() override {
        AppFixture::SetUp();
        StartApp(Options());
        engine::LogCapture::Clear();
        // The server has to be up before Url() is used, since its port is known only once it is
        // bound.
        StartServer();
        UseServer(Url());
        listener = std::make_shared<RecordingListener>();
        manager().SetListener(listener);
    }
    // A phone's plugin: it tells the version and records the custom values it is given.
    void InstallPlugin(const std::string& version) {
        plugin = FakePlugin::Install();
        plugin->texts["GetVersionName"] = version;
    }
    // Gives an empty list while no plugin is installed. It is called again and again while
    // waiting, so the check on the class name is repeated each time.
    std::vector<std::vector<std::string>> CustomValues() const {
        std::vector<std::vector<std::string>> values;
        if (plugin)
            for (const FakePlugin::Call& c : plugin->calls)
                if (c.method == "SetCustomValue") {
                    EXPECT_EQ(c.className, "com.vesta.plugin.VestaPlugin");
                    values.push_back(c.args);
                }
        return values;
    }
    // Release comes first: a handler still holding a slow answer waits on slowCv_, which stop()
    // does not wake, and joining the server's thread would then last until the five seconds were
    // over.
    void TearDown() override {
        Release();
        AppFixture::TearDown();
        server_.stop();
        // The thread is not joinable if binding failed before it was started.
        if (thread_.joinable()) thread_.join();
    }

    RqServerManager& manager() { return *RqServerManager::Instance(); }
    // Changes the live settings, so a test can move to another address between two requests.
    void UseServer(const std::string& url) {
        RqServer& s = ConstantSetting::Instance().server;
        s.url = url;
        s.encryptKey = kEncryptKey;
        s.decryptKey = kDecryptKey;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/rq"; }

    // How the server answers each request, from the request it read.
    void Answer(std::function<Reply(const Json& request)> answer) {
        // The handler copies answer_ on a server thread, so replacing it needs the same lock.
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    // The same JSON text for every request, scrambled the server's way.
    void AnswerWith(const std::string& text, int answerKey = kDecryptKey) {
        Answer([text, answerKey](const Json&) { return Reply{200, ServerCodec{kEncryptKey, answerKey}.WriteAnswer(text)}; });
    }

    std::vector<std::string> ReceivedTexts() {
        // A copy made under the lock, because the server may add another text while the test is
        // still comparing.
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::vector<std::string> ContentTypes() {
        std::lock_guard lock(mutex_);
        return contentTypes_;
    }

    // Frames with a breath of real time between them until `done`; bounded by frames, not by a clock.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 10000) {
        // The condition is tested before each frame, so no frame runs when it already holds, and
        // once more after the last. Ten thousand frames with at least 1 ms between them wait ten
        // seconds or more before giving up.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
            // The answer comes through a real socket, which the game's own clock cannot hurry;
            // without the sleep the frames could run out before it arrived.
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    // Looks at everything captured so far, so a test that waits for the same text twice has to
    // clear the log in between.
    bool RunUntilLogged(const std::string& text) {
        return RunUntil([&] { return engine::LogCapture::Contains(text); });
    }
    bool RunUntilHeard(size_t n) {
        // Stops at n or more, which is why callers compare the whole list afterwards and so notice
        // an extra entry.
        return RunUntil([&] { return listener->heard.size() >= n; });
    }

    // The flag is set under the lock so that a handler cannot miss it between testing it and going
    // to sleep. It stays set, so later slow answers are not held, and a second call changes
    // nothing.
    void Release() {
        {
            std::lock_guard lock(slowMutex_);
            released_ = true;
        }
        slowCv_.notify_all();
    }

    std::shared_ptr<RecordingListener> listener;
    std::shared_ptr<FakePlugin> plugin;

private:
    void StartServer() {
        server_.Post("/rq", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string text = ServerCodec{kEncryptKey, kDecryptKey}.ReadRequest(req.body);
            std::function<Reply(const Json&)> answer;
            {
                std::lock_guard lock(mutex_);
                received_.push_back(text);
                contentTypes_.push_back(req.get_header_value("Content-Type"));
                answer = answer_;
            }
            // With exceptions turned off, text that is not JSON gives a discarded value instead of
            // throwing on the server's thread.
            const Json request = Json::parse(text, nullptr, false);
            // Until a test sets an answer, every request gets a bare success.
            const Reply reply = answer ? answer(request) : Reply{200, ServerCodec{kEncryptKey, kDecryptKey}.WriteAnswer(R"({"ec":0})")};
            if (reply.slow) {
                std::unique_lock lock(slowMutex_);
                // The limit of five seconds keeps a test that forgets Release from hanging for
                // good.
                slowCv_.wait_for(lock, 5s, [this] { return released_; });
            }
            res.status = reply.status;
            res.set_content(reply.body, "text/plain");
        });
        // Binding comes before the thread starts, so the port is known here, while
        // listen_after_bind blocks in the thread until stop().
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to 5000 steps of at least 1 ms, so that no test sends before the server runs.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(server_.is_running());
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;

    // Guards answer_, received_ and contentTypes_, which the handler uses on a server thread.
    std::mutex mutex_;
    std::function<Reply(const Json&)> answer_;
    std::vector<std::string> received_;
    std::vector<std::string> contentTypes_;

    // Separate from mutex_ so that holding an answer back does not get in the way of reading the
    // received requests.
    std::mutex slowMutex_;
    std::condition_variable slowCv_;
    bool released_ = false;
};

// --- Scrambling ----------------------------------------------------------------------------------------

TEST(RqServerScrambleTest, RequestBytesMixInTheLengthAndTheKey) {
    // "ab", n = 2, key 0: 0x61 ^ 2, 0x62 ^ 3.
    EXPECT_EQ(RqServerManager::Encrypt("ab", 0), std::string("\x63\x61", 2));
    // Key 254: the mixes are 256 and 257, so only their low 8 bits (0 and 1) count.
    EXPECT_EQ(RqServerManager::Encrypt("ab", 254), std::string("\x61\x63", 2));
    // A negative key counts by its low 8 bits as well: -3 + 2 = -1 -> 0xFF, then 0x00.
    EXPECT_EQ(RqServerManager::Encrypt("ab", -3), std::string("\x9e\x62", 2));
    // The same text scrambles differently once the length changes.
    EXPECT_NE(RqServerManager::Encrypt("{}", 5).substr(0, 2), RqServerManager::Encrypt("{} ", 5).substr(0, 2));
}

// A malformed answer gives nullopt and an empty array an empty text, two results the caller has to
// tell apart.
TEST(RqServerScrambleTest, AnswersDependOnPositionOnlyAndTakeTheLowBitsOfEachNumber) {
    // Key 10: byte 0 ^ 10, byte 1 ^ 11; 256 + 0x61 and -1 count by their low 8 bits.
    EXPECT_EQ(RqServerManager::Decrypt("[107,105]", 10), std::optional<std::string>("ab"));
    // 353 = 256 + 97 leaves 0x61, mixed with 0. -1 leaves 0xFF, mixed with position 1, which gives
    // 0xFE.
    EXPECT_EQ(RqServerManager::Decrypt("[353,-1]", 0), std::optional<std::string>(std::string("\x61\xfe", 2)));
    EXPECT_EQ(RqServerManager::Decrypt("[107]", 10), std::optional<std::string>("a")) << "length plays no part";
    EXPECT_EQ(RqServerManager::Decrypt("[]", 10), std::optional<std::string>(""));
    // One element that is not a whole number is enough to refuse the whole answer.
    for (const char* bad : {"", "hello", "[1,2", "[1.5]", "[\"a\"]", "{\"ec\":0}", "[[1]]", "[null]"})
        EXPECT_EQ(RqServerManager::Decrypt(bad, 0), std::nullopt) << bad;
}

// The name in the text adds bytes above 0x7F, where signed characters could go wrong. Among the
// keys, 256 must act as 0 and -1 as 255.
TEST(RqServerScrambleTest, TheServersCodeAndTheClientsAgree) {
    const std::string text = R"({"ec":0,"name":"玩家"})";
    for (const int key : {0, 7, 255, 256, -1, kDecryptKey}) {
        EXPECT_EQ(RqServerManager::Decrypt((ServerCodec{0, key}.WriteAnswer(text)), key), std::optional<std::string>(text)) << key;
        EXPECT_EQ((ServerCodec{key, 0}.ReadRequest(RqServerManager::Encrypt(text, key))), text) << key;
    }
}

// The dots are dropped and the digits read as one number, so "2.10" and "2.1.0" both give 210, and
// "12" gives less than "1.0.3". These numbers do not sort as versions do.
TEST(RqServerScrambleTest, VersionsAndAmounts) {
    EXPECT_EQ(RqServerManager::VersionNumber("1.0.3"), 103);
    EXPECT_EQ(RqServerManager::VersionNumber("2.10"), 210);
    EXPECT_EQ(RqServerManager::VersionNumber("12"), 12);
    // The last of these has digits only but makes 9999999999, more than an int holds, and is
    // refused, not cut down.
    for (const char* bad : {"", "...", "1.0.3-beta", "1.0.x", " 1.0", "-1.0", "99999.99999"})
        EXPECT_EQ(RqServerManager::VersionNumber(bad), std::nullopt) << bad;

    // Fractions of a fen are dropped, not rounded up: 12.345 gives 1234. Still, 0.29 must give 29,
    // so plain truncation of the product, which would give 28, is not enough. An amount too large
    // for an int becomes the largest int.
    EXPECT_EQ(RqServerManager::YuanToFen(12.34), 1234);
    EXPECT_EQ(RqServerManager::YuanToFen(0.29), 29) << "0.29 * 100 is a hair below 29 in a double";
    EXPECT_EQ(RqServerManager::YuanToFen(12.345), 1234);
    EXPECT_EQ(RqServerManager::YuanToFen(0), 0);
    EXPECT_EQ(RqServerManager::YuanToFen(1e12), std::numeric_limits<int>::max());
}

TEST(RqServerScrambleTest, Md5AndQueryText) {
    EXPECT_EQ(RqServerManager::MD5Encrypt(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(RqServerManager::MD5Encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(RqServerManager::MD5Encrypt("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // 64 characters fill one MD5 block exactly, which pushes the padding into a second block, a
    // case the shorter texts do not reach.
    EXPECT_EQ(RqServerManager::MD5Encrypt(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");

    EXPECT_EQ(RqServerManager::CreateGetData("http://h/p", {{"a", "1"}, {"b", "x y"}}), "http://h/p?a=1&b=x%20y");
    // An address that already has a query is continued with "&". The "&" and "=" inside the value
    // are escaped, so they cannot start another parameter.
    EXPECT_EQ(RqServerManager::CreateGetData("http://h/p?k=v", {{"a", "1&evil=2"}}), "http://h/p?k=v&a=1%26evil%3D2");
}

// --- Requests ------------------------------------------------------------------------------------------

TEST_F(RqServerTest, EveryRequestIsItsCompactJsonWithMembersInOrderScrambledAndPosted) {
    struct Case {
        std::function<void(RqServerManager&)> send;
        const char* text;
    };
    // "info" is JSON carried as a string inside JSON, hence the escaped quotes. An empty info asks
    // for the eight default fields, and the flag of RequestUploadPlayerData selects "add" or
    // "replace".
    const Case cases[] = {
        {[](auto& m) { m.RequestLogin(42); }, R"({"action":"login","playerid":42,"version":103,"channel":"default"})"},
        {[](auto& m) { m.RequestBindWechat(42, "微信-open"); }, R"({"action":"bindopenid","playerid":42,"openid":"微信-open"})"},
        {[](auto& m) { m.RequestPlayerData(42, ""); },
         R"({"action":"getplayerdata","playerid":42,"info":"[\"openid\",\"totalcash\",\"totalpay\",\"loginday\",)"
         R"(\"continuousloginday\",\"videonum\",\"maxlevel\",\"withdrawalrecord\"]"})"},
        {[](auto& m) { m.RequestPlayerData(42, R"(["maxlevel"])"); },
         R"({"action":"getplayerdata","playerid":42,"info":"[\"maxlevel\"]"})"},
        {[](auto& m) { m.RequestUploadPlayerData(42, R"({"videonum":1})", true); },
         R"({"action":"updateplayerdata","playerid":42,"type":"add","info":"{\"videonum\":1}"})"},
        {[](auto& m) { m.RequestUploadPlayerData(42, R"({"maxlevel":9})", false); },
         R"({"action":"updateplayerdata","playerid":42,"type":"replace","info":"{\"maxlevel\":9}"})"},
        {[](auto& m) { m.RequestUploadVideoEvent(42); }, R"({"action":"updateplayerdata","playerid":42,"event":"videonum"})"},
        {[](auto& m) { m.RequestWithdrawCash(42, "open-1", 3); },
         R"({"action":"withdraw","playerid":42,"type":"cash","openid":"open-1","packagename":"com.example.nine","degree":3})"},
        {[](auto& m) { m.RequestWithdrawConfig(42); },
         R"({"action":"getWithdrawConfig","playerid":42,"packagename":"com.example.nine"})"},
        {[](auto& m) { m.RequestWithdrawRecord(42); }, R"({"action":"withdrawrecord","playerid":42})"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.send(manager());
        expected.push_back(c.text);
    }
    // One call that sends two requests, getLate and getAdId, which brings the total to twelve.
    manager().RequestCustomData();
    expected.push_back(R"({"action":"getLate","packagename":"com.example.nine","channel":"default","version":103})");
    expected.push_back(R"({"action":"getAdId","packagename":"com.example.nine","channel":"default","version":103})");

    ASSERT_TRUE(RunUntil([&] { return ReceivedTexts().size() >= expected.size(); }));
    std::vector<std::string> got = ReceivedTexts();
    // Several requests are in flight at once and may arrive in any order.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    for (const std::string& type : ContentTypes()) EXPECT_EQ(type, "application/octet-stream");
}

// Each request fails by itself with a logged reason, and RequestCustomData still fails without
// reaching the server or the listener.
TEST_F(RqServerTest, WithoutAnAddressNothingIsSentAndTheGameGoesOn) {
    UseServer("");
    manager().RequestLogin(1);
    manager().RequestCustomData();
    // Gives a request sent by mistake time to show up before the list is checked.
    Frames(30);
    EXPECT_TRUE(ReceivedTexts().empty());
    EXPECT_TRUE(engine::LogCapture::Contains("action:login, errorMsg:no server address is set"));
    EXPECT_TRUE(engine::LogCapture::Contains("action:getLate, errorMsg:no server address is set"));
    EXPECT_TRUE(listener->heard.empty());
}

// RequestLogin and RequestCustomData carry the version and must not go out. RequestWithdrawRecord
// does not carry it and still has to arrive.
TEST_F(RqServerTest, AVersionThatIsNotANumberStopsTheRequestsThatCarryIt) {
    StartApp([] {
        auto o = Options();
        o.settings[RqServerManager::kVersionSetting] = "1.0.3-beta";
        return o;
    }());
    // The app was started anew, so the address and the keys are set again.
    UseServer(Url());
    manager().RequestLogin(1);
    manager().RequestCustomData();
    manager().RequestWithdrawRecord(1);
    ASSERT_TRUE(RunUntil([&] { return ReceivedTexts().size() >= 1; }));
    // A few more frames after the expected request, in case one that should have been stopped
    // comes in behind it.
    Frames(10);
    EXPECT_EQ(ReceivedTexts(), std::vector<std::string>{R"({"action":"withdrawrecord","playerid":1})"});
    EXPECT_TRUE(engine::LogCapture::Contains("action:login, errorMsg:the application version \"1.0.3-beta\" is not a number"));
}

// --- Answers -------------------------------------------------------------------------------------------

struct AnswerCase {
    const char* name;
    std::function<void(RqServerManager&)> send;
    const char* answer;
    // The exact list expected; an empty one means that the listener must not be called.
    std::vector<std::string> heard;
    const char* logged; // a log line the answer leaves, empty for none to check
};

TEST_F(RqServerTest, EachAnswerReachesItsHandlerAndEveryNonZeroCodeIsLogged) {
    // The handlers treat the code differently. Login, player data and withdrawal pass their result
    // on only with code 0, while binding, withdrawal settings and records pass it on whatever the
    // code. A missing or non-numeric code passes nothing on for login and player data, and logs no
    // code. Missing members become 0 or empty text, and 12.34 yuan arrives as 1234 fen.
    const AnswerCase cases[] = {
        {"login", [](auto& m) { m.RequestLogin(1); }, R"({"ec":0,"playerid":77})", {"OnLogin 77"}, ""},
        {"login without an id", [](auto& m) { m.RequestLogin(1); }, R"({"ec":0})", {"OnLogin 0"}, ""},
        {"login id before the code", [](auto& m) { m.RequestLogin(1); }, R"({"playerid":5,"ec":0})", {"OnLogin 5"}, ""},
        {"login refused", [](auto& m) { m.RequestLogin(1); }, R"({"ec":3,"playerid":77})", {}, "登录-ec:3"},
        {"login without a code", [](auto& m) { m.RequestLogin(1); }, R"({"playerid":77})", {}, ""},
        {"bind, whatever the code", [](auto& m) { m.RequestBindWechat(1, "o"); }, R"({"ec":5,"oldplayerid":12})",
         {"OnBindWechat 12"}, "绑定微信-ec:5"},
        {"player data", [](auto& m) { m.RequestPlayerData(1, ""); }, R"({"ec":0,"data":{"maxlevel":9,"videonum":2}})",
         {R"(OnPlayerData {"maxlevel":9,"videonum":2})"}, ""},
        {"player data refused", [](auto& m) { m.RequestPlayerData(1, ""); }, R"({"ec":2,"data":{}})", {}, "获取玩家信息-ec:2"},
        {"player data, a code that is no number", [](auto& m) { m.RequestPlayerData(1, ""); }, R"({"ec":"0","data":{}})", {}, ""},
        {"upload", [](auto& m) { m.RequestUploadVideoEvent(1); }, R"({"ec":4})", {}, "上传玩家信息-ec:4"},
        {"withdraw", [](auto& m) { m.RequestWithdrawCash(1, "o", 2); },
         R"({"ec":0,"status":1,"totalcash":12.34,"orderid":"A-1"})", {"OnWithdrawCash 1 1234 A-1"}, ""},
        {"withdraw, bare", [](auto& m) { m.RequestWithdrawCash(1, "o", 2); }, R"({"ec":0,"status":2})",
         {"OnWithdrawCash 2 0 "}, ""},
        {"withdraw refused", [](auto& m) { m.RequestWithdrawCash(1, "o", 2); }, R"({"ec":7,"status":1,"totalcash":3})", {},
         "提现申请ec:7"},
        {"withdraw config, whatever the code", [](auto& m) { m.RequestWithdrawConfig(1); },
         R"({"ec":1,"withdrawConfig":[{"degree":1,"cash":0.3}]})", {R"(OnWithdrawConfig [{"degree":1,"cash":0.3}])"},
         "获取红包配置-ec:1"},
        {"withdraw record", [](auto& m) { m.RequestWithdrawRecord(1); }, R"({"ec":0,"data":[1,0,1]})",
         {"OnWithdrawRecord [1,0,1]"}, ""},
        {"withdraw record refused", [](auto& m) { m.RequestWithdrawRecord(1); }, R"({"ec":6,"data":[]})",
         {"OnWithdrawRecord []"}, "请求提现记录-ec:6"},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        listener->heard.clear();
        engine::LogCapture::Clear();
        AnswerWith(c.answer);
        c.send(manager());
        // This line is logged for refused answers too, which gives the rows where the listener
        // hears nothing something to wait for.
        ASSERT_TRUE(RunUntilLogged(std::string(", data:") + c.answer));
        EXPECT_EQ(listener->heard, c.heard);
        if (*c.logged) {
            EXPECT_TRUE(engine::LogCapture::Contains(c.logged));
        }
    }
}

TEST_F(RqServerTest, TheOperatingSwitchesGoToThePlugin) {
    // The plugin's version replaces the one in the settings: the requests carry 210, not 103.
    InstallPlugin("2.1.0");
    // Two requests are in flight and may arrive in either order, so the answer is chosen by the
    // action in the request.
    Answer([](const Json& request) {
        const std::string text = request["action"] == "getLate" ? R"({"ec":0,"late":1,"realname":0})"
                                                                 : R"({"ec":9,"adid":{"splash":"a1","inter":[2,3]}})";
        return Reply{200, ServerCodec{kEncryptKey, kDecryptKey}.WriteAnswer(text)};
    });
    manager().RequestCustomData();
    // Two answers make three values: late becomes kNativePress, realname becomes kRealName, and
    // adid goes on as compact JSON text under kAdConfig.
    ASSERT_TRUE(RunUntil([&] { return CustomValues().size() >= 3; }));
    std::vector<std::vector<std::string>> customValues = CustomValues();
    std::sort(customValues.begin(), customValues.end());
    EXPECT_NE(ReceivedTexts().at(0).find(R"("version":210)"), std::string::npos) << "on the phone the plugin tells the version";
    const std::vector<std::vector<std::string>> expected = {
        {"kAdConfig", R"({"splash":"a1","inter":[2,3]})"}, {"kNativePress", "1"}, {"kRealName", "0"}};
    EXPECT_EQ(customValues, expected);
    EXPECT_TRUE(engine::LogCapture::Contains("获取自定义数据-ec:9")) << "a code is logged; the switches still pass";
    EXPECT_TRUE(listener->heard.empty());
}

// Removes the listener that SetUp installed; the answer must still be read and logged with nobody
// to hand it to.
TEST_F(RqServerTest, WithoutAListenerAnswersAreOnlyLogged) {
    manager().SetListener(nullptr);
    AnswerWith(R"({"ec":0,"playerid":3})");
    manager().RequestLogin(1);
    ASSERT_TRUE(RunUntilLogged(R"(action:login, data:{"ec":0,"playerid":3})"));
}

// --- Failures ------------------------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::function<Reply()> reply; // what the server does; null: the request goes to a refused port
    const char* logged;
    // Seconds the client waits. The slow row uses 0.3, far below the five seconds for which the
    // server may hold the answer.
    double timeout = RqServerManager::kRequestTimeoutSeconds;
};

TEST_F(RqServerTest, EveryFailureIsLoggedHandsNothingOnAndTheNextRequestStillWorks) {
    const auto scrambled = [](const std::string& text, int key = kDecryptKey) {
        return ServerCodec{kEncryptKey, key}.WriteAnswer(text);
    };
    // An answer is checked in two stages, first as an array of bytes and then, unscrambled, as a
    // JSON object. A wrong key passes the first stage, since any bytes make a valid array, and
    // fails the second. A member of the wrong kind passes both.
    const FailureCase cases[] = {
        {"an HTTP error", [] { return Reply{500, "oops"}; }, "action:login, errorMsg:HTTP status 500"},
        {"not an array", [] { return Reply{200, "hello"}; }, "action:login, errorMsg:the answer is not an array of bytes"},
        {"a truncated array", [=] { return Reply{200, scrambled(R"({"ec":0,"playerid":5})").substr(0, 20)}; },
         "action:login, errorMsg:the answer is not an array of bytes"},
        {"an array of other things", [] { return Reply{200, "[1.5,2]"}; },
         "action:login, errorMsg:the answer is not an array of bytes"},
        {"a truncated object", [=] { return Reply{200, scrambled(R"({"ec":0,"play)")}; },
         "action:login, errorMsg:the answer is not a JSON object"},
        {"JSON that is not an object", [=] { return Reply{200, scrambled(R"([0,77])")}; },
         "action:login, errorMsg:the answer is not a JSON object"},
        {"the wrong key", [=] { return Reply{200, scrambled(R"({"ec":0,"playerid":5})", kDecryptKey + 1)}; },
         "action:login, errorMsg:the answer is not a JSON object"},
        {"members of the wrong kind", [=] { return Reply{200, scrambled(R"({"ec":0,"playerid":"five"})")}; }, ""},
        {"an answer too slow", [] { return Reply{200, "[]", true}; }, "action:login, errorMsg:", 0.3},
        {"a refused connection", nullptr, "action:login, errorMsg:"},
    };
    // Lives through the whole loop, so its port stays taken until the last row has run.
    RefusingPort refused;
    ASSERT_GT(refused.port(), 0);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        listener->heard.clear();
        engine::LogCapture::Clear();
        if (c.reply) {
            UseServer(Url());
            Answer([&c](const Json&) { return c.reply(); });
        } else {
            UseServer("http://127.0.0.1:" + std::to_string(refused.port()) + "/rq");
        }
        // Applies to one request: the default is put back straight after RequestLogin and before
        // any frame, which works because the value is taken when the request is made.
        manager().requestTimeout = c.timeout;
        manager().RequestLogin(1);
        manager().requestTimeout = RqServerManager::kRequestTimeoutSeconds;
        if (*c.logged) {
            ASSERT_TRUE(RunUntilLogged(c.logged));
            EXPECT_TRUE(listener->heard.empty());
        } else {
            // A player id that is no number reads as none: the login is still reported, with 0.
            ASSERT_TRUE(RunUntilHeard(1));
            EXPECT_EQ(listener->heard, std::vector<std::string>{"OnLogin 0"});
        }

        // The game goes on: the next request is answered as usual.
        listener->heard.clear();
        // Goes back to the working server after a row that used the refused port. In the slow row
        // the earlier answer may still be held at this point, and it must not turn up among the
        // heard lines.
        UseServer(Url());
        AnswerWith(R"({"ec":0,"playerid":8})");
        manager().RequestLogin(1);
        ASSERT_TRUE(RunUntilHeard(1));
        EXPECT_EQ(listener->heard, std::vector<std::string>{"OnLogin 8"});
    }
    // Lets the handler of the slow row finish now.
    Release();
}

// The answer's non-zero code brings the error lines into the log as well, so they are searched
// along with the ordinary ones. Six-digit keys are unlikely to turn up by chance in other text.
TEST_F(RqServerTest, TheScramblingKeysAreNeverLogged) {
    AnswerWith(R"({"ec":1})");
    manager().RequestLogin(1);
    manager().RequestCustomData();
    ASSERT_TRUE(RunUntilLogged("action:getAdId, data:"));
    for (const std::string& line : engine::LogCapture::Lines()) {
        EXPECT_EQ(line.find(std::to_string(kEncryptKey)), std::string::npos) << line;
        EXPECT_EQ(line.find(std::to_string(kDecryptKey)), std::string::npos) << line;
    }
}

// --- The game's side -----------------------------------------------------------------------------------

TEST_F(RqServerTest, LoggingInInstallsTheHelperAndAsksForTheSwitches) {
    // Takes away the recording listener from SetUp, so that the one found below can only be the
    // one Login installed.
    manager().SetListener(nullptr);
    RqServerHelper::Login();
    EXPECT_NE(dynamic_cast<RqServerHelper*>(manager().listener()), nullptr);
    ASSERT_TRUE(RunUntil([&] { return ReceivedTexts().size() >= 2; }));
    std::vector<std::string> actions;
    for (const std::string& text : ReceivedTexts()) actions.push_back(Json::parse(text)["action"]);
    std::sort(actions.begin(), actions.end());
    // These are the two requests of RequestCustomData; RqServerHelper::Login sends no "login"
    // action here.
    EXPECT_EQ(actions, (std::vector<std::string>{"getAdId", "getLate"}));
}

TEST_F(RqServerTest, TheLaunchAsksForTheSwitchesOnceTheFirstSceneHasLoaded) {
    manager().SetListener(nullptr);
    // An empty first scene is enough, as only the moment of its loading matters.
    world().RegisterScene(0, "Launch", [] {});
    GameStartup::Launch(*app);
    EXPECT_TRUE(ReceivedTexts().empty()) << "nothing before the first scene";
    // The frames run in here load the scene, and the requests follow from that.
    ASSERT_TRUE(RunUntil([&] { return ReceivedTexts().size() >= 2; }));
    EXPECT_NE(dynamic_cast<RqServerHelper*>(manager().listener()), nullptr);
}

} // namespace
