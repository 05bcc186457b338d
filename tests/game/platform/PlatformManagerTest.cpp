// The plugin's main class as the game sees it: what each wrapper asks the plugin, what it gives off the
// phone, callbacks by name, and a plugin call that throws.
#include "fixtures/AppFixture.h"
#include "fixtures/FakePlugin.h"
#include "fixtures/TempDir.h"
#include "fixtures/TestRegistry.h"

#include "platform/AdManager.h"
#include "platform/AndroidHelper.h"
#include "platform/DesktopPluginBridge.h"
#include "platform/PlatformManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Drives the PlatformManager wrappers on both of their paths and listens to the events they raise.
// Without a FakePlugin the calls end at DesktopPluginBridge, which keeps them for TakeCalls, and
// the wrappers give their defaults; after FakePlugin::Install the same calls are recorded and
// answered by the fake. Callbacks run the other way: Send queues one, the next Frame hands it to
// the manager, and the event it raises fills logins or launches.
class PlatformManagerTest : public AppFixture {
protected:
    void SetUp() override { Start(); }
    // Kept apart from SetUp so that a test can start the app a second time over the same save
    // directory.
    void Start() {
        auto o = DefaultOptions();
        o.saveDir = saves.path();
        StartApp(o);
        InstallTestRegistry();
        PlatformManager::Initialize();
        PlatformManager::loginEvent->Add([this](std::string id) { logins.push_back(id); });
        PlatformManager::lunchFromGC->Add([this] { ++launches; });
    }

    TempDir saves;
    std::vector<std::string> logins;
    int launches = 0;
};

TEST_F(PlatformManagerTest, OffThePhoneEveryCallIsQuietWithItsOwnDefaults) {
    EXPECT_FALSE(AndroidHelper::OnPhone());
    EXPECT_FALSE(PlatformManager::IsMobile());
    EXPECT_EQ(PlatformManager::GetChannel(), "default");
    // This default depends on the side: true off the phone, but false on it while the plugin gives
    // no answer of its own.
    EXPECT_TRUE(PlatformManager::IsRedPackVersion());
    EXPECT_EQ(PlatformManager::GetVersionName(), "");
    EXPECT_EQ(PlatformManager::GetPid(), "");
    // A direct call has no wrapper to supply a default, so a missing answer is simply the false of
    // its type.
    EXPECT_FALSE(AndroidHelper::CallAndroidStatic<bool>("com.vesta.plugin.ad.AdManager", "IsBannerReady"));

    PlatformManager::Login();
    ASSERT_EQ(logins.size(), 1u) << "reported at once";
    EXPECT_EQ(logins[0].size(), 32u);
    const std::string first = logins[0];
    logins.clear();
    // A new app over the same saves plays the later run. The list was cleared first, so the size
    // check counts the second login alone.
    Start();
    PlatformManager::Login();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0], first) << "the same device in a later run";
}

