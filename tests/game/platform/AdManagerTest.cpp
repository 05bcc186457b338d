// Rewarded videos, interstitials, the banner and the warm-start splash, off the phone and against a
// plugin that records its calls; the loading mask and the time scale it holds.
#include "fixtures/AppFixture.h"
#include "fixtures/FakePlugin.h"
#include "fixtures/TestRegistry.h"

#include "platform/AdHelper.h"
#include "platform/AdManager.h"
#include "platform/AdMask.h"
#include "platform/AdType.h"
#include "platform/PlatformManager.h"

#include "engine/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down every event it hears, "OnAdShow:Video".
class RecordingListener : public IAdListener {
public:
    // Kept in order of arrival and compared as a whole, so an extra, missing or reordered event
    // fails the test that reads it.
    std::vector<std::string> heard;
    void OnAdLoadStart(const std::string& t) override { heard.push_back("OnAdLoadStart:" + t); }
    void OnAdLoadSuccess(const std::string& t) override { heard.push_back("OnAdLoadSuccess:" + t); }
    void OnAdLoadFailed(const std::string& t) override { heard.push_back("OnAdLoadFailed:" + t); }
    void OnAdShow(const std::string& t) override { heard.push_back("OnAdShow:" + t); }
    void OnAdShowEnd(const std::string& t) override { heard.push_back("OnAdShowEnd:" + t); }
    void OnAdClose(const std::string& t) override { heard.push_back("OnAdClose:" + t); }
    void OnAdClick(const std::string& t) override { heard.push_back("OnAdClick:" + t); }
};

} // namespace

// Watches the manager from outside: paid rises in the callback that Reward hands to ShowVideo,
// starts and closes through the manager's two video events. Without a call to Phone a test runs on
// the off-the-phone path.
class AdManagerTest : public AppFixture {
protected:
    // gtest calls this once per test and the table tests call it again for each row, so it sets
    // the counters to zero itself instead of leaving that to their initialisers.
    void SetUp() override {
        AppFixture::SetUp();
        InstallTestRegistry();
        paid = starts = closes = 0;
        AdManager::Initialize();
        PlatformManager::Initialize(); // hands the plugin's callbacks out every frame
        AdManager::videoStartEvent->Add([this] { ++starts; });
        AdManager::videoCloseEvent->Add([this] { ++closes; });
    }
    AdManager& ads() { return *AdManager::Instance(); }
    // Installing the fake is what puts the game on the phone. The IsVideoReady answer decides how
    // far a video request gets: with false the plugin receives no ShowVideo and the new reward is
    // not stored.
    std::shared_ptr<FakePlugin> Phone(bool videoReady = true) {
        auto plugin = FakePlugin::Install();
        plugin->bools["IsVideoReady"] = videoReady;
        return plugin;
    }
    // The payment is counted whenever the manager runs the callback, be it inside ShowVideo or
    // frames later.
    void Reward(const std::string& situation) {
        ads().ShowVideo(situation, [this] { ++paid; });
    }
    // Off to the background for `seconds` of the wall clock, and back.
    void AwayFor(double seconds) {
        app->SetPaused(true);
        // The clock moves between the pause and the return, so the manager finds all of `seconds`
        // as time away.
        app->clock().Add(seconds);
        Frame();
        app->SetPaused(false);
    }

    int paid = 0, starts = 0, closes = 0;
};

