/*
 * Plays a clip of its own and any number of overlapping one-shots by asking the audio service for
 * voices and keeping the handles it returns. The sound itself lives in the service, so a handle
 * can go dead at any time and is checked with IsPlaying before it counts as sounding. Volume, mute
 * and scale meet in Effective, whose result goes along when a voice starts and again whenever
 * volume or mute changes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // Destroyed with its object, or with the whole world just before the service goes.
    if (Application::Exists()) Stop();
}

// Only starting a clip opens the device; everything else has nothing to do before that.
AudioService* AudioSource::Service(bool open) const {
    // Every caller checks for null, which here means no application or, unless `open` is set, no
    // service yet.
    if (!Application::Exists()) return nullptr;
    Application& app = Application::Current();
    return open ? &app.GetService<AudioService>() : app.FindService<AudioService>();
}

// Drops one-shots that have finished, and all of them when there is no service, so the list does
// not grow with every effect played.
void AudioSource::Forget() {
    AudioService* audio = Service();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio || !audio->IsPlaying(s.voice); });
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Stop needs the old handle, so it comes before main_ is cleared.
    if (AudioService* audio = Service()) audio->Stop(main_);
    main_ = {};
    clip_ = std::move(clip);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

// With volume 0.5, a one-shot of scale 0.5 gets 0.25; muted, everything gets 0 while its voice
// runs on.
void AudioSource::ApplyVolume() {
    AudioService* audio = Service();
    if (!audio) return;
    audio->SetVolume(main_, Effective(1));
    Forget();
    for (const OneShot& s : oneShots_) audio->SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Play() {
    AudioService* audio = Service(true);
    if (!audio) return;
    audio->Stop(main_);
    main_ = audio->Start(clip_, loop_, Effective(1));
    // Counts only starts that gave a live voice, so a null clip or a missing device leaves the
    // number alone.
    if (clip_ && audio->IsPlaying(main_)) ++starts_;
}

void AudioSource::PlayClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_ && isPlaying()) return;
    SetClip(std::move(clip));
    Play();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioService* audio = Service(true);
    if (!audio || !clip) return;
    Forget();
    const float scale = std::max(volumeScale, 0.0f);
    const AudioVoice voice = audio->Start(clip, false, Effective(scale));
    // A dead voice is not kept, as there would be nothing to stop or adjust later.
    if (audio->IsPlaying(voice)) oneShots_.push_back({voice, clip, scale});
}

void AudioSource::Stop() {
    if (AudioService* audio = Service()) {
        audio->Stop(main_);
        for (const OneShot& s : oneShots_) audio->Stop(s.voice);
    }
    main_ = {};
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioService* audio = Service();
    return audio && audio->IsPlaying(main_);
}

int AudioSource::oneShotsPlaying() const {
    const AudioService* audio = Service();
    if (!audio) return 0;
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&](const OneShot& s) { return audio->IsPlaying(s.voice); }));
}

std::vector<AudioSource::VoiceState> AudioSource::Voices() const {
    std::vector<VoiceState> out;
    const AudioService* audio = Service();
    if (!audio) return out;
    // clip_ is not null here: a live main_ was started from it, and SetClip clears main_ whenever
    // the clip changes.
    if (audio->IsPlaying(main_)) out.push_back({clip_->name(), false, audio->Volume(main_)});
    for (const OneShot& s : oneShots_)
        if (audio->IsPlaying(s.voice)) out.push_back({s.clip->name(), true, audio->Volume(s.voice)});
    return out;
}

void AudioSource::Disable() { Stop(); }

} // namespace engine
