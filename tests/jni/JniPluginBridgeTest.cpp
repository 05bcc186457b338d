// The plugin bridge over JNI, against stand-ins of the plugin's three Java classes that write down every
// call with its Java types: each method's signature and result, Java exceptions, callbacks by name from
// the caller's thread and from another, and the local references a call leaves behind.
#include "JavaVm.h"

#include "fixtures/AppFixture.h"
#include "fixtures/TestRegistry.h"

#include "platform/AdManager.h"
#include "platform/AndroidHelper.h"
#include "platform/ConstantSetting.h"
#include "platform/PlatformManager.h"
#include "platform/jni/JniPluginBridge.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kRecorder = "com.vesta.plugin.Recorder";

} // namespace

// Each test gets a new bridge, but the Java VM and the state of its classes outlive the test. A
// test first tells the recorder what the plugin shall answer, throw or call back, then uses the
// game's wrappers, and at last compares the noted calls, the results or the log.
class JniPluginBridgeTest : public AppFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a VM.
        ASSERT_NE(testvm::Vm(), nullptr);
        AppFixture::SetUp();
        InstallTestRegistry();
        bridge = std::make_shared<JniPluginBridge>(testvm::Vm());
        // The wrappers reach the plugin through this static, so it is set before the managers are
        // initialized.
        AndroidHelper::bridge = bridge;
        // Clears answers and failures left by the test before. It runs ahead of Initialize, so a
        // plugin call made there would turn up in the first TakeCalls.
        Recorder("Reset");
        PlatformManager::Initialize();
        AdManager::Initialize();
        engine::LogCapture::Clear();
    }
    void TearDown() override {
        // The static and the member share the bridge. Both let go of it before the app is taken
        // down.
        AndroidHelper::bridge = nullptr;
        bridge.reset();
        AppFixture::TearDown();
    }

    // Uses the bridge under test for the preparation as well. The C++ types of the arguments
    // choose the Java method, so {"IsVideoReady", true} needs one that takes a String and a
    // boolean.
    void Recorder(const std::string& method, const PluginArgs& args = {}) { bridge->CallStatic(kRecorder, method, args); }
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> calls;
        // The calls come back as one text with a line for each, and an empty text gives an empty
        // list. An argument with a line break in it would be split into two entries.
        std::istringstream lines(bridge->CallStaticText(kRecorder, "TakeCalls", {}));
        for (std::string line; std::getline(lines, line);) calls.push_back(line);
        return calls;
    }
    static std::string PluginClass() { return ConstantSetting::Instance().pluginClass; }

    std::shared_ptr<JniPluginBridge> bridge;
};

