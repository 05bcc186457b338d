// Where the game asks for its adverts, and on what condition: the videos of the item offers and of the
// revival offer (by the failure), the level-start check's interstitial, the lesson screen's banner, and
// the main menu's banner, its test button and the settings dialog it opens.
#include "game/play/LevelSceneFixture.h"
#include "game/progress/ProgressFixture.h"

#include "GameScenes.h"
#include "fixtures/FakePlugin.h"
#include "framework/DialogManager.h"
#include "platform/AdManager.h"
#include "platform/AdMask.h"
#include "play/FailType.h"
#include "play/LastOneWarnBorderUI.h"
#include "play/NoItemBorderUI.h"
#include "play/RevivalBorderUI.h"

#include "engine/ui/Button.h"
#include "progress/MainMenuScene.h"
#include "progress/MainUIManager.h"
#include "progress/UserDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The placements of the optimised interstitials the plugin was asked for, in order.
std::vector<std::string> Interstitials(const FakePlugin& plugin) {
    std::vector<std::string> shown;
    // A call recorded without arguments is passed over, so args[0] is not read from an empty list.
    for (const FakePlugin::Call& call : plugin.calls)
        if (call.method == "ShowOptimizedInter" && !call.args.empty()) shown.push_back(call.args[0]);
    return shown;
}

class LevelAdTest : public LevelSceneFixture {};

// Levels 4 and 5 lie on the two sides of the limit. Each round installs a new plugin, so its
// record starts empty.
TEST_F(LevelAdTest, ALevelStartWithoutALessonShowsThePassLevelInterstitialFromLevelFiveOn) {
    struct Case {
        int level;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{4, {}}, Case{5, {"PassLevel"}}}) {
        SCOPED_TRACE(c.level);
        auto plugin = FakePlugin::Install();
        LoadLevel(c.level);
        EXPECT_EQ(Interstitials(*plugin), std::vector<std::string>{}) << "not while the level's start dialog is up";
        // Gives the start dialog time to go away. The check after it matters most for level 4,
        // where an empty list would prove nothing while the dialog was still up.
        Seconds(3);
        ASSERT_FALSE(IsShowing("BeginBorderUI"));
        EXPECT_EQ(Interstitials(*plugin), c.shown);
    }
}

// Fails level 2 in three ways and presses the video button of the offer that follows. Only the
// failure type differs between the rows, so the situation passed to the plugin must come from it.
TEST_F(LevelAdTest, TheRevivalVideoIsPlacedByTheFailure) {
    struct Case {
        FailType why;
        const char* situation;
    };
    for (const Case& c : {Case{FailType::NoVaildGroup, "NoVaildRevival"}, Case{FailType::NoTime, "NoTimeRevival"},
                          Case{FailType::NoStep, "NoStepRevival"}}) {
        SCOPED_TRACE(c.situation);
        SetUp();
        auto plugin = FakePlugin::Install();
        plugin->bools["IsVideoReady"] = true;
        LoadLevel(2);
        Seconds(3);
        // Has to be set before OnFail, because the offer that comes out of it places its video by
        // this value.
        rules().gameFieldData->failType = c.why;
        rules().OnFail();
        Seconds(1.05);
        auto* revival = dynamic_cast<RevivalBorderUI*>(DialogManager::Instance()->PooledDialog("RevivalBorderUI"));
        ASSERT_NE(revival, nullptr);
        ASSERT_TRUE(IsShowing("RevivalBorderUI"));
        // Drops what the level start and the failure asked of the plugin, leaving only what the
        // button leads to.
        plugin->calls.clear();
        revival->btnVideoRevial->Click();
        ASSERT_EQ(plugin->Count("ShowVideo"), 1);
        for (const FakePlugin::Call& call : plugin->calls)
            if (call.method == "ShowVideo") {
                EXPECT_EQ(call.args, std::vector<std::string>{c.situation});
            }
        // The video is never watched to its end here: the offer stays and nothing is revived.
        EXPECT_FALSE(revival->isRevival);
        // No OnAdShow follows the request, so the loading mask is still up and holds the time
        // scale at 0; it is lifted before the next row.
        AdMask::Instance()->Hide();
    }
}

