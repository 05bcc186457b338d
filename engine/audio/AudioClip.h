#pragma once
// A sound loaded once from the build's data and shared by every source that plays it. An effect is
// decoded whole into the mixer's output format, so starting it costs nothing but a channel; music is
// streamed (decoded as it plays, on the mixer's one music stream), so a long track costs no time at start
// and little memory. Starting a second music clip ends the first.
//
//     auto bell = AudioClip::Load("btn");          // <dataDir>/sounds/btn.ogg (or .wav), cached
//     if (bell) source->PlayOneShot(bell);         // null: no such clip, which plays as silence
//     music->PlayClip(AudioClip::LoadMusic("BGM"));
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioClip {
public:
    // The running application's clip named `name`; null when it is missing or unreadable, or when
    // there is no audio device. Same as AudioService::Clip.
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // The same clip as streamed music. Same as AudioService::Music.
    static std::shared_ptr<AudioClip> LoadMusic(const std::string& name);

    // Takes ownership of `chunk` (or `music`), which must come from the mixer that is open now.
    AudioClip(std::string name, Mix_Chunk* chunk, double lengthSeconds);
    AudioClip(std::string name, Mix_Music* music, double lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Playing time of one pass, in seconds.
    double length() const { return length_; }
    // One of the two is set: an effect's samples, or a music stream.
    Mix_Chunk* chunk() const { return chunk_; }
    Mix_Music* music() const { return music_; }
    bool streamed() const { return music_ != nullptr; }

private:
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    double length_;
};

} // namespace engine
