/*
 * Tests the engine's audio on top of SDL_mixer, then the game's own sound files. AudioTest writes
 * its clips into a temporary data folder before the application starts; its tests drive
 * AudioSource objects and judge them by their voices, their start counts, the names TakePlayed
 * hands out and the mixer's own state. TakePlayed gives what was played since the last call, so
 * the order of those checks matters. AudioClipSetTest reads each shipped Ogg file twice, once as
 * raw bytes for its header and once as the decoded samples the mixer would play, and compares the
 * two.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TempDir.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// What the identification header and the last page of an Ogg Vorbis file say.
struct VorbisStream {
    // Set only after both the first and the last page could be read, so it has to be checked
    // before the other fields are used.
    bool valid = false;
    int channels = 0;
    uint32_t rate = 0;
    uint64_t samples = 0; // the granule position of the last page: the exact length in samples
};

VorbisStream ReadVorbisStream(const std::string& b) {
    VorbisStream v;
    const auto u8 = [&](size_t at) { return static_cast<uint8_t>(b[at]); };
    // Reads n bytes stored least significant first, as Ogg and Vorbis keep their numbers, by
    // starting at the highest byte and shifting: the hex bytes 22 56 00 00 give 0x5622, which is
    // 22050.
    const auto le = [&](size_t at, int n) {
        uint64_t x = 0;
        for (int k = n - 1; k >= 0; --k) x = x << 8 | u8(at + static_cast<size_t>(k));
        return x;
    };
    // The first page holds only the identification packet: 27 header bytes, one segment length, then
    // "\x01vorbis", a 4-byte version, the channel count and the sample rate.
    if (b.size() < 44 || b.compare(0, 4, "OggS") != 0 || b.compare(28, 7, "\x01vorbis") != 0) return v;
    // The packet begins at byte 28. Its 7 bytes of name and 4 of version put the channel count at
    // 28 + 7 + 4 = 39 and the rate at bytes 40 to 43, hence the minimum size of 44.
    v.channels = u8(39);
    v.rate = static_cast<uint32_t>(le(40, 4));
    // The granule position starts 6 bytes into a page header and is 8 bytes long, so at least 14
    // bytes must follow the start of the last page.
    const size_t last = b.rfind("OggS");
    if (last == std::string::npos || last + 14 > b.size()) return v;
    v.samples = le(last + 6, 8);
    v.valid = true;
    return v;
}

// The clip's samples in the mixer's output format, first channel only, as 16-bit values.
std::vector<int16_t> FirstChannel(const AudioClip& clip) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // SDL_mixer converts clips to the format the device was opened with, so that format decides
    // how the bytes are read below.
    Mix_QuerySpec(&frequency, &format, &channels);
    std::vector<int16_t> out;
    const Mix_Chunk& c = *clip.chunk();
    // Two 16-bit channels make a frame of 2 * (16 / 8) = 4 bytes, and stepping by whole frames
    // lands on the first channel each time. Without an open device the channel count stays 0, and
    // the zero frame size ends the loop before it could run forever. An incomplete frame at the
    // end is left out.
    const size_t frameBytes = static_cast<size_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    for (size_t at = 0; frameBytes && at + frameBytes <= c.alen; at += frameBytes) {
        if (format == AUDIO_S16SYS) {
            int16_t v;
            // Copied with memcpy, because a byte buffer need not be read through a pointer of
            // another type.
            std::memcpy(&v, c.abuf + at, sizeof v);
            out.push_back(v);
        } else if (format == AUDIO_F32SYS) {
            float f;
            std::memcpy(&f, c.abuf + at, sizeof f);
            // Clamped first, since a float sample beyond 1 would not fit into 16 bits; 0.5 becomes
            // 16383.
            out.push_back(static_cast<int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767));
        } else {
            ADD_FAILURE() << "mixer format " << format << " not read by this test";
            return {};
        }
    }
    return out;
}

// Mono 16-bit PCM at 22050 Hz, the format of the engine's test clips.
void WriteTone(const std::filesystem::path& path, double seconds, double frequency) {
    const uint32_t frames = static_cast<uint32_t>(seconds * 22050);
    const uint32_t bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's header make 36, and the samples come on top.
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * frequency * i / 22050))));
}

// Counts lines, not occurrences: a line that holds the text twice counts once. SetUp clears the
// log before the application starts, so messages from the start are included.
int LinesMentioning(const std::string& text) {
    const auto lines = LogCapture::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// Waits (without asserting anything about time) until `done` holds; false if it never did.
template <class F>
bool Eventually(F done) {
    // The 10 seconds only bound a wait that would never end; a condition that holds sooner is
    // noticed at the next look, some 5 ms later.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<float> Volumes(const AudioSource& s) {
    std::vector<float> out;
    for (const auto& v : s.Voices()) out.push_back(v.volume);
    return out;
}

} // namespace

// Clips of the tests' own, long enough that nothing ends while a test looks at it: "long" and "other"
// run 20 s, "blip" 20 ms.
class AudioTest : public AppFixture {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment; otherwise the dummy
        // is used, which needs no sound hardware. It must be set before StartApp opens the audio.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(data / "sounds");
        WriteTone(data / "sounds" / "long.wav", 20, 440);
        WriteTone(data / "sounds" / "other.wav", 20, 660);
        WriteTone(data / "sounds" / "blip.wav", 0.02, 880);
        // Begins like a wave file but is none, so this clip fails on its content and not because
        // the file is missing.
        std::ofstream(data / "sounds" / "broken.wav") << "RIFF but not really a wave file";
        LogCapture::Clear();
        StartApp(Options());
    }
    engine::ApplicationOptions Options() {
        auto o = DefaultOptions();
        o.dataDir = data.path();
        o.dataIndex.clear(); // the folder's own index, when a test writes one
        return o;
    }
    AudioService& audio() { return app->GetService<AudioService>(); }
    AudioSource* Source(const char* name = "Player") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }

    TempDir data;
};

TEST_F(AudioTest, HeadlessRunsMixOnTheDummyDriver) {
    EXPECT_TRUE(audio().deviceOpen());
    EXPECT_EQ(audio().driver(), "dummy");
}

TEST(AudioDriverTest, WithoutSoundHardwareTheDummyDriverIsChosenAtStartNotAfterAFailedOpen) {
    const std::vector<std::string> sdl = {"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};
    struct Case {
        std::vector<std::string> nodes;
        std::string drivers;
    };
    const std::vector<Case> cases = {
        // No sound hardware and no server: sndio would start and then fail to open, so it is left out too.
        {{}, "pulseaudio,pipewire,dummy"},
        {{"/dev/snd/pcmC*D*p"}, "pulseaudio,alsa,sndio,pipewire,dummy"},
        {{"/tmp/sndio/sock*"}, "pulseaudio,sndio,pipewire,dummy"},
        {{"$AUDIODEVICE"}, "pulseaudio,sndio,pipewire,dummy"},
        {{"/dev/snd/pcmC*D*p", "/dev/dsp*"}, "pulseaudio,alsa,sndio,pipewire,dsp,dummy"},
    };
    // The expected lists keep SDL's order. alsa, sndio and dsp appear only when a node speaks for
    // them, pulseaudio and pipewire stay in each case, and dummy comes last as the one that needs
    // nothing.
    for (const Case& c : cases) {
        // Stands in for the file system: a node exists exactly when the case lists its pattern,
        // compared as plain text without expanding the wildcards.
        auto exists = [&](const std::string& pattern) {
            return std::find(c.nodes.begin(), c.nodes.end(), pattern) != c.nodes.end();
        };
        EXPECT_EQ(AudioService::DefaultDrivers(sdl, exists), c.drivers);
    }
}

TEST_F(AudioTest, ClipsLoadByNameOnceAndKnowTheirLength) {
    auto clip = AudioClip::Load("long");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "long");
    EXPECT_NEAR(clip->length(), 20.0, 0.01);
    EXPECT_EQ(AudioClip::Load("long"), clip) << "a second load must hand out the cached clip";
    ASSERT_NE(AudioClip::Load("blip"), nullptr);
    EXPECT_NEAR(AudioClip::Load("blip")->length(), 0.02, 0.001);
}

TEST_F(AudioTest, MissingAndUnreadableClipsAreSilenceLoggedOncePerName) {
    for (const char* name : {"nowhere", "broken"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AudioClip::Load(name), nullptr);
        EXPECT_EQ(AudioClip::Load(name), nullptr);
        EXPECT_EQ(LinesMentioning(std::string("'") + name + "'"), 1);

        auto* player = Source();
        player->PlayClip(AudioClip::Load(name));
        player->PlayOneShot(AudioClip::Load(name));
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->oneShotsPlaying(), 0);
    }
    EXPECT_TRUE(audio().TakePlayed().empty()) << "silence is not a clip that played";
}

TEST_F(AudioTest, MusicGoesOnWhenAskedForTheClipItPlaysAndSwitchesForAnother) {
    // The same rules for a decoded clip and a streamed one.
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "decoded");
        auto load = [&](const char* name) { return streamed ? AudioClip::LoadMusic(name) : AudioClip::Load(name); };
        auto* music = Source("Music");
        music->SetLoop(true);
        const auto menu = load("long"), level = load("other");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->streamed(), streamed);
        EXPECT_NEAR(menu->length(), 20, 0.01);

        // Asked again for the clip it already plays, through PlayClip or SetClip, the source must
        // carry on: three calls make one start and one name in the played list.
        music->PlayClip(menu);
        music->PlayClip(menu);
        music->SetClip(menu);
        EXPECT_TRUE(music->isPlaying());
        // The mixer has a single music stream, and only the streamed clip uses it. The decoded
        // clip plays on an ordinary channel, so the stream must be idle in that pass.
        EXPECT_EQ(Mix_PlayingMusic() != 0, streamed) << "music streams on the mixer's music stream";
        EXPECT_EQ(music->starts(), 1);
        // Taking the names also empties the list, so the check at the end of the pass sees only
        // what came later.
        EXPECT_EQ(audio().TakePlayed(), std::vector<std::string>{"long"});

        music->PlayClip(level);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_EQ(music->starts(), 2);
        ASSERT_EQ(music->Voices().size(), 1u) << "the old music must stop when the new one starts";
        EXPECT_EQ(music->Voices()[0].clip, "other");

        // Unlike PlayClip, Play starts the current clip over, which accounts for the third start
        // and the second "other" in the list.
        music->Play();
        EXPECT_EQ(music->starts(), 3) << "Play starts the clip over";
        music->SetClip(menu);
        EXPECT_FALSE(music->isPlaying()) << "another clip stops what played";
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_EQ(audio().TakePlayed(), (std::vector<std::string>{"other", "other"}));
        DestroyImmediate(&music->gameObject());
    }
}

TEST_F(AudioTest, ClipsLoadFromTheFileTheDataIndexLists) {
    WriteTone(data / "sounds" / "only.ogg", 1, 440); // what the mixer reads is the content, not the name
    // The two files share a name but last 1 s and 0.02 s, so the measured length tells which of
    // them was loaded.
    WriteTone(data / "sounds" / "only.wav", 0.02, 440);
    std::ofstream(data / "index.txt") << "# folders: sounds\nsounds/only.ogg\nsounds/long.wav\n";
    // SetUp's application started before the index was written, so a new start is needed to read
    // it.
    StartApp(Options());
    ASSERT_NE(AudioClip::Load("only"), nullptr);
    EXPECT_NEAR(AudioClip::Load("only")->length(), 1, 0.001) << "the listed .ogg, not the unlisted .wav";
    EXPECT_NEAR(AudioClip::LoadMusic("only")->length(), 1, 0.001);
    EXPECT_NE(AudioClip::Load("long"), nullptr);
    EXPECT_EQ(AudioClip::Load("other"), nullptr) << "a file the index does not list is not data of the build";
}

TEST_F(AudioTest, MutedMusicPlaysOnSilentlyAndUnmutingDoesNotRestartIt) {
    auto* music = Source("Music");
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->SetMute(true); // music switched off before it ever started
    music->PlayClip(AudioClip::Load("long"));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Volumes(*music), std::vector<float>{0.0f});

    music->SetVolume(0.75f);
    EXPECT_EQ(Volumes(*music), std::vector<float>{0.0f}) << "a volume change must not unmute";
    music->SetMute(false);
    // SDL_mixer keeps volumes in whole steps of 1/128, about 0.008, and a tolerance of 0.01 leaves
    // room for one step.
    EXPECT_NEAR(Volumes(*music).at(0), 0.75f, 0.01f);
    music->SetMute(true);
    music->SetMute(false);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->starts(), 1);
    EXPECT_EQ(audio().TakePlayed().size(), 1u);
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheSourcesOwnClip) {
    auto* player = Source();
    player->SetLoop(true);
    player->PlayClip(AudioClip::Load("long"));
    player->PlayOneShot(AudioClip::Load("other"));
    player->PlayOneShot(AudioClip::Load("other"));
    player->PlayOneShot(AudioClip::Load("long"), 0.5f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->oneShotsPlaying(), 3);
    EXPECT_EQ(player->starts(), 1) << "one-shots are not starts of the source's own clip";
    const auto volumes = Volumes(*player);
    // The looped clip and three one-shots make 4 voices in the order they were started, so index 3
    // is the one played at half volume.
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_NEAR(volumes[3], 0.5f, 0.01f);
    EXPECT_EQ(audio().TakePlayed(), (std::vector<std::string>{"long", "other", "other", "long"}));
}

TEST_F(AudioTest, MutingAnEffectsSourceSilencesItsEffectsAlreadyPlaying) {
    auto* effects = Source("Effects");
    auto* other = Source("Other");
    effects->SetVolume(0.8f);
    effects->PlayOneShot(AudioClip::Load("long"));
    effects->PlayOneShot(AudioClip::Load("other"), 0.5f);
    other->PlayOneShot(AudioClip::Load("other"));

    effects->SetMute(true);
    EXPECT_EQ(Volumes(*effects), (std::vector<float>{0, 0}));
    EXPECT_EQ(effects->oneShotsPlaying(), 2) << "muted, not stopped";
    // An effect started under mute must still become a voice of its own, because it has to sound
    // at 0.8 once the mute is lifted.
    effects->PlayOneShot(AudioClip::Load("long"));
    EXPECT_EQ(Volumes(*effects), (std::vector<float>{0, 0, 0})) << "started while muted";
    EXPECT_NEAR(Volumes(*other).at(0), 1.0f, 0.01f) << "another source's effects are not touched";

    effects->SetMute(false);
    const auto volumes = Volumes(*effects);
    ASSERT_EQ(volumes.size(), 3u);
    // A voice sounds at the source's volume times the one-shot's own: 0.8 * 1 for the first and
    // third, 0.8 * 0.5 = 0.4 for the second.
    EXPECT_NEAR(volumes[0], 0.8f, 0.01f);
    EXPECT_NEAR(volumes[1], 0.4f, 0.01f);
    EXPECT_NEAR(volumes[2], 0.8f, 0.01f);
}

TEST_F(AudioTest, LoopsRepeatWhileOneShotsEnd) {
    auto* looped = Source("Looped");
    looped->SetLoop(true);
    looped->PlayClip(AudioClip::Load("blip"));
    auto* once = Source("Once");
    once->SetLoop(true); // one-shots never loop, whatever the source is set to
    once->PlayOneShot(AudioClip::Load("blip"));
    // Sets the source's own clip without playing it, so the isPlaying check at the end shows that
    // neither SetClip nor the one-shot started it.
    once->SetClip(AudioClip::Load("blip"));
    looped->PlayOneShot(AudioClip::Load("blip"));

    ASSERT_TRUE(Eventually([&] { return once->oneShotsPlaying() == 0 && looped->oneShotsPlaying() == 0; }))
        << "a 20 ms one-shot never finished";
    // The looped clip is as short as the one-shots and began before them, so if it still plays
    // after they ended it has repeated. The start count stays 1 because a repeat is not a start.
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_EQ(looped->starts(), 1);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(AudioTest, StoppingDisablingOrDestroyingEndsEverythingTheSourcePlays) {
    struct Case {
        const char* how;
        void (*end)(AudioSource*);
    };
    const Case cases[] = {
        {"Stop", [](AudioSource* s) { s->Stop(); }},
        {"disable the component", [](AudioSource* s) { s->SetEnabled(false); }},
        {"deactivate the object", [](AudioSource* s) { s->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto* player = Source();
        player->SetLoop(true);
        player->PlayClip(AudioClip::Load("long"));
        player->PlayOneShot(AudioClip::Load("other"));
        c.end(player);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->oneShotsPlaying(), 0);
        // Channel -1 asks about all channels at once, so a sound that runs on after its source
        // lost track of it would be found too.
        EXPECT_EQ(Mix_Playing(-1), 0) << "the mixer still plays something";
    }

    // Destruction is tested outside the table, because afterwards there is no source left to ask
    // for isPlaying; only the mixer can tell.
    auto* player = Source();
    player->SetLoop(true);
    player->PlayClip(AudioClip::Load("long"));
    player->PlayOneShot(AudioClip::Load("other"));
    DestroyImmediate(&player->gameObject());
    EXPECT_EQ(Mix_Playing(-1), 0) << "a destroyed source left sounds behind";
}

TEST_F(AudioTest, EffectsPilingUpGetMoreChannelsThenTheOldestGivesWay) {
    auto* music = Source("Music");
    music->SetLoop(true);
    music->PlayClip(AudioClip::Load("long"));
    auto* effects = Source("Effects");
    for (int i = 0; i < 2 * AudioService::kInitialChannels; ++i) effects->PlayOneShot(AudioClip::Load("other"));
    EXPECT_EQ(effects->oneShotsPlaying(), 2 * AudioService::kInitialChannels);

    // Asks for more than the mixer may hold: the channel count stops at kMaxChannels, and since
    // the music keeps one of them, kMaxChannels - 1 remain for effects.
    for (int i = 0; i < AudioService::kMaxChannels; ++i) effects->PlayOneShot(AudioClip::Load("other"));
    EXPECT_EQ(audio().channelCount(), AudioService::kMaxChannels);
    EXPECT_EQ(effects->oneShotsPlaying(), AudioService::kMaxChannels - 1);
    EXPECT_TRUE(music->isPlaying()) << "the music must outlast any number of effects";
    effects->PlayOneShot(AudioClip::Load("long"));
    ASSERT_FALSE(effects->Voices().empty());
    EXPECT_EQ(effects->Voices().back().clip, "long") << "the newest effect must be the one that sounds";
}

TEST_F(AudioTest, GoingToTheBackgroundPausesEverythingAndComingBackResumesIt) {
    auto* player = Source();
    player->SetLoop(true);
    player->PlayClip(AudioClip::Load("long"));
    player->PlayOneShot(AudioClip::Load("other"));
    auto* music = Source("Music");
    music->PlayClip(AudioClip::LoadMusic("long"));
    app->SetPaused(true);
    // Mix_Paused(-1) gives the number of paused channels, here the looped clip and the one-shot.
    // The streamed music is on no channel and is asked for separately.
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_TRUE(player->isPlaying()) << "paused is not stopped";
    player->PlayOneShot(AudioClip::Load("other"));
    EXPECT_EQ(Mix_Paused(-1), 3) << "a sound started in the background must wait too";
    app->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(player->starts(), 1);
}

TEST_F(AudioTest, WithoutADeviceEverythingIsSilentAndTheGameGoesOn) {
    auto o = Options();
    o.settings["audio.driver"] = "none";
    StartApp(o);
    EXPECT_FALSE(audio().deviceOpen());
    // Without a device even a good file gives no clip, so the calls below run on a null clip and
    // must leave the source silent.
    EXPECT_EQ(AudioClip::Load("long"), nullptr);
    auto* player = Source();
    player->SetLoop(true);
    player->PlayClip(AudioClip::Load("long"));
    player->SetMute(true);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(audio().TakePlayed().empty());
    // The missing device is reported once, not again for each load or call that finds no audio.
    EXPECT_EQ(LinesMentioning("audio: "), 1);
}

// The game's own clips, made by tools/make-sounds. The names are the game's sound names; the two
// music loops must be long enough not to nag and must join without a click.
class AudioClipSetTest : public AppFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp, which starts the application, since the driver is chosen when
        // the audio opens.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AppFixture::SetUp();
    }
};

TEST_F(AudioClipSetTest, EverySoundOfTheGameHasAShortDistinctAudibleClip) {
    struct Sound {
        const char* name;
        bool music;
    };
    const Sound sounds[] = {
        {"btn", false}, {"btn_negative", false}, {"btn_start", false}, {"passBorder_star1", false},
        {"passBorder_star2", false}, {"passBorder_star3", false}, {"coin_anim", false},
        {"common_coinSingle", false}, {"BGM_win", false}, {"BGM_fail", false}, {"BGM", true},
        {"BGM_gaming", true}, {"game_win", false}, {"game_fail", false}, {"game_continue", false},
        {"game_timeWarning", false}, {"common_newItem", false}, {"common_getItem", false},
        {"common_so", false}, {"spin_rotate", false}, {"spin_stop", false}, {"spin_start", false},
        {"game_puzzlesCatch", false}, {"game_puzzlesPut", false}, {"game_eliminate1", false},
        {"game_eliminate2", false}, {"game_eliminate3", false}, {"game_extraScore", false},
        {"game_blockChange", false}, {"game_starGet", false}, {"game_itemRotate", false},
        {"game_connect", false}, {"puzzles4", false}, {"game_blockBomb", false},
        {"game_blockLighting", false}, {"game_blockAdd", false}, {"game_blockMul3", false},
        {"game_elementIce", false}, {"game_elementIce2", false}, {"game_allClean", false},
        {"game_rewardItem", false}, {"game_storage", false}, {"game_elementSoil", false},
        {"game_elementWood", false}, {"common_buy", false}, {"game_elementClod", false},
        {"game_elementClod2", false}, {"game_elementWood2", false}, {"beginBorder", false},
        {"game_eliminateSingle", false}, {"limitToScore", false}, {"hammer", false},
    };
    ASSERT_EQ(std::size(sounds), 52u);

    auto& audio = app->GetService<AudioService>();
    // Holds the samples of the clips checked so far; inserting equal samples again fails, which
    // catches one sound stored under two names.
    std::set<std::vector<int16_t>> seen;
    for (const Sound& s : sounds) {
        SCOPED_TRACE(s.name);
        const auto clip = audio.Clip(s.name);
        ASSERT_NE(clip, nullptr);
        if (s.music) {
            EXPECT_GE(clip->length(), 8.0);
            EXPECT_LE(clip->length(), 16.0);
        } else {
            EXPECT_GT(clip->length(), 0.05);
            EXPECT_LT(clip->length(), 1.5);
        }

        // The file as the script wrote it: Ogg Vorbis, mono, 22050 Hz, and the clip as long as the stream.
        const std::filesystem::path file = std::filesystem::path(NINEFOLD_DATA_DIR) / "sounds" / s.name;
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".wav")) << "a WAV left beside the Ogg file";
        std::ifstream in(file.string() + ".ogg", std::ios::binary);
        ASSERT_TRUE(in) << file.string() << ".ogg";
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const VorbisStream stream = ReadVorbisStream(bytes);
        ASSERT_TRUE(stream.valid) << "not an Ogg Vorbis stream";
        EXPECT_EQ(stream.channels, 1);
        EXPECT_EQ(stream.rate, 22050u);
        // Samples divided by rate give the length in seconds: 11025 samples at 22050 Hz make 0.5.
        // The 2 ms allow for rounding when the mixer converts the clip to its output rate.
        EXPECT_NEAR(clip->length(), static_cast<double>(stream.samples) / stream.rate, 0.002);

        // What the mixer plays: the decoded clip, one channel of it.
        const std::vector<int16_t> samples = FirstChannel(*clip);
        ASSERT_GT(samples.size(), 2u);

        int peak = 0, steepest = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(int{samples[i]}));
            // The largest step between neighbouring samples is the sharpest change the clip makes
            // by itself, and serves below as the measure for the loop's seam. The first sample has
            // no neighbour before it and is skipped.
            if (i) steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_GT(peak, 32768 / 10) << "too quiet to hear";
        EXPECT_LT(peak, 32767) << "clipped";
        if (s.music) {
            // When the loop starts over, the last sample is followed by the first. If that step is
            // 500 and the steepest step inside the clip is 900, the seam does not stand out.
            const int seam = std::abs(samples.front() - samples.back());
            EXPECT_LE(seam, steepest) << "the loop clicks where it starts over";
        } else {
            // A clip that plays once must have faded to below 327, about 1 % of full scale, or its
            // end would be heard as a jump to silence.
            EXPECT_LT(std::abs(int{samples.back()}), 32768 / 100) << "ends on a click";
        }
        EXPECT_TRUE(seen.insert(samples).second) << "the same sound as another name";
    }
}