// The plugin's names are matched exactly, and one differs in case from its wrapper: GetNickName
// calls "getNickName". The fake records arguments as text, so 50 is expected as "50".
TEST_F(PlatformManagerTest, EachWrapperCallsThePluginsMethodOfTheSameNameWithItsArguments) {
    struct Case {
        std::function<void()> call;
        const char* method;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {[] { PlatformManager::Login(); }, "Login", {}},
        {[] { PlatformManager::GetNickName(); }, "getNickName", {}},
        {[] { PlatformManager::ShowWebView("https://a.example/"); }, "ShowWebView", {"https://a.example/"}},
        {[] { PlatformManager::ShowUserAgreement(); }, "ShowUserAgreement", {}},
        {[] { PlatformManager::ShowPrivacyPolicy(); }, "ShowPrivacyPolicy", {}},
        {[] { PlatformManager::AgreePrivacyPolicy(); }, "AgreePrivacyPolicy", {}},
        {[] { PlatformManager::DoVibrate(50); }, "DoVibrate", {"50"}},
        {[] { PlatformManager::SetCustomValue("kRealName", 1); }, "SetCustomValue", {"kRealName", "1"}},
        {[] { PlatformManager::SetCustomValue("kAdConfig", R"({"a":1})"); }, "SetCustomValue", {"kAdConfig", R"({"a":1})"}},
        {[] { PlatformManager::OnBackPressed(); }, "OnBackPressed", {}},
        {[] { PlatformManager::GoGameCenter(); }, "GoGameCenter", {}},
        {[] { PlatformManager::Instance()->HideLoadingView(); }, "HideLoadingView", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // A new fake for each row makes calls.size() == 1 mean that the wrapper made this one call
        // and no other.
        auto plugin = FakePlugin::Install();
        c.call();
        ASSERT_EQ(plugin->calls.size(), 1u);
        EXPECT_EQ(plugin->calls[0].className, "com.vesta.plugin.VestaPlugin");
        EXPECT_EQ(plugin->calls[0].method, c.method);
        EXPECT_EQ(plugin->calls[0].args, c.args);
    }
    EXPECT_TRUE(logins.empty()) << "on the phone the plugin reports the login";
}

TEST_F(PlatformManagerTest, OnThePhoneThePluginsAnswersCount) {
    auto plugin = FakePlugin::Install();
    // An empty channel counts as no answer and becomes "default".
    EXPECT_EQ(PlatformManager::GetChannel(), "default") << "the plugin gave no channel";
    EXPECT_FALSE(PlatformManager::IsRedPackVersion());
    plugin->texts = {{"GetChannel", "PZRVIVO"}, {"GetVersionName", "1.0.3"}, {"GetPid", "10086"}};
    plugin->bools["IsRedPackVersion"] = true;
    EXPECT_EQ(PlatformManager::GetChannel(), "PZRVIVO");
    EXPECT_EQ(PlatformManager::GetVersionName(), "1.0.3");
    EXPECT_EQ(PlatformManager::GetPid(), "10086");
    EXPECT_TRUE(PlatformManager::IsRedPackVersion());
}

// Five messages are sent and two take effect. The object and the method must both be known, letter
// case included, and a method the manager really has, such as Initialize, is still not open to the
// plugin.
TEST_F(PlatformManagerTest, CallbacksByAKnownNameRaiseTheirEventsAndOthersAreIgnored) {
    auto plugin = FakePlugin::Install();
    plugin->Send("PlatformManager", "OnLogin", "player-7");
    plugin->Send("PlatformManager", "OnLaunchFromGameCenter", "gc");
    plugin->Send("PlatformManager", "Initialize", "");
    plugin->Send("PlatformManager", "onlogin", "wrong case");
    plugin->Send("NoSuchObject", "OnLogin", "nobody");
    EXPECT_TRUE(logins.empty()) << "callbacks wait for the game's frame";
    Frame();
    EXPECT_EQ(logins, std::vector<std::string>{"player-7"});
    EXPECT_EQ(launches, 1);
    // A second frame without new messages shows that the queue was emptied by the first.
    Frame();
    EXPECT_EQ(logins.size(), 1u) << "each callback is handed out once";
}

// The exception is handled one layer up: AndroidHelper lets PluginException through, while
// PlatformManager catches it and gives its default, or nothing for a call without a result.
TEST_F(PlatformManagerTest, APluginCallThatThrowsReachesItsCallerAndTheFacadeGoesOnWithItsDefault) {
    auto plugin = FakePlugin::Install();
    plugin->throwing = {"GetChannel", "DoVibrate"};
    EXPECT_THROW(AndroidHelper::CallAndroidStatic<std::string>("com.vesta.plugin.VestaPlugin", "GetChannel"),
                 PluginException);
    EXPECT_EQ(PlatformManager::GetChannel(), "default");
    EXPECT_NO_THROW(PlatformManager::DoVibrate(20));
    EXPECT_EQ(plugin->Count("DoVibrate"), 1);
}

TEST_F(PlatformManagerTest, OffThePhoneTheCallsAreKeptWithTheirArgumentsForTheDriver) {
    // Throws away calls kept from before, such as those of the start, so that the count below is
    // exact.
    DesktopPluginBridge::TakeCalls();
    PlatformManager::DoVibrate(50);
    AdManager::ShowBanner(false);
    AdManager::ShowOptimizedInter("Pause");
    EXPECT_FALSE(AndroidHelper::CallAndroidStatic<bool>("com.vesta.plugin.ad.AdManager", "IsBannerReady"));
    const std::vector<DesktopPluginBridge::Call> calls = DesktopPluginBridge::TakeCalls();
    // Three come from the wrappers and one from the direct AndroidHelper call, in the order they
    // were made.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].className, "com.vesta.plugin.VestaPlugin");
    EXPECT_EQ(calls[0].method, "DoVibrate");
    // The bridge keeps each argument in its own type, 50 as a number and false as a flag, where
    // the fake plugin records text.
    EXPECT_EQ(calls[0].args, PluginArgs{50});
    EXPECT_EQ(calls[1].className, "com.vesta.plugin.ad.AdManager");
    EXPECT_EQ(calls[1].args, PluginArgs{false}) << "a flag stays a flag";
    EXPECT_EQ(calls[2].args, PluginArgs{std::string("Pause")});
    EXPECT_EQ(calls[3].method, "IsBannerReady");
    EXPECT_TRUE(DesktopPluginBridge::TakeCalls().empty()) << "each is taken once";

    // A phone's plugin gets them instead.
    auto plugin = FakePlugin::Install();
    PlatformManager::DoVibrate(50);
    EXPECT_EQ(plugin->Count("DoVibrate"), 1);
    EXPECT_TRUE(DesktopPluginBridge::TakeCalls().empty());
}
