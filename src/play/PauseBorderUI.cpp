/*
 * Pauses the level while the dialog is up and carries out the player's choice when it closes.
 * OnEnableProc draws the switches and the level number, pauses through the HUD and clears
 * closeStatus. BackToMain and Restart only record their choice in closeStatus and call Close();
 * the work itself is done in OnClose, which reads that field. Closing without a recorded choice
 * means playing on.
 */
#include "play/PauseBorderUI.h"

#include "board/GameField.h"
#include "framework/DialogManager.h"
#include "framework/SoundManager.h"
#include "platform/AdManager.h"
#include "platform/TrackHelper.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"
#include "tutorial/HabitChoose.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

constexpr int kMainMenuScene = 1;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// GamePause(true) lets the level run and GamePause(false) holds it, as OnEnableProc uses it; the
// argument reads the other way round from the method's name.
void Resume() {
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->GamePause(true);
}

} // namespace

void PauseBorderUI::OnEnableProc() {
    ShowSwitches();
    const int level = GameManager::CurStageId();
    if (engine::Text* t = txtStage.Get()) t->SetText("第" + std::to_string(level) + "关");
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->GamePause(false);
    if (level >= kAdFromLevel) AdManager::ShowOptimizedInter(kAdSituation);
    // Without this reset, a dialog shown again could still hold Restart from its last showing, and
    // GameContinue, which leaves the field alone, would restart the level.
    closeStatus = CloseStatus::None;
}

// Each switch is a pair of objects with exactly one active. The state is read from SoundManager
// each time, so the handlers flip the setting first and then call this.
void PauseBorderUI::ShowSwitches() {
    SoundManager* sound = SoundManager::Instance();
    const bool musicOn = sound->IsTurnOnMusic();
    const bool soundOn = sound->IsTurnOnSound();
    Show(music, musicOn);
    Show(musicOff, !musicOn);
    Show(voice, soundOn);
    Show(voiceOff, !soundOn);
}

void PauseBorderUI::GameContinue() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    Close();
}

void PauseBorderUI::OnMusic() {
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(SoundType::btn);
    sound->SetIsTurnOnMusic(!sound->IsTurnOnMusic());
    ShowSwitches();
}

void PauseBorderUI::OnVoice() {
    SoundManager* sound = SoundManager::Instance();
    // Played before the flip, so the click goes out under the setting the player is leaving.
    sound->PlaySound(SoundType::btn);
    sound->SetIsTurnOnSound(!sound->IsTurnOnSound());
    ShowSwitches();
}

void PauseBorderUI::BackToMain() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    closeStatus = CloseStatus::BackToMain;
    Close();
}

void PauseBorderUI::Restart() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    closeStatus = CloseStatus::Restart;
    Close();
}

void PauseBorderUI::OnCursor() { DialogManager::Instance()->ShowDialog<HabitChoose>(); }

void PauseBorderUI::OnClose() {
    DialogBase::OnClose();
    const int level = GameManager::CurStageId();
    switch (closeStatus) {
    case CloseStatus::BackToMain:
        TrackHelper::ExitStage(level, "Pause");
        // The level stays paused while the menu scene loads; the other two outcomes call Resume().
        if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->GamePause(false);
        engine::Application::Current().world().LoadScene(kMainMenuScene);
        break;
    case CloseStatus::Restart: {
        // The attempt's figures are reported before InitGameField sets the level up again.
        // Whatever object is absent counts as 0.
        GameManager* manager = GameManager::inst.Get().Get();
        const GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get();
        const GameFieldData* data = rules ? rules->gameFieldData.get() : nullptr;
        const GameField* field = GameField::inst.Get().Get();
        TrackHelper::Restart(level, manager ? manager->curFailCount : 0, field ? field->totalStep : 0,
                             rules ? static_cast<int>(rules->stageTime) : 0, data ? data->keyCount : 0,
                             data ? data->rotateCount : 0);
        Resume();
        // Set before InitGameField, so that the new attempt is set up with the tutorial step
        // already back at -1.
        if (!CourseDataManager::Instance().IsCoursePass(CourseType::FirstPut))
            UserDataManager::Inventory().consumable.tutorialStep = -1;
        if (manager) manager->InitGameField(GameManager::CurStageId(), true);
        break;
    }
    case CloseStatus::None: Resume(); break;
    }
}
