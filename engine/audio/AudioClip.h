#pragma once
// A sound loaded once from the build's data and shared by every source that plays it. The samples are
// already in the mixer's output format, so starting a clip costs nothing but a channel.
//
//     auto bell = AudioClip::Load("btn");          // <dataDir>/sounds/btn.ogg (or .wav), cached
//     if (bell) source->PlayOneShot(bell);         // null: no such clip, which plays as silence
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // The running application's clip named `name`; null when it is missing or unreadable, or when
    // there is no audio device. Same as AudioService::Clip.
    static std::shared_ptr<AudioClip> Load(const std::string& name);

    // Takes ownership of `chunk`, which must come from the mixer that is open now.
    AudioClip(std::string name, Mix_Chunk* chunk, double lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Playing time of one pass, in seconds.
    double length() const { return length_; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    std::string name_;
    Mix_Chunk* chunk_;
    double length_;
};

} // namespace engine