TEST_F(JniPluginBridgeTest, EachPluginMethodIsCalledWithItsJavaSignature) {
    // ShowVideo asks IsVideoReady first and goes on when the answer is true, so without this its
    // case would not record the second call.
    Recorder("AnswerBool", {"IsVideoReady", true});
    struct Case {
        std::function<void()> call;
        std::vector<std::string> recorded;
    };
    using P = PlatformManager;
    using A = AdManager;
    // The type of the value picks the Java overload: 2 goes to (String, int), a text to (String,
    // String). The emoji lies outside the 16-bit range, where JNI's modified UTF-8 differs from
    // real UTF-8, so it shows whether texts are converted properly. The byte 0xFF is not valid
    // UTF-8 and arrives as U+FFFD. Its literal is split before the "b", which would otherwise be
    // read as another hex digit.
    const Case cases[] = {
        {[] { P::Login(); }, {"VestaPlugin.Login()"}},
        {[] { P::GetVersionName(); }, {"VestaPlugin.GetVersionName()"}},
        {[] { P::GetChannel(); }, {"VestaPlugin.GetChannel()"}},
        {[] { P::GetPid(); }, {"VestaPlugin.GetPid()"}},
        {[] { P::GetNickName(); }, {"VestaPlugin.getNickName()"}},
        {[] { P::IsRedPackVersion(); }, {"VestaPlugin.IsRedPackVersion()"}},
        {[] { P::ShowWebView("https://a.example/?q=1"); }, {"VestaPlugin.ShowWebView(String https://a.example/?q=1)"}},
        {[] { P::ShowUserAgreement(); }, {"VestaPlugin.ShowUserAgreement()"}},
        {[] { P::ShowPrivacyPolicy(); }, {"VestaPlugin.ShowPrivacyPolicy()"}},
        {[] { P::AgreePrivacyPolicy(); }, {"VestaPlugin.AgreePrivacyPolicy()"}},
        {[] { P::DoVibrate(35); }, {"VestaPlugin.DoVibrate(int 35)"}},
        {[] { P::SetCustomValue("kNativePress", 2); }, {"VestaPlugin.SetCustomValue(String kNativePress, int 2)"}},
        {[] { P::SetCustomValue("kAdConfig", R"({"id":"广告😀"})"); },
         {R"(VestaPlugin.SetCustomValue(String kAdConfig, String {"id":"广告😀"}))"}},
        {[] { P::SetCustomValue("kBroken", "a\xff" "b"); }, {"VestaPlugin.SetCustomValue(String kBroken, String a\uFFFDb)"}},
        {[] { P::OnBackPressed(); }, {"VestaPlugin.OnBackPressed()"}},
        {[] { P::GoGameCenter(); }, {"VestaPlugin.GoGameCenter()"}},
        {[] { P::Instance()->HideLoadingView(); }, {"VestaPlugin.HideLoadingView()"}},
        {[] { A::Instance()->IsBannerReady(); }, {"AdManager.IsBannerReady()"}},
        {[] { A::ShowSplash(); }, {"AdManager.ShowSplash()"}},
        {[] { A::ShowHotSplash(); }, {"AdManager.ShowHotSplash()"}},
        {[] { A::LoadVideo(); }, {"AdManager.LoadVideo()"}},
        {[] { A::Instance()->ShowVideo("NoItemVideo", [] {}); },
         {"AdManager.IsVideoReady()", "AdManager.ShowVideo(String NoItemVideo)"}},
        {[] { A::ShowBanner(true); }, {"AdManager.ShowBanner(boolean true)"}},
        {[] { A::HideBanner(); }, {"AdManager.HideBanner()"}},
        {[] { A::ShowInterstitial("PassLevel"); }, {"AdManager.ShowInterstitial(String PassLevel)"}},
        {[] { A::ShowOptimizedInter("Pause"); }, {"AdManager.ShowOptimizedInter(String Pause)"}},
        {[] { A::ShowVideoInterstitial(); }, {"AdManager.ShowVideoInterstitial()"}},
        {[] { A::ShowNative("Setting"); }, {"AdManager.ShowNative(String Setting)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded.back());
        c.call();
        // Taking the calls also empties the list, so each case is compared with its own calls
        // alone. An unexpected additional call fails it as well.
        EXPECT_EQ(TakeCalls(), c.recorded);
    }
    for (const char* method : {"track", "userSet", "userAdd"}) {
        SCOPED_TRACE(method);
        // The tracking methods take a single String, so event name and properties travel together
        // as one JSON list.
        AndroidHelper::CallAndroidStatic(ConstantSetting::Instance().trackClass, method, {R"(["level_begin",{"a":1}])"});
        EXPECT_EQ(TakeCalls(), std::vector<std::string>{std::string("ThinkingAnalytics.") + method +
                                                        R"((String ["level_begin",{"a":1}]))"});
    }
}

TEST_F(JniPluginBridgeTest, ResultsComeBackAsThePluginGaveThem) {
    EXPECT_EQ(PlatformManager::GetVersionName(), "") << "a null String is an empty text";
    EXPECT_EQ(PlatformManager::GetChannel(), "default");
    EXPECT_FALSE(PlatformManager::IsRedPackVersion());
    EXPECT_FALSE(AdManager::Instance()->IsVideoReady());

    Recorder("Answer", {"GetChannel", "PZRVIVO"});
    // Java holds the emoji as two 16-bit units. They have to come back as one four-byte UTF-8
    // character, which JNI's own UTF functions would not give.
    Recorder("Answer", {"getNickName", "玩家😀"});
    Recorder("AnswerBool", {"IsRedPackVersion", true});
    Recorder("AnswerBool", {"IsVideoReady", true});
    EXPECT_EQ(PlatformManager::GetChannel(), "PZRVIVO");
    EXPECT_EQ(PlatformManager::GetNickName(), "玩家😀");
    EXPECT_TRUE(PlatformManager::IsRedPackVersion());
    EXPECT_TRUE(AdManager::Instance()->IsVideoReady());
}

TEST_F(JniPluginBridgeTest, AJavaExceptionReachesTheCallerAndLeavesTheVmReady) {
    Recorder("Fail", {"GetChannel", "渠道未就绪"});
    Recorder("Fail", {"DoVibrate", "no vibrator"});
    // This method keeps working and is called after each failure below, to show that the VM still
    // takes calls.
    Recorder("Answer", {"GetPid", "10086"});
    const std::string plugin = PluginClass();
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string exception, mention;
    };
    // The first two exceptions are thrown by Java code inside the method, the other three by the
    // VM while it looks for the class or method. The return type is part of a JNI signature, so
    // asking GetChannel for a bool finds no method, although one of that name returns a String.
    const Case cases[] = {
        {"text", [&] { AndroidHelper::CallAndroidStatic<std::string>(plugin, "GetChannel"); },
         "java.lang.IllegalStateException: 渠道未就绪", ""},
        {"void", [&] { AndroidHelper::CallAndroidStatic(plugin, "DoVibrate", {20}); },
         "java.lang.IllegalStateException: no vibrator", ""},
        {"no such method", [&] { AndroidHelper::CallAndroidStatic(plugin, "Logout"); }, "java.lang.NoSuchMethodError", "Logout"},
        {"another signature", [&] { AndroidHelper::CallAndroidStatic<bool>(plugin, "GetChannel"); },
         "java.lang.NoSuchMethodError", "GetChannel"},
        {"no such class", [&] { AndroidHelper::CallAndroidStatic("com.vesta.plugin.Missing", "Login"); },
         "java.lang.NoClassDefFoundError", "com/vesta/plugin/Missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Records the failure without throwing, so the check after the try block still runs.
            ADD_FAILURE() << "no exception";
        } catch (const PluginException& e) {
            // The VM words its own errors: their class comes first and they name what was missing.
            const std::string what = e.what();
            // Compares the start of the text. For the two exceptions thrown by the plugin this
            // takes in the message as well, and their empty `mention` is found in any text.
            EXPECT_EQ(what.substr(0, c.exception.size()), c.exception) << what;
            EXPECT_NE(what.find(c.mention), std::string::npos) << what;
        }
        // JNI forbids nearly all calls while a Java exception is pending, so the bridge has to
        // clear it before it throws its own.
        EXPECT_EQ(PlatformManager::GetPid(), "10086") << "the next call goes through";
    }
    // The game's own wrappers write the failure to the log and go on with their default.
    EXPECT_EQ(PlatformManager::GetChannel(), "default");
    // The failure set for DoVibrate is still in force, so the wrapper must catch it here.
    EXPECT_NO_THROW(PlatformManager::DoVibrate(20));
    EXPECT_TRUE(engine::LogCapture::Contains("no vibrator"));
}

TEST_F(JniPluginBridgeTest, CallbacksByAKnownNameReachTheGameInItsNextFrameAndOthersAreDropped) {
    Recorder("AnswerBool", {"IsVideoReady", true});
    // The values are the plugin method that sets off the callback, the object and callback names,
    // the text passed along, and whether it comes from another thread.
    Recorder("Reply", {"Login", "PlatformManager", "OnLogin", "player-9", false});
    // The plugin reports the end of a video from a thread of its own.
    Recorder("Reply", {"ShowVideo", "AdManager", "OnAdShowEnd", "Video", true});
    // Object and callback name must match as a pair. Here the object is known but the callback is
    // not; the next line has a known callback under the wrong object, and "player-0" would join
    // the logins if it got through.
    Recorder("Reply", {"GoGameCenter", "PlatformManager", "OnGameCenterClosed", "x", false});
    Recorder("Reply", {"OnBackPressed", "GameManager", "OnLogin", "player-0", false});

    std::vector<std::string> logins;
    PlatformManager::loginEvent->Add([&](std::string id) { logins.push_back(id); });
    int paid = 0;
    PlatformManager::Login();
    AdManager::Instance()->ShowVideo("FreeVideoGold", [&] { ++paid; });
    PlatformManager::GoGameCenter();
    PlatformManager::OnBackPressed();
    // Even the login, reported on the caller's own thread, must wait for the frame and not run
    // inside the call that caused it.
    EXPECT_TRUE(logins.empty());
    EXPECT_EQ(paid, 0);

    Frame();
    EXPECT_EQ(logins, std::vector<std::string>{"player-9"});
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(engine::LogCapture::Contains("PlatformManager.OnGameCenterClosed is not one the game takes"));
    EXPECT_TRUE(engine::LogCapture::Contains("GameManager.OnLogin is not one the game takes"));
}

TEST_F(JniPluginBridgeTest, ACallLeavesNoLocalReferenceBehind) {
    Recorder("Answer", {"GetChannel", "PZRVIVO"});
    Recorder("Fail", {"DoVibrate", "no vibrator"});
    // Local references are released when native code returns to Java, which this C++ thread does
    // not do, so a single one left behind would add up to 300. The four calls cover a text result,
    // two text arguments, an exception from Java and a method that does not exist.
    for (int i = 0; i < 300; ++i) {
        PlatformManager::GetChannel();
        PlatformManager::SetCustomValue("kAdConfig", "{}");
        PlatformManager::DoVibrate(1);
        AndroidHelper::TryCallAndroidStatic(PluginClass(), "NoSuchMethod");
    }
    // Empties the recorder's list and brings one long text back through the bridge. The result
    // itself is not needed.
    TakeCalls();
    // JNI's checks warn once the thread holds more local references than it made room for.
    EXPECT_EQ(testvm::Output().find("local refs"), std::string::npos) << testvm::Output();
    // Output() goes back to the start of the VM, so a warning caused by an earlier test in the
    // same run fails this one too.
    EXPECT_EQ(testvm::Output().find("WARNING"), std::string::npos) << testvm::Output();
}
