#include "engine/audio/AudioClip.h"

#include "engine/Application.h"
#include "engine/audio/AudioService.h"

#include <SDL_mixer.h>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    return Application::Current().GetService<AudioService>().Clip(name);
}

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, double lengthSeconds)
    : name_(std::move(name)), chunk_(chunk), length_(lengthSeconds) {}

// Safe even after the mixer has closed: SDL_mixer then only releases the memory.
AudioClip::~AudioClip() { Mix_FreeChunk(chunk_); }

} // namespace engine
