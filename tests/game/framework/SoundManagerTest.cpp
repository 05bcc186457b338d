/*
 * Checks how the sound manager plays music and effects through two separate sources and how the
 * on/off switches in the user record mute them. Requests go in by enum value or by clip name, and
 * the outcome is read from the audio service's list of played clips, from the sources and from the
 * record. The start count of the music source tells a track that went on from one that began
 * again. Played() empties the list it returns, so a check sees only what was played since the
 * previous call.
 */
#include "game/progress/ProgressFixture.h"

#include "framework/SoundManager.h"
#include "framework/SoundType.h"
#include "progress/UserDataManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Over the game's own clips in data/sounds; the dummy driver plays them unheard.
class SoundManagerTest : public ProgressFixture {
protected:
    // Looked up at the call instead of being kept, so code after a restart or a scene load holds
    // no reference from before it.
    SoundManager& sound() { return *SoundManager::Instance(); }
    std::vector<std::string> Played() { return app->GetService<engine::AudioService>().TakePlayed(); }
    UGlobalData& global() { return UserDataManager::GameData().global; }
    // Gives one entry per voice, so comparing the result with a one-element vector checks the
    // number of voices as well as the volume.
    static std::vector<float> Volumes(const engine::AudioSource& s) {
        std::vector<float> out;
        for (const auto& v : s.Voices()) out.push_back(v.volume);
        return out;
    }
};

TEST_F(SoundManagerTest, MusicGoesOnWhenAskedForAgainAndSwitchesForAnother) {
    sound().PlayMusic(SoundType::BGM);
    // The string names the same clip as the enum value above, so this counts as a repeat: one
    // entry in the list and one start for two requests.
    sound().PlayMusic("BGM");
    EXPECT_EQ(Played(), std::vector<std::string>{"BGM"});
    EXPECT_EQ(sound().musicSource->starts(), 1);
    EXPECT_TRUE(sound().musicSource->loop());

    sound().PlayMusic(SoundType::BGM_gaming);
    EXPECT_EQ(Played(), std::vector<std::string>{"BGM_gaming"});
    ASSERT_NE(sound().musicSource->clip(), nullptr);
    EXPECT_EQ(sound().musicSource->clip()->name(), "BGM_gaming");
    EXPECT_TRUE(sound().musicSource->isPlaying());

    // An unknown name must not stop or unload what is running, so both the clip and the playing
    // state are checked afterwards.
    sound().PlayMusic("no_such_music");
    EXPECT_EQ(sound().musicSource->clip()->name(), "BGM_gaming") << "a missing clip changes nothing";
    EXPECT_TRUE(sound().musicSource->isPlaying());
}

TEST_F(SoundManagerTest, EffectsOverlapOnTheirOwnPlayerAndAMissingOneIsSilence) {
    sound().PlayMusic(SoundType::BGM_gaming);
    // Drops the music's entry, so that the list checked below holds effects alone.
    Played();
    sound().PlaySound(SoundType::game_eliminate1);
    sound().PlaySound("game_eliminate1");
    sound().PlaySound("no_such_sound");
    EXPECT_EQ(Played(), (std::vector<std::string>{"game_eliminate1", "game_eliminate1"}));
    // Two requests for one clip give two voices sounding together, while the unknown name adds
    // neither a voice nor a list entry.
    EXPECT_EQ(sound().soundSource->oneShotsPlaying(), 2);
    EXPECT_TRUE(sound().musicSource->isPlaying()) << "effects leave the music alone";
    EXPECT_EQ(sound().soundSource->gameObject().name(), "SoundAudio");
    EXPECT_EQ(sound().musicSource->gameObject().name(), "MusicSource");
}

TEST_F(SoundManagerTest, TurningSoundOffMutesEffectsAlreadyPlaying) {
    sound().PlaySound(SoundType::game_allClean);
    ASSERT_EQ(Volumes(*sound().soundSource), std::vector<float>{1.0f});
    sound().SetIsTurnOnSound(false);
    // The voice is still there, now at volume 0: switching sound off reaches effects that are
    // already running instead of removing them.
    EXPECT_EQ(Volumes(*sound().soundSource), std::vector<float>{0.0f});
    EXPECT_FALSE(global().soundOn);
    EXPECT_FALSE(sound().IsTurnOnSound());
    EXPECT_FALSE(sound().musicSource->mute());
}