TEST_F(LevelAdTest, TheItemOffersPlaceTheirVideos) {
    struct Case {
        const char* situation;
        // Runs after the level has loaded, so each dialog is created in the level its own row has
        // just started.
        std::function<void()> press;
    };
    const Case cases[] = {
        {"NoItemVideo",
         [this] {
             auto* offer = DialogManager::Instance()->ShowDialog<NoItemBorderUI>();
             offer->Init(ItemType::RotateItem);
             Seconds(1);
             // The handler is called directly, not through its button; the second before it lets
             // the dialog open.
             offer->OnVideoGetItem();
         }},
        {"LastOneWarnVideo",
         [this] {
             auto* warning = DialogManager::Instance()->ShowDialog<LastOneWarnBorderUI>();
             Seconds(1);
             warning->OnVideo();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        SetUp();
        auto plugin = FakePlugin::Install();
        plugin->bools["IsVideoReady"] = true;
        LoadLevel(2);
        Seconds(3);
        plugin->calls.clear();
        c.press();
        ASSERT_EQ(plugin->Count("ShowVideo"), 1);
        for (const FakePlugin::Call& call : plugin->calls)
            if (call.method == "ShowVideo") {
                EXPECT_EQ(call.args, std::vector<std::string>{c.situation});
            }
        AdMask::Instance()->Hide();
    }
}

// Level 2 shows the banner and does not hide it, so the single HideBanner counted at the end comes
// from InitForCourse.
TEST_F(LevelAdTest, TheLessonScreenHidesTheBanner) {
    auto plugin = FakePlugin::Install();
    LoadLevel(2);
    Seconds(3);
    ASSERT_EQ(plugin->Count("ShowBanner"), 1) << "level 2 shows it";
    hud().InitForCourse();
    EXPECT_EQ(plugin->Count("HideBanner"), 1);
}

// Opens the main menu against a plugin that is installed before any scene is loaded, so the calls
// made while the menu comes up are recorded too.
class MenuAdTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        MainMenuScene::RegisterTemplates(*registry);
        RegisterGameScenes();
        // Comes after the game's own scenes are registered and gives scene 2 an empty body: these
        // tests need nothing from a level.
        world().RegisterScene(2, "Level", [] {});
        plugin = FakePlugin::Install();
        udm().Init();
    }
    // Scene 1 is the menu. The load is finished over the following frames, so menu() may be used
    // only after this returns.
    void OpenMenu() {
        world().LoadScene(1);
        Frames(4);
    }
    // Dereferences the current instance without a check, which makes an earlier OpenMenu a
    // precondition.
    MainUIManager& menu() { return *MainUIManager::inst.Get().Get(); }

    std::shared_ptr<FakePlugin> plugin;
};

TEST_F(MenuAdTest, TheMenuShowsTheBannerAtTheBottomEachTimeItIsEnabled) {
    OpenMenu();
    ASSERT_EQ(plugin->Count("ShowBanner"), 1);
    for (const FakePlugin::Call& call : plugin->calls)
        if (call.method == "ShowBanner") {
            EXPECT_EQ(call.args, std::vector<std::string>{"false"}) << "at the bottom";
        }
    // A level hides it; the menu asks for it again when it is back.
    AdManager::HideBanner();
    // Without the HideBanner before it the manager would take the banner as still showing, pass
    // over the second request, and the count would stay at 1.
    OpenMenu();
    EXPECT_EQ(plugin->Count("ShowBanner"), 2);
}

// Best levels 2 and 3 lie on the two sides of the limit. The best level is set before the menu
// opens, and the calls made by opening it are cleared, so the list holds only what OnSetting asked
// for.
TEST_F(MenuAdTest, TheSettingsShowTheirInterstitialFromABestLevelOfThreeOn) {
    struct Case {
        int best;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{2, {}}, Case{3, {"Setting"}}}) {
        SCOPED_TRACE(c.best);
        UserDataManager::SetBestStage(c.best);
        OpenMenu();
        plugin->calls.clear();
        menu().OnSetting();
        Frames(2);
        EXPECT_EQ(Interstitials(*plugin), c.shown);
        // Closes the dialog and gives it 60 frames to go, so the next row opens the settings
        // afresh.
        DialogManager::Instance()->PooledDialog("SettingBorderUI")->Close();
        Frames(60);
    }
}

// The test sets no best level first, unlike the one for the settings.
TEST_F(MenuAdTest, TheTestButtonShowsTheTestInterstitial) {
    OpenMenu();
    plugin->calls.clear();
    menu().TestAD();
    EXPECT_EQ(Interstitials(*plugin), std::vector<std::string>{"Test"});
}

} // namespace
