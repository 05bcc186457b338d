/*
 * Launches the game inside a test application and checks what stands after the launch call and
 * after the frames that follow. GameStartup::Launch runs the work that precedes scenes, the first
 * Frame builds scene 0 and runs the launcher's steps, and the last step queues scene 1, which
 * takes over in the second Frame. The launcher's input is the static GameLaunch::settings, set
 * before the launch, and its results are read back from statics such as GameLaunch::IsExtra and
 * GameManager::gameMode. The tests register their scenes with Scenes() before launching.
 */
#include "game/progress/ProgressFixture.h"

#include "GameStartup.h"
#include "framework/GameLaunch.h"
#include "framework/SoundManager.h"
#include "framework/TimeManager.h"
#include "fixtures/FakePlugin.h"
#include "platform/AdHelper.h"
#include "platform/AdManager.h"
#include "platform/PlatformManager.h"
#include "play/GameManager.h"
#include "progress/OnlineManager.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"
#include "progress/UserOperationManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GameLaunchTest : public ProgressFixture {
protected:
    // The launch scene, with a stand-in main menu that marks that it was built.
    void Scenes(bool withMenu = true) {
        // Scene 0 is the launch scene and scene 1 is the index that the launcher's last step
        // loads. Passing false leaves index 1 unregistered, which gives a launch with nowhere to
        // go.
        world().RegisterScene(0, "GameLaunch", [] { GameLaunch::BuildScene(); });
        if (withMenu) world().RegisterScene(1, "menu", [] { engine::GameObject::Create("MenuMarker"); });
    }
    bool Exists(const char* name) { return world().Find(name) != nullptr; }
};

// Compares just the names in the step table, without launching anything. LoadScene(1) has to stay
// last, because the other tests expect the managers, the music and the run's settings to be in
// place while that load is still pending.
TEST_F(GameLaunchTest, TheFirstFrameRunsItsStepsInTheirOrder) {
    const std::vector<std::string> expected = {
        "UserDataManager.Init",   "SoundManager.PlayMusic(BGM)",
        "OnlineManager.Init",     "CourseDataManager.Init",
        "TaskManager.Init",       "UserOperationManager.Init",
        "IsExtra",                "GameManager.gameMode",
        "LoadScene(1)",
    };
    std::vector<std::string> names;
    for (const GameLaunch::Step& step : GameLaunch::Steps()) names.emplace_back(step.name);
    EXPECT_EQ(names, expected);
}

TEST_F(GameLaunchTest, StartStepsRunBeforeTheFirstSceneAndTheLauncherMovesOnToTheMenu) {
    Scenes();
    // Both values differ from the launcher's defaults, false and Normal, so the checks after the
    // first frame can tell copied settings from untouched ones.
    GameLaunch::settings = GameLaunch::Settings{true, GameMode::Infinity};
    GameStartup::Launch(*app);

    // Before any frame: the advertising and platform managers and the network clock are there, the
    // launch scene is not built yet.
    EXPECT_TRUE(Exists("AdManager"));
    EXPECT_TRUE(Exists("PlatformManager"));
    EXPECT_EQ(PlatformManager::targetFrameRate.Get(), 60);
    EXPECT_TRUE(PlatformManager::screenNeverSleeps.Get());
    EXPECT_EQ(VestaFramework::TimeManager::Now(), app->clock().Now()) << "the network clock starts at the device's time";
    // An active scene of -1 means that no scene has been loaded yet; the first Frame turns it into
    // 0.
    EXPECT_EQ(world().activeScene(), -1);
    EXPECT_FALSE(Exists("GameLaunch"));
    // The record has not been filled to one entry per level at this point. The same comparison
    // turns true after the first frame, which places that work in the launcher's steps and not in
    // the startup.
    EXPECT_FALSE(UserDataManager::GameData().stage.stageDatas.size() == static_cast<size_t>(levels));

    Frame();
    EXPECT_EQ(world().activeScene(), 0);
    EXPECT_EQ(UserDataManager::GameData().stage.stageDatas.size(), static_cast<size_t>(levels))
        << "the record has one entry per level";
    ASSERT_NE(SoundManager::Instance()->musicSource->clip(), nullptr);
    EXPECT_EQ(SoundManager::Instance()->musicSource->clip()->name(), "BGM");
    EXPECT_TRUE(SoundManager::Instance()->musicSource->isPlaying());
    for (const char* manager : {"OnlineManager", "TaskManager", "UserOperationManager"})
        EXPECT_TRUE(Exists(manager)) << manager;
    EXPECT_FALSE(TaskManager::Instance()->curTasks.empty()) << "the day's tasks are drawn";
    EXPECT_TRUE(GameLaunch::IsExtra.Get());
    EXPECT_EQ(GameManager::gameMode.Get(), GameMode::Infinity);
    // Loading the menu is only requested during this frame. Scene 0 stays active until the next
    // Frame carries out the switch, so the launcher's results can still be inspected here.
    EXPECT_TRUE(world().loadPending());

    Frame();
    EXPECT_EQ(world().activeScene(), 1);
    EXPECT_TRUE(Exists("MenuMarker"));
    EXPECT_FALSE(Exists("GameLaunch")) << "the launch scene is gone";
    for (const char* manager : {"AdManager", "PlatformManager", "UserDataManager", "SoundManager", "OnlineManager",
                                "TaskManager", "UserOperationManager"})
        EXPECT_TRUE(Exists(manager)) << manager << " outlives the launch scene";
    // One start in total shows that the change of scene neither stopped the music nor began it
    // again.
    EXPECT_EQ(SoundManager::Instance()->musicSource->starts(), 1);
}

