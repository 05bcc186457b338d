#include "engine/audio/AudioService.h"

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>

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

} // namespace

AudioService::AudioService(Application& app) : app_(app) {
    std::string wanted = app.Setting("audio.driver");
    if (wanted.empty() && (app.options().headless || WantsDummy())) wanted = "dummy";
    if (wanted == "none") {
        Log::Info("audio: off (audio.driver=none); every clip is silent");
        return;
    }
    std::string failure;
    if (Open(wanted, failure)) return;
    // A phone without a free output or a desktop without a sound server still plays on: the dummy
    // driver keeps every player working, only unheard.
    std::string dummyFailure;
    if (wanted != "dummy" && Open("dummy", dummyFailure)) {
        Log::Warn("audio: no sound device ({}); mixing on the silent driver", failure);
        return;
    }
    Log::Warn("audio: no audio device could be opened ({}); the game goes on without sound",
              dummyFailure.empty() ? failure : dummyFailure);
}

AudioService::~AudioService() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    channel_.clear();
    clips_.clear();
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

std::shared_ptr<AudioClip> AudioService::Clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip>& clip = clips_[name];
    // Without a device the one log line at start says it all.
    if (!open_) return clip;

    const std::filesystem::path folder = app_.options().dataDir / "sounds";
    for (const char* extension : {".ogg", ".wav"}) {
        const std::filesystem::path path = folder / (name + extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        if (!chunk) {
            Log::Warn("audio: clip '{}' cannot be read from {}: {}", name, path.string(), Mix_GetError());
            return clip;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        clip = std::make_shared<AudioClip>(name, chunk, bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0);
        return clip;
    }
    Log::Warn("audio: no clip '{}' in {}; it plays as silence", name, folder.string());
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
    if (!open_ || voice.channel < 0 || voice.channel >= channels_) return false;
    return channel_[static_cast<size_t>(voice.channel)].serial == voice.serial && Mix_Playing(voice.channel);
}

void AudioService::SetVolume(AudioVoice voice, float volume) {
    if (IsPlaying(voice)) Mix_Volume(voice.channel, ToMixer(volume));
}

float AudioService::Volume(AudioVoice voice) const {
    if (!IsPlaying(voice)) return 0;
    return static_cast<float>(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME;
}

void AudioService::Stop(AudioVoice voice) {
    if (!IsPlaying(voice)) return;
    Mix_HaltChannel(voice.channel);
    channel_[static_cast<size_t>(voice.channel)].clip.reset();
}

void AudioService::OnApplicationPause(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void AudioService::OnApplicationQuit() {
    if (open_) Mix_HaltChannel(-1);
}

} // namespace engine
