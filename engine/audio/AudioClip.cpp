#include "engine/audio/AudioClip.h"

#include "engine/Application.h"
#include "engine/audio/AudioService.h"

#include <SDL_mixer.h>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    return Application::Current().GetService<AudioService>().Clip(name);
}

std::shared_ptr<AudioClip> AudioClip::LoadMusic(const std::string& name) {
    return Application::Current().GetService<AudioService>().Music(name);
}

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, double lengthSeconds)
    : name_(std::move(name)), chunk_(chunk), length_(lengthSeconds) {}

AudioClip::AudioClip(std::string name, Mix_Music* music, double lengthSeconds)
    : name_(std::move(name)), music_(music), length_(lengthSeconds) {}

// Safe even after the mixer has closed: SDL_mixer then only releases the memory. Freeing music that
// plays stops the stream first.
AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

} // namespace engine
