#include "engine/audio/AudioService.h"

#include "engine/DataFile.h"
#include "engine/DataIndex.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>

#include <glob.h>

namespace engine {
namespace {

// Nobody may read the log of played clips in a long session; only the newest are kept.
constexpr size_t kMaxPlayedNames = 256;

int ToMixer(float volume) {
    if (!(volume > 0)) return 0; // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

bool WantsDummy() {
    const char* env = SDL_getenv("SDL_AUDIODRIVER");
    return env && SDL_strcasecmp(env, "dummy") == 0;
}

// Whether a file matching `pattern` (a glob) exists; "$NAME" asks whether the environment sets NAME.
bool AnyFile(const std::string& pattern) {
    if (!pattern.empty() && pattern.front() == '$') {
        const char* value = SDL_getenv(pattern.c_str() + 1);
        return value && *value;
    }
    glob_t found{};
    const bool any = glob(pattern.c_str(), GLOB_NOSORT, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return any;
}

std::string ChooseDefaultDrivers() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (SDL_getenv("SDL_AUDIODRIVER")) return {}; // the user's choice stands
    std::vector<std::string> available;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) available.emplace_back(SDL_GetAudioDriver(i));
    return AudioService::DefaultDrivers(available, AnyFile);
#else
    return {};
#endif
}

} // namespace

std::string AudioService::DefaultDrivers(const std::vector<std::string>& available,
                                         const std::function<bool(const std::string& pattern)>& exists) {
    // Drivers that talk to hardware directly play only where their device nodes are. The sound servers'
    // drivers of PulseAudio and PipeWire connect when SDL starts them and so fail over by themselves,
    // quickly; sndio's only loads its library and fails later, at the device's open, which would cost a
    // restart of SDL's audio: it is offered only with a sndiod socket, an AUDIODEVICE naming a server,
    // or the ALSA devices its library falls back to.
    const std::string alsa = "/dev/snd/pcmC*D*p";
    const std::map<std::string, std::vector<std::string>> needs = {
        {"alsa", {alsa}}, {"dsp", {"/dev/dsp*"}}, {"sndio", {"/tmp/sndio/sock*", "$AUDIODEVICE", alsa}}};
    std::string list;
    for (const std::string& d : available) {
        if (d == "dummy" || d == "disk") continue; // silent or writing a file: only when asked for by name
        if (auto it = needs.find(d); it != needs.end() &&
                                     std::none_of(it->second.begin(), it->second.end(), exists))
            continue;
        list += d + ",";
    }
    return list + "dummy";
}

AudioService::AudioService(Application& app) : app_(app) {
    std::string wanted = app.Setting("audio.driver");
    if (wanted.empty() && (app.options().headless || WantsDummy())) wanted = "dummy";
    if (wanted.empty()) wanted = ChooseDefaultDrivers();
    if (wanted == "none") {
        Log::Info("audio: off (audio.driver=none); every clip is silent");
        return;
    }
    std::string failure;
    if (Open(wanted, failure)) return;
    // A phone without a free output or a desktop whose server refused the device still plays on: the
    // dummy driver keeps every player working, only unheard.
    std::string dummyFailure;
    if (started_ != "dummy" && Open("dummy", dummyFailure)) {
        Log::Warn("audio: no sound device ({}); mixing on the silent driver", failure);
        return;
    }
    Log::Warn("audio: no audio device could be opened ({}); the game goes on without sound",
              dummyFailure.empty() ? failure : dummyFailure);
}

AudioService::~AudioService() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    channel_.clear();
    musicPlaying_.reset();
    clips_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioService::Open(const std::string& driver, std::string& failure) {
    // The hint outranks SDL_AUDIODRIVER only for this one start; later starts choose again.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
        failure = SDL_GetError();
        return false;
    }
    const char* started = SDL_GetCurrentAudioDriver();
    started_ = started ? started : "";
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        failure = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Ogg clips load through the mixer's music decoders; without them only WAV files read.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warn("audio: the mixer has no Ogg Vorbis decoder ({}); .ogg clips play as silence", Mix_GetError());
    channels_ = Mix_AllocateChannels(kInitialChannels);
    channel_.assign(static_cast<size_t>(channels_), {});
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    open_ = true;
    Log::Debug("audio: mixer open on '{}' with {} channels", driver_, channels_);
    return true;
}

std::shared_ptr<AudioClip> AudioService::Clip(const std::string& name) { return LoadClip(name, false); }

std::shared_ptr<AudioClip> AudioService::Music(const std::string& name) { return LoadClip(name, true); }

