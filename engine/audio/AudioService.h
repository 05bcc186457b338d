#pragma once
// The application's sound output on SDL2_mixer: opens the device once, loads clips by name and hands
// out the mixer's channels to AudioSource components.
//
// Headless runs (and any run with SDL_AUDIODRIVER=dummy) mix on SDL's dummy driver: nothing is heard,
// but clips load, channels play and finish in real time, so tests see what a phone would do. A machine
// with no sound output at all (no sound server, no sound card) starts on the dummy driver straight away:
// SDL is given its drivers in its own order without those that have nothing to play on, then the dummy,
// so no real driver is started only to be torn down again (a stopped ALSA driver waits out its hot-plug
// thread, about 0.1 s of start-up). When no device opens at all the failure is logged once and every clip
// reads as missing: the game goes on in silence. The setting `audio.driver` names the SDL driver to ask
// for first; `none` opens nothing.
//
// What started playing since the last look is kept by name for tests and the automation driver
// (TakePlayed). Muted sources count: a muted player is still playing, only quietly.
#include "engine/Application.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// One clip sounding on one mixer channel. A voice that finished, or whose channel went to another
// clip since, is dead; every call on a dead voice does nothing.
struct AudioVoice {
    int channel = -1;
    uint64_t serial = 0;
};

class AudioService : public Service {
public:
    // Channels start at kInitialChannels and grow as effects pile up, up to kMaxChannels; past that the
    // oldest one-shot gives way.
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 64;

    explicit AudioService(Application& app);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // False when no device could be opened: everything is silent.
    bool deviceOpen() const { return open_; }
    // The SDL driver the mixer runs on ("dummy", "pulseaudio", "aaudio"...); empty without a device.
    const std::string& driver() const { return driver_; }

    // `<dataDir>/sounds/<name>` with the extension the data index lists (.ogg, else .wav), decoded on
    // first use and kept. Null when there is no such file or it cannot be read (logged once per name) or
    // there is no device.
    std::shared_ptr<AudioClip> Clip(const std::string& name);
    // The same file opened as a music stream: only its header is read now, the rest as it plays.
    std::shared_ptr<AudioClip> Music(const std::string& name);

    // Names of the clips started since the last call, oldest first.
    std::vector<std::string> TakePlayed();

    // The channel-level calls AudioSource is built on. `volume` is 0..1; `loop` repeats seamlessly until
    // stopped. Starting gives a dead voice when there is no device or no clip.
    AudioVoice Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    bool IsPlaying(AudioVoice voice) const;
    void SetVolume(AudioVoice voice, float volume);
    // The volume the mixer applies to the voice right now; 0 for a dead voice.
    float Volume(AudioVoice voice) const;
    void Stop(AudioVoice voice);
    int channelCount() const { return channels_; }

    // The drivers to offer SDL when nobody asked for one: `available` (SDL's, in its order) without the
    // ones that only write files or play nothing, and without a driver whose device nodes or server socket
    // are absent (`exists` answers for a glob pattern, or for "$NAME": whether the environment sets NAME),
    // then "dummy". Empty when there is nothing to filter (not Linux).
    static std::string DefaultDrivers(const std::vector<std::string>& available,
                                      const std::function<bool(const std::string& pattern)>& exists);

    // Going to the background pauses every channel; coming back resumes them where they were.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool Open(const std::string& driver, std::string& failure);
    int FreeChannel();
    std::shared_ptr<AudioClip> LoadClip(const std::string& name, bool streamed);
    bool IsMusic(AudioVoice voice) const { return voice.channel == kMusicChannel; }

    // The voice of the music stream: not a mixer channel.
    static constexpr int kMusicChannel = -2;

    Application& app_;
    bool open_ = false;
    bool paused_ = false;
    std::string driver_;
    std::string started_; // the driver SDL last started, whether or not a device then opened
    int channels_ = 0;
    uint64_t nextSerial_ = 1;
    struct Channel {
        uint64_t serial = 0;
        bool loop = false;
        std::shared_ptr<AudioClip> clip; // held while it plays, so it cannot be freed under the mixer
    };
    std::vector<Channel> channel_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_; // null entries: known to be missing
    std::map<std::string, std::shared_ptr<AudioClip>> music_;
    uint64_t musicSerial_ = 0;
    std::shared_ptr<AudioClip> musicPlaying_; // held while it streams
    std::vector<std::string> played_;
};

} // namespace engine
