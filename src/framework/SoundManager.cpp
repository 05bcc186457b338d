#include "framework/SoundManager.h"

#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

void SoundManager::OnAwake() { CreatePlayers(); }

// Can be called repeatedly, since a source is made only while its pointer is null.
void SoundManager::CreatePlayers() {
    if (!musicSource) {
        musicSource = engine::GameObject::Create("MusicSource", &gameObject())->AddComponent<engine::AudioSource>();
        musicSource->SetLoop(true);
        musicSource->SetMute(!IsTurnOnMusic());
    }
    if (!soundSource) {
        soundSource = engine::GameObject::Create("SoundAudio", &gameObject())->AddComponent<engine::AudioSource>();
        soundSource->SetLoop(false);
        soundSource->SetMute(!IsTurnOnSound());
    }
}

void SoundManager::PlayMusic(SoundType type) { PlayMusic(SoundTypeName(type)); }

void SoundManager::PlayMusic(const std::string& key) {
    CreatePlayers();
    // Streamed: a track is decoded as it plays, not all at start.
    auto clip = engine::AudioClip::LoadMusic(key);
    // A missing clip leaves whatever music plays going.
    if (!clip) return;
    // The clip already playing goes on where it is.
    musicSource->PlayClip(std::move(clip));
}

void SoundManager::PlaySound(SoundType type) { PlaySound(SoundTypeName(type)); }

void SoundManager::PlaySound(const std::string& key) {
    CreatePlayers();
    if (auto clip = engine::AudioClip::Load(key)) soundSource->PlayOneShot(clip);
}

bool SoundManager::IsTurnOnMusic() const { return UserDataManager::GameData().global.musicOn; }

// A switch is saved at once: the player's choice survives a run that never reaches its quit save.
void SoundManager::SetIsTurnOnMusic(bool on) {
    UserDataManager::GameData().global.musicOn = on;
    if (musicSource) musicSource->SetMute(!on);
    UserDataManager::Instance()->FlushData();
}

bool SoundManager::IsTurnOnSound() const { return UserDataManager::GameData().global.soundOn; }

void SoundManager::SetIsTurnOnSound(bool on) {
    UserDataManager::GameData().global.soundOn = on;
    if (soundSource) soundSource->SetMute(!on);
    UserDataManager::Instance()->FlushData();
}