std::shared_ptr<AudioClip> AudioService::LoadClip(const std::string& name, bool streamed) {
    auto& cache = streamed ? music_ : clips_;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip>& clip = cache[name];
    // Without a device the one log line at start says it all.
    if (!open_) return clip;

    const std::filesystem::path folder = app_.options().dataDir / "sounds";
    const auto path = app_.GetService<DataIndex>().Find(folder, name, {".ogg", ".wav"});
    if (!path) {
        Log::Warn("audio: no clip '{}' in {}; it plays as silence", name, folder.string());
        return clip;
    }
    SDL_RWops* rw = DataFile::Open(*path);
    if (!rw) {
        Log::Warn("audio: clip '{}' cannot be read from {}: {}", name, path->string(), SDL_GetError());
        return clip;
    }
    if (streamed) {
        // The stream keeps reading from `rw` while it plays, and closes it when freed.
        Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
        if (!music) {
            Log::Warn("audio: clip '{}' cannot be read from {}: {}", name, path->string(), Mix_GetError());
            return clip;
        }
        const double length = Mix_MusicDuration(music);
        clip = std::make_shared<AudioClip>(name, music, length > 0 ? length : 0.0);
        return clip;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        Log::Warn("audio: clip '{}' cannot be read from {}: {}", name, path->string(), Mix_GetError());
        return clip;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    clip = std::make_shared<AudioClip>(name, chunk, bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0);
    return clip;
}

std::vector<std::string> AudioService::TakePlayed() { return std::exchange(played_, {}); }

int AudioService::FreeChannel() {
    for (int c = 0; c < channels_; ++c)
        if (!Mix_Playing(c)) return c;
    if (channels_ < kMaxChannels) {
        const int first = channels_;
        channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
        channel_.resize(static_cast<size_t>(channels_));
        if (channels_ > first) return first;
    }
    // Every channel is busy: the effect that has sounded longest is the least missed. Loops are cut
    // only when nothing but loops is left.
    int oldest = 0;
    for (int c = 1; c < channels_; ++c) {
        const Channel& a = channel_[static_cast<size_t>(c)];
        const Channel& b = channel_[static_cast<size_t>(oldest)];
        if (a.loop != b.loop ? !a.loop : a.serial < b.serial) oldest = c;
    }
    Mix_HaltChannel(oldest);
    return oldest;
}

AudioVoice AudioService::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!open_ || !clip) return {};
    if (clip->streamed()) {
        // One stream: new music replaces whatever music plays.
        Mix_HaltMusic();
        Mix_VolumeMusic(ToMixer(volume));
        if (Mix_PlayMusic(clip->music(), loop ? -1 : 0) < 0) {
            Log::Warn("audio: clip '{}' could not start: {}", clip->name(), Mix_GetError());
            musicPlaying_.reset();
            return {};
        }
        if (paused_) Mix_PauseMusic();
        musicPlaying_ = clip;
        musicSerial_ = nextSerial_++;
        played_.push_back(clip->name());
        if (played_.size() > kMaxPlayedNames) played_.erase(played_.begin());
        return {kMusicChannel, musicSerial_};
    }
    const int c = FreeChannel();
    // Set first: the mixer thread may mix the first buffer before this call returns.
    Mix_Volume(c, ToMixer(volume));
    if (Mix_PlayChannel(c, clip->chunk(), loop ? -1 : 0) < 0) {
        Log::Warn("audio: clip '{}' could not start: {}", clip->name(), Mix_GetError());
        return {};
    }
    // Started while the game is in the background (a routine finishing late): it waits with the rest.
    if (paused_) Mix_Pause(c);
    Channel& slot = channel_[static_cast<size_t>(c)];
    slot = {nextSerial_++, loop, clip};
    played_.push_back(clip->name());
    if (played_.size() > kMaxPlayedNames) played_.erase(played_.begin());
    return {c, slot.serial};
}

bool AudioService::IsPlaying(AudioVoice voice) const {
    if (open_ && IsMusic(voice)) return voice.serial == musicSerial_ && musicPlaying_ && Mix_PlayingMusic();
    if (!open_ || voice.channel < 0 || voice.channel >= channels_) return false;
    return channel_[static_cast<size_t>(voice.channel)].serial == voice.serial && Mix_Playing(voice.channel);
}

void AudioService::SetVolume(AudioVoice voice, float volume) {
    if (!IsPlaying(voice)) return;
    if (IsMusic(voice)) Mix_VolumeMusic(ToMixer(volume));
    else Mix_Volume(voice.channel, ToMixer(volume));
}

float AudioService::Volume(AudioVoice voice) const {
    if (!IsPlaying(voice)) return 0;
    if (IsMusic(voice)) return static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME;
    return static_cast<float>(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME;
}

void AudioService::Stop(AudioVoice voice) {
    if (!IsPlaying(voice)) return;
    if (IsMusic(voice)) {
        Mix_HaltMusic();
        musicPlaying_.reset();
        return;
    }
    Mix_HaltChannel(voice.channel);
    channel_[static_cast<size_t>(voice.channel)].clip.reset();
}

void AudioService::OnApplicationPause(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void AudioService::OnApplicationQuit() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    musicPlaying_.reset();
}

} // namespace engine
