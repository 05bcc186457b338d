// Where the game asks for its interstitials and its banner, and on what condition: the level-start
// check, the main menu (its banner, its test button and the settings dialog it opens).
#include "game/play/LevelSceneFixture.h"
#include "game/progress/ProgressFixture.h"

#include "GameScenes.h"
#include "fixtures/FakePlugin.h"
#include "framework/DialogManager.h"
#include "platform/AdManager.h"
#include "progress/MainMenuScene.h"
#include "progress/MainUIManager.h"
#include "progress/UserDataManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The placements of the optimised interstitials the plugin was asked for, in order.
std::vector<std::string> Interstitials(const FakePlugin& plugin) {
    std::vector<std::string> shown;
    for (const FakePlugin::Call& call : plugin.calls)
        if (call.method == "ShowOptimizedInter" && !call.args.empty()) shown.push_back(call.args[0]);
    return shown;
}

class LevelStartAdTest : public LevelSceneFixture {};

TEST_F(LevelStartAdTest, ALevelStartWithoutALessonShowsThePassLevelInterstitialFromLevelFiveOn) {
    struct Case {
        int level;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{4, {}}, Case{5, {"PassLevel"}}}) {
        SCOPED_TRACE(c.level);
        auto plugin = FakePlugin::Install();
        LoadLevel(c.level);
        EXPECT_EQ(Interstitials(*plugin), std::vector<std::string>{}) << "not while the level's start dialog is up";
        Seconds(3);
        ASSERT_FALSE(IsShowing("BeginBorderUI"));
        EXPECT_EQ(Interstitials(*plugin), c.shown);
    }
}

class MenuAdTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        MainMenuScene::RegisterTemplates(*registry);
        RegisterGameScenes();
        world().RegisterScene(2, "Level", [] {});
        plugin = FakePlugin::Install();
        udm().Init();
    }
    void OpenMenu() {
        world().LoadScene(1);
        Frames(4);
    }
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
    OpenMenu();
    EXPECT_EQ(plugin->Count("ShowBanner"), 2);
}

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
        DialogManager::Instance()->PooledDialog("SettingBorderUI")->Close();
        Frames(60);
    }
}

TEST_F(MenuAdTest, TheTestButtonShowsTheTestInterstitial) {
    OpenMenu();
    plugin->calls.clear();
    menu().TestAD();
    EXPECT_EQ(Interstitials(*plugin), std::vector<std::string>{"Test"});
}

} // namespace
