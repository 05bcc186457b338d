#pragma once
// The pause dialog: the level stands still while it is up. It carries the music and sound switches, the
// drag-habit choice, and the ways on: play on, start the level again (energy permitting) or go back to the
// main menu, each taken once the dialog has closed.
#include "framework/DialogBase.h"

#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class PauseBorderUI : public DialogBase {
public:
    enum class CloseStatus : int32_t { None = 0, Restart = 1, BackToMain = 2 };
    static constexpr const char* kAdSituation = "Pause";
    // The interstitial shows from this level on.
    static constexpr int kAdFromLevel = 3;

    CloseStatus closeStatus = CloseStatus::None;

    // --- Display, set by the template: each switch's two looks, and the level ---
    engine::Ref<engine::GameObject> music, musicOff;
    engine::Ref<engine::GameObject> voice, voiceOff;
    engine::Ref<engine::Text> txtStage;

    void GameContinue();
    void OnMusic();
    void OnVoice();
    void BackToMain();
    void Restart();
    void OnCursor();

protected:
    void OnEnableProc() override;
    void OnClose() override;

private:
    void ShowSwitches();
};