TEST_F(GameLaunchTest, ThePluginsLoadingViewGoesOnceTheFirstSceneHasLoaded) {
    Scenes();
    // The fake plugin goes in before the launch, so a call to HideLoadingView made too early would
    // be counted by the zero check below.
    auto plugin = FakePlugin::Install();
    GameStartup::Launch(*app);
    EXPECT_NE(dynamic_cast<AdHelper*>(AdManager::Instance()->_adListener.get()), nullptr)
        << "the game's advertising listener is in before the first scene";
    EXPECT_EQ(plugin->Count("HideLoadingView"), 0) << "nothing is loaded yet";

    Frame();
    EXPECT_EQ(world().activeScene(), 0);
    EXPECT_EQ(plugin->Count("HideLoadingView"), 1);
    // These frames include the switch to the menu, a second scene load. A handler that stayed
    // attached to scene loading would bring the count to 2.
    Frames(3);
    EXPECT_EQ(plugin->Count("HideLoadingView"), 1) << "once, not at every scene load";
}

TEST_F(GameLaunchTest, TheLauncherCopiesItsSettingsIntoTheRun) {
    struct Case {
        const char* name;
        std::optional<GameLaunch::Settings> settings; // nothing: the launcher as the program leaves it
        bool isExtra;
        GameMode mode;
    };
    const Case cases[] = {
        {"defaults", std::nullopt, false, GameMode::Normal},
        {"extra", GameLaunch::Settings{true, GameMode::Normal}, true, GameMode::Normal},
        {"infinity", GameLaunch::Settings{false, GameMode::Infinity}, false, GameMode::Infinity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a restarted application, so the launch goes through its startup
        // and first frame again.
        Restart(Start());
        // What a previous level left behind is overwritten by the launch.
        GameManager::gameMode = c.mode == GameMode::Normal ? GameMode::Infinity : GameMode::Normal;
        // The statics start out as the opposite of what is expected. For the "infinity" case that
        // means Normal and true before the launch, then Infinity and false after it, so a launcher
        // that skipped the copy would fail.
        GameLaunch::IsExtra = !c.isExtra;
        Scenes();
        if (c.settings) GameLaunch::settings = *c.settings;
        GameStartup::Launch(*app);
        Frame();
        // The launcher component can be found because just one frame has run; a second frame would
        // replace its scene with the menu.
        const auto* launch = world().FindObjectOfType<GameLaunch>();
        ASSERT_NE(launch, nullptr);
        EXPECT_EQ(launch->isExtra, c.isExtra);
        EXPECT_EQ(launch->gameMode, c.mode);
        EXPECT_EQ(GameLaunch::IsExtra.Get(), c.isExtra);
        EXPECT_EQ(GameManager::gameMode.Get(), c.mode);
    }
}

TEST_F(GameLaunchTest, ALaunchWithMusicOffInTheRecordStartsTheMenuMusicMuted) {
    UserDataManager::GameData().global.musicOn = false;
    // The changed setting is flushed before the restart, so the next launch has it in the stored
    // record to read.
    udm().FlushData();
    Restart(Start());
    Scenes();
    GameStartup::Launch(*app);
    Frames(2);
    SoundManager& sound = *SoundManager::Instance();
    ASSERT_NE(sound.musicSource->clip(), nullptr);
    EXPECT_EQ(sound.musicSource->clip()->name(), "BGM");
    // Muted and playing are separate states: the source runs on silently. That is why turning the
    // music on later only has to lift the mute, and the start count stays at 1.
    EXPECT_TRUE(sound.musicSource->mute());
    EXPECT_TRUE(sound.musicSource->isPlaying());
    sound.SetIsTurnOnMusic(true);
    EXPECT_FALSE(sound.musicSource->mute());
    EXPECT_EQ(sound.musicSource->starts(), 1) << "heard from where it is, not from the start";
}

TEST_F(GameLaunchTest, WithoutAMainMenuTheLaunchSaysSoAndStaysOnTheLaunchScene) {
    // With index 1 unregistered the final step finds no scene to load. The steps before it have
    // already run, so music plays and scene 0 remains active through the extra frames.
    Scenes(false);
    GameStartup::Launch(*app);
    Frames(3);
    EXPECT_EQ(world().activeScene(), 0);
    EXPECT_TRUE(engine::LogCapture::Contains("no main menu")) << "the missing scene is logged";
    EXPECT_TRUE(SoundManager::Instance()->musicSource->isPlaying()) << "everything before it still ran";
}

} // namespace