// No plugin is installed and no frame runs, so the payment and the close event must both come from
// inside ShowVideo. The close event is raised once here, against twice for a video watched on the
// phone.
TEST_F(AdManagerTest, OffThePhoneAVideoPaysBeforeShowVideoReturns) {
    Reward("NoItemVideo");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(AdMask::isMasking.Get()) << "no mask off the phone";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Takes one video through request, show, end and close by calling the handlers directly. Nothing
// goes through the plugin's queue, so no frame is needed between the steps.
TEST_F(AdManagerTest, AVideoWatchedToItsEndPaysOnceAndIsClosedTwice) {
    auto plugin = Phone();
    Reward("NoStepRevival");
    EXPECT_EQ(paid, 0);
    ASSERT_EQ(plugin->Count("ShowVideo"), 1);
    // back() is the request as long as ShowVideo is the last plugin call that Reward leads to;
    // another call after it would upset this check and the next.
    EXPECT_EQ(plugin->calls.back().args, std::vector<std::string>{"NoStepRevival"});
    EXPECT_EQ(plugin->calls.back().className, "com.vesta.plugin.ad.AdManager");
    EXPECT_TRUE(AdMask::isMasking.Get());
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game stands still while the video is fetched";

    // The mask and the stopped time belong to the fetching alone: both end when the video appears,
    // not when it is over.
    ads().OnAdShow(AdType::Video);
    EXPECT_FALSE(AdMask::isMasking.Get());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(starts, 1);

    // The end pays and raises the close event, then the close raises it again, hence closes == 2
    // with paid == 1. Whatever subscribes to videoCloseEvent must bear two calls for one watched
    // video.
    ads().OnAdShowEnd(AdType::Video);
    ads().OnAdClose(AdType::Video);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(closes, 2);
}

TEST_F(AdManagerTest, AVideoNotWatchedToItsEndOrNotReadyPaysNothing) {
    struct Case {
        const char* name;
        bool ready;
        std::vector<const char*> events; // what the plugin reports, in order
        // Raises of videoCloseEvent to expect: a load failure raises none, a close before the end
        // raises one.
        int closes;
    };
    const Case cases[] = {
        {"closed early", true, {"OnAdShow", "OnAdClose"}, 1},
        {"failed to load", true, {"OnAdLoadStart", "OnAdLoadFailed"}, 0},
        {"not ready", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row with counters at zero and a new app, so that no mask or count is carried
        // over from the row before.
        SetUp();
        auto plugin = Phone(c.ready);
        Reward("NoEnergyVideo");
        for (const char* event : c.events) {
            // A frame after each message hands it to the manager before the next one is sent.
            plugin->Send("AdManager", event, AdType::Video);
            Frame();
        }
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(closes, c.closes);
        // In the load-failure row the mask put up by the request has to come off although no
        // OnAdShow ever arrives.
        EXPECT_FALSE(AdMask::isMasking.Get());
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(plugin->Count("ShowVideo"), c.ready ? 1 : 0);
    }
}

// The exception must stay inside ShowVideo, since one that got out would fail the test. The fake
// counts the call even though it throws, so the count of 1 proves the request reached the plugin.
TEST_F(AdManagerTest, AVideoRequestThePluginThrowsFromLiftsTheMaskAgain) {
    auto plugin = Phone();
    plugin->throwing = {"ShowVideo"};
    Reward("NoItemVideo");
    EXPECT_EQ(plugin->Count("ShowVideo"), 1);
    EXPECT_FALSE(AdMask::isMasking.Get());
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the game goes on";
    EXPECT_EQ(paid, 0);
}

// The pending reward is replaced only when a video is ready. Here the first callback is stored,
// the second request finds none ready and leaves it alone, and the end of the first video pays
// that first callback: paid == 1.
TEST_F(AdManagerTest, ANewRequestWithoutAReadyVideoKeepsTheLastReward) {
    auto plugin = Phone();
    Reward("FreeVideoGold");
    plugin->bools["IsVideoReady"] = false;
    ads().ShowVideo("FreeVideoGold", [] { FAIL() << "not stored: no video was ready"; });
    ads().OnAdShowEnd(AdType::Video);
    EXPECT_EQ(paid, 1);
}

// Messages from the plugin are queued by Send and handed out by Frame. Four are sent and two get
// through, because both the object name and the method name have to be known.
TEST_F(AdManagerTest, CallbacksReachTheManagerByNameAndTheListenerAfterIt) {
    auto plugin = Phone();
    auto listener = std::make_shared<RecordingListener>();
    ads().SetListener(listener);
    Reward("LastOneWarnVideo");
    plugin->Send("AdManager", "OnAdShow", AdType::Video);
    plugin->Send("AdManager", "OnAdShowEnd", AdType::Video);
    plugin->Send("AdManager", "OnAdReward", AdType::Video); // not a method the game takes
    plugin->Send("UserDataManager", "OnAdShowEnd", AdType::Video); // not an object the plugin may call
    EXPECT_EQ(paid, 0) << "nothing happens before the game's own frame";
    Frame();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"OnAdShow:Video", "OnAdShowEnd:Video"}));
}

