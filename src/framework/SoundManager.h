#pragma once
// Plays the game's music and sound effects by name. Effects overlap; music loops and is not restarted
// when asked for the clip already playing.
#include "framework/SceneSingleton.h"
#include "framework/SoundType.h"

#include <string>

namespace engine {
class AudioSource;
}

class SoundManager : public SceneSingleton<SoundManager> {
public:
    void PlayMusic(SoundType type);
    void PlayMusic(const std::string& key);
    void PlaySound(SoundType type);
    void PlaySound(const std::string& key);

    // The player's switches as the record has them; setting one mutes or unmutes its player at once
    // (what already sounds included) and stores the flag.
    bool IsTurnOnMusic() const;
    void SetIsTurnOnMusic(bool on);
    bool IsTurnOnSound() const;
    void SetIsTurnOnSound(bool on);

    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* soundSource = nullptr;

protected:
    void OnAwake() override;

private:
    void CreatePlayers();
};