TEST_F(SoundManagerTest, MusicSwitchedOffInTheRecordStartsMutedAndIsHeardWithoutRestarting) {
    // Set directly in the record and not through the setter, so the mute checked below has to come
    // from the stored switch.
    global().musicOn = false;
    sound().PlayMusic(SoundType::BGM);
    EXPECT_TRUE(sound().musicSource->mute());
    EXPECT_FALSE(sound().soundSource->mute());
    EXPECT_TRUE(sound().musicSource->isPlaying()) << "muted music plays on, silently";

    sound().SetIsTurnOnMusic(true);
    EXPECT_FALSE(sound().musicSource->mute());
    // Still the one start from above: the running voice becomes audible where it is, and the track
    // does not begin again.
    EXPECT_EQ(sound().musicSource->starts(), 1);
    EXPECT_EQ(Volumes(*sound().musicSource), std::vector<float>{1.0f});
    EXPECT_TRUE(global().musicOn);
}

TEST(SoundTypeTest, EverySoundHasItsNameAsKeyAndAClip) {
    EXPECT_STREQ(SoundTypeName(SoundType::btn), "btn");
    EXPECT_STREQ(SoundTypeName(SoundType::game_timeWarning), "game_timeWarning");
    EXPECT_STREQ(SoundTypeName(SoundType::hammer), "hammer");
    // Casting the counter back to the enum relies on the values from btn to hammer having no gaps.
    // A sound added after hammer is not covered until this upper bound is moved.
    for (int v = static_cast<int>(SoundType::btn); v <= static_cast<int>(SoundType::hammer); ++v) {
        const std::string name = SoundTypeName(static_cast<SoundType>(v));
        EXPECT_FALSE(name.empty()) << v;
        // The enum's text is also the file name, so renaming a value or its .ogg file without the
        // other fails here.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(NINEFOLD_DATA_DIR) / "sounds" / (name + ".ogg")))
            << name;
    }
}

TEST_F(SoundManagerTest, MusicGoesOnAcrossSceneLoadsAndChangesOnlyWhenAnotherIsAskedFor) {
    // Each scene asks for its music when it is built, as the menus and the level do.
    struct Step {
        int scene;
        SoundType music;
        int starts; // how often the music player has started a clip by then
    };
    // Scenes 1 and 3 ask for the same track under different ids, so the last step is a real return
    // from the level and not a reload of scene 1.
    world().RegisterScene(1, "menu", [] { SoundManager::Instance()->PlayMusic(SoundType::BGM); });
    world().RegisterScene(2, "level", [] { SoundManager::Instance()->PlayMusic(SoundType::BGM_gaming); });
    world().RegisterScene(3, "menu again", [] { SoundManager::Instance()->PlayMusic(SoundType::BGM); });
    sound().PlayMusic(SoundType::BGM);
    const Step steps[] = {
        {1, SoundType::BGM, 1},         // the launch's music goes on into the menu
        {2, SoundType::BGM_gaming, 2},  // the level switches at once
        {2, SoundType::BGM_gaming, 2},  // playing the level again keeps its music going
        {3, SoundType::BGM, 3},         // back in the menu its music starts again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scene);
        world().LoadScene(s.scene);
        // One frame passes before the checks, so the load has taken effect and the scene's own
        // music request has been made.
        Frame();
        ASSERT_EQ(world().activeScene(), s.scene);
        // The player has to outlive the scene being replaced; a new one would lose the running
        // track and begin its start count afresh.
        ASSERT_NE(sound().musicSource, nullptr);
        ASSERT_NE(sound().musicSource->clip(), nullptr);
        EXPECT_EQ(sound().musicSource->clip()->name(), SoundTypeName(s.music));
        EXPECT_EQ(sound().musicSource->starts(), s.starts);
        EXPECT_TRUE(sound().musicSource->isPlaying());
    }
}

TEST_F(SoundManagerTest, SwitchesAreStoredInTheRecordAndMuteOnlyTheirOwnPlayer) {
    sound().PlayMusic(SoundType::BGM);
    sound().PlaySound(SoundType::btn);
    sound().SetIsTurnOnMusic(false);
    EXPECT_TRUE(sound().musicSource->mute());
    EXPECT_FALSE(sound().soundSource->mute());
    EXPECT_EQ(sound().musicSource->starts(), 1) << "muting does not stop or restart the music";
    sound().SetIsTurnOnSound(false);
    // A single frame is all the save gets before the stored record is read.
    Frame();
    EXPECT_FALSE(Stored()["gameData"]["global"]["musicOn"].get<bool>()) << "saved without waiting for the quit";
    EXPECT_FALSE(Stored()["gameData"]["global"]["soundOn"].get<bool>());

    // The next run starts with both players muted, the music still running silently.
    Restart(Start());
    // Asked for while muted, the music still has to start, so that switching it on later only
    // needs the mute lifted.
    sound().PlayMusic(SoundType::BGM);
    EXPECT_TRUE(sound().musicSource->mute());
    EXPECT_TRUE(sound().soundSource->mute());
    EXPECT_TRUE(sound().musicSource->isPlaying());
}