// Two advert types times two endings run on one manager, so each round must leave the mask off for
// the next.
TEST_F(AdManagerTest, InterstitialsAndNativeAdvertsSwallowTouchesUntilClosedOrClicked) {
    Phone();
    for (const char* type : {AdType::Interstitial, AdType::Native}) {
        for (const char* end : {"OnAdClose", "OnAdClick"}) {
            SCOPED_TRACE(std::string(type) + " " + end);
            ads().OnAdShow(type);
            ASSERT_TRUE(AdMask::isMasking.Get());
            // The mask that covers a loading video is used here fully transparent, and without
            // stopping the time.
            EXPECT_FLOAT_EQ(AdMask::Instance()->_canvasGroup->alpha(), 0) << "invisible";
            EXPECT_EQ(engine::Time::timeScale(), 1) << "an interstitial does not stop the game";
            // OnPluginMessage picks the handler by its name, which lets one line drive both
            // endings.
            ads().OnPluginMessage(end, type);
            EXPECT_FALSE(AdMask::isMasking.Get());
        }
    }
}

// Sends real presses through the input service instead of calling Click, because what matters is
// which layer receives the touch. The tap at {360, 640} is the middle of the 720 by 1280 screen.
TEST_F(AdManagerTest, TheInvisibleLayerKeepsTheGamesButtonsFromBeingPressedThroughAnInterstitial) {
    Phone();
    engine::Screen::SetSize(720, 1280);
    auto* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::RectTransform>();
    screen->AddComponent<engine::Canvas>();
    screen->AddComponent<engine::CanvasScaler>();
    engine::RectTransform* rect = engine::RectTransform::CreateObject("Button", screen);
    rect->SetSizeDelta({120, 80});
    rect->gameObject().AddComponent<engine::Image>();
    int clicks = 0;
    rect->gameObject().AddComponent<engine::Button>()->onClick += [&] { ++clicks; };
    auto& input = app->GetService<engine::InputService>();
    const auto tap = [&] {
        input.Press({360, 640});
        input.Release({360, 640});
    };
    // This tap proves that the position hits the button. Without it the unchanged count under the
    // advert could just as well mean a tap that missed.
    tap();
    ASSERT_EQ(clicks, 1) << "the button is there to be pressed";

    ads().OnAdShow(AdType::Interstitial);
    tap();
    EXPECT_EQ(clicks, 1) << "the advert is over the game";
    ads().OnAdClose(AdType::Interstitial);
    tap();
    EXPECT_EQ(clicks, 2);
}

// Showing is remembered and hiding is not checked against that memory: two shows give one call,
// two hides give two, and the show after them goes through as the second call.
TEST_F(AdManagerTest, TheBannerIsAskedForOnceUntilHiddenAndHidingAlwaysReachesThePlugin) {
    auto plugin = Phone();
    AdManager::ShowBanner(false);
    AdManager::ShowBanner(false);
    EXPECT_EQ(plugin->Count("ShowBanner"), 1);
    EXPECT_EQ(plugin->calls.back().args, std::vector<std::string>{"false"});
    AdManager::HideBanner();
    AdManager::HideBanner();
    EXPECT_EQ(plugin->Count("HideBanner"), 2);
    AdManager::ShowBanner(true);
    EXPECT_EQ(plugin->Count("ShowBanner"), 2);
    EXPECT_EQ(plugin->calls.back().args, std::vector<std::string>{"true"});
}

// Time scale 0 would hold a scaled timer for good, so the delay has to count unscaled time. With
// frames of 1/60 s, 59 frames are 0.983 s and 61 are 1.017 s; the check steps over frame 60, where
// rounding could tip it either way.
TEST_F(AdManagerTest, ADelayedInterstitialWaitsRealTimeEvenWhileTheGameStandsStill) {
    auto plugin = Phone();
    engine::Time::SetTimeScale(0);
    AdManager::ShowInterstitial(1.0, "PassLevel");
    Frames(59);
    EXPECT_EQ(plugin->Count("ShowInterstitial"), 0);
    Frames(2);
    ASSERT_EQ(plugin->Count("ShowInterstitial"), 1);
    EXPECT_EQ(plugin->calls.back().args, std::vector<std::string>{"PassLevel"});
}

