#pragma once
// A player on a GameObject: one clip of its own (music, a looped hum) and any number of one-shots on
// top. Nothing starts by itself.
//
//     auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
//     music->SetLoop(true);
//     music->SetMute(!musicOn);              // a muted player plays on, silently
//     music->PlayClip(AudioClip::Load("menu"));   // again with the same clip: goes on, no restart
//     music->SetMute(false);                 // heard from where it is, not from the start
//
//     effects->PlayOneShot(AudioClip::Load("click")); // overlaps whatever the source already plays
//
// Muting or changing the volume reaches what is already sounding, one-shots included. Disabling or
// destroying the component stops everything it plays. A null clip is silence.
#include "engine/Component.h"
#include "engine/audio/AudioService.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    // What a source is sounding right now, as the mixer has it.
    struct VoiceState {
        std::string clip;
        bool oneShot = false;
        float volume = 0; // what the mixer applies: 0 while muted
    };

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // The same clip again changes nothing, so what plays goes on; another clip (or none) stops the
    // source's own clip, leaving one-shots alone.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Read when the clip starts; a clip already playing keeps the looping it started with.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // 0..1, for the source's clip and as the base of its one-shots.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // The source's clip from its start, restarting it if it plays.
    void Play();
    // `clip` from its start, unless it is the source's clip already and playing: then it goes on.
    void PlayClip(std::shared_ptr<AudioClip> clip);
    // Once, over everything else the source plays, at volume() x `volumeScale`; never loops.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    // The source's clip and its one-shots.
    void Stop();

    // The source's own clip is sounding (one-shots do not count).
    bool isPlaying() const;
    // How many of its one-shots are still sounding.
    int oneShotsPlaying() const;
    // How often the source's clip started from its beginning.
    int starts() const { return starts_; }
    // The source's clip first, then its one-shots, oldest first.
    std::vector<VoiceState> Voices() const;

protected:
    void Disable() override;

private:
    struct OneShot {
        AudioVoice voice;
        std::shared_ptr<AudioClip> clip;
        float scale = 1;
    };
    AudioService* Service(bool open = false) const;
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();
    void Forget();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    AudioVoice main_;
    std::vector<OneShot> oneShots_;
    int starts_ = 0;
};

} // namespace engine