TEST_F(AdManagerTest, TheWarmSplashNeedsTenSecondsAwayAndNoAdvertSinceTheLastReturn) {
    struct Case {
        const char* name;
        // Used for both the second and the third trip of a row.
        double away;
        const char* shown;   // an advert shown before leaving, or null
        const char* clicked; // an advert clicked before leaving, or null
        int splashes;
    };
    // Ten seconds exactly is enough. A video or an interstitial holds the splash back by being
    // shown, a banner only by being clicked.
    const Case cases[] = {
        {"9 s", 9, nullptr, nullptr, 0},
        {"10 s", 10, nullptr, nullptr, 1},
        {"a video shown", 60, AdType::Video, nullptr, 0},
        {"an interstitial shown", 60, AdType::Interstitial, nullptr, 0},
        {"a video interstitial shown", 60, AdType::VideoInterstitial, nullptr, 0},
        {"a banner shown", 60, AdType::Banner, nullptr, 1},
        {"a banner clicked", 60, nullptr, AdType::Banner, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto plugin = Phone();
        // Uses up the first return, which gives no splash however long the absence, so the next
        // one is judged by the row's own conditions.
        AwayFor(60);
        EXPECT_EQ(plugin->Count("ShowHotSplash"), 0) << "never on the first return after the launch";
        if (c.shown) ads().OnAdShow(c.shown);
        if (c.clicked) ads().OnAdClick(c.clicked);
        // An advert shown and not closed can leave its mask up; it is taken off before the game is
        // left again.
        AdMask::Instance()->Hide();
        AwayFor(c.away);
        EXPECT_EQ(plugin->Count("ShowHotSplash"), c.splashes);
        // No advert comes between these two returns, so the time alone decides: "a video shown"
        // goes from 0 to 1, "10 s" from 1 to 2, and "9 s" stays at 0. A splash therefore does not
        // hold back the next one.
        AwayFor(c.away);
        EXPECT_EQ(plugin->Count("ShowHotSplash"), c.splashes + (c.away >= 10 ? 1 : 0))
            << "an advert counts for one return only";
    }
}

// Pausing alone writes the text, with no frame in between. It is the moment on the fixture's
// clock, down to the second and without a time zone.
TEST_F(AdManagerTest, TheLeavingMomentIsKeptAsTextUnderPauseTime) {
    app->SetPaused(true);
    EXPECT_EQ(app->GetService<engine::Preferences>().GetString(AdManager::kPauseTime), "2026-12-23T10:00:00");
}

TEST_F(AdManagerTest, TheMaskGivesBackTheTimeScaleItFound) {
    AdMask& mask = *AdMask::Instance();
    engine::Time::SetTimeScale(0.5);
    mask.Hide();
    EXPECT_EQ(engine::Time::timeScale(), 1) << "without a Show, the saved time scale is the default 1";

    engine::Time::SetTimeScale(0.5);
    mask.Show();
    mask.Show();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    mask.Hide();
    EXPECT_EQ(engine::Time::timeScale(), 0.5) << "a second Show does not save the 0 the first one set";

    // Hiding switches the canvas object off and keeps it, so it can still be examined here.
    ASSERT_TRUE(mask._maskCanvas);
    EXPECT_EQ(mask._maskCanvas->sortingOrder(), AdMask::kSortingOrder);
    EXPECT_FALSE(mask._maskCanvas->gameObject().activeSelf());
}

// The language is a setting given at the start, so each row starts a new app. French stands for a
// language without a text of its own and gets the English one.
TEST_F(AdManagerTest, TheMaskSpeaksChineseToEveryFormOfChinese) {
    for (const auto& [language, tip] : std::vector<std::pair<std::string, std::string>>{
             {"zh", "广告加载中..."}, {"en", "Ad is loading..."}, {"fr", "Ad is loading..."}}) {
        SCOPED_TRACE(language);
        auto o = DefaultOptions();
        o.settings["language"] = language;
        StartApp(o);
        InstallTestRegistry();
        AdMask::Instance()->Show();
        // The path follows the names of the mask's child objects; renaming one makes Find return
        // null here.
        engine::GameObject* text = AdMask::Instance()->gameObject().Find("Canvas/Mask/Tip");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponent<engine::Text>()->text(), tip);
    }
}

TEST_F(AdManagerTest, TheGamesListenerIsInstalledBeforeTheFirstScene) {
    AdHelper::Initialize();
    // The cast tells an AdHelper from any other listener, and it gives null as well when none is
    // installed.
    EXPECT_NE(dynamic_cast<AdHelper*>(ads()._adListener.get()), nullptr);
}
