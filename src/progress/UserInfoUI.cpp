/*
 * Keeps the energy and gold bar in step with the player record. Enable fills the texts once and
 * hands over to RefreshInfo, which works out from the record which of the two countdowns run and
 * which parts are visible. Tick then follows those two flags and rewrites the energy number, so a
 * countdown that becomes due while the bar is up needs RefreshInfo or SetInfinityEnergy to start
 * it.
 */
#include "progress/UserInfoUI.h"

#include "framework/DialogManager.h"
#include "framework/SoundManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GameconfigDataService.h"
#include "progress/FreeGoldBorderUI.h"
#include "progress/TimeManager.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// Compares first because Tick comes through here each frame, so an unchanged text is not set
// again; an empty reference is skipped.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get(); text && text->text() != s) text->SetText(s);
}

void Show(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

} // namespace

std::string UserInfoUI::EnergyCountDownText(int seconds) {
    const int interval = static_cast<int>(GameconfigDataService::Instance().gameConfig.RecoverEnergyTime);
    // The remainder is the time to the next portion: with an interval of 300 and 725 seconds to
    // full, 725 % 300 leaves 125 seconds to show. An interval of 0 would divide by zero, so the
    // whole time is shown instead.
    return ::TimeManager::ConvertSecondsToHmsTimeString(interval == 0 ? seconds : seconds % interval);
}

bool UserInfoUI::IsUnlimitedEnergy() {
    return UserDataManager::Inventory().IsNoLimitEnergy() || UserDataManager::Instance()->isInfinityEnergy;
}

void UserInfoUI::ShowEnergyOffer() {
    // The free offer comes first even while energy is unlimited; only the purchase offer is held
    // back by that.
    if (!UserDataManager::Inventory().consumable.isFirstNoEnergy) DialogManager::Instance()->ShowDialog("FreeEnergyBorderUI");
    else if (!IsUnlimitedEnergy()) DialogManager::Instance()->ShowDialog("NoEnergyBorderUI");
}

void UserInfoUI::Enable() {
    inst = engine::Ref<UserInfoUI>(this);
    SetText(txtEnergy, std::to_string(UserDataManager::Inventory().consumable.energy));
    SetText(txtMaxEnergy, "/" + std::to_string(GameconfigDataService::Instance().gameConfig.MaxEnergy));
    // A bar that never showed the gold would read 0 until a lost level.
    SetText(txtGold, std::to_string(UserDataManager::Inventory().consumable.gold));
    RefreshInfo();
}

void UserInfoUI::RefreshInfo() {
    UserDataManager* user = UserDataManager::Instance();
    isBeginEnergyCountDown = user->GetRecoverEnergyTime() > 0 && !UserDataManager::Inventory().IsNoLimitEnergy();
    if (engine::Text* t = txtTime.Get()) Show(&t->gameObject(), isBeginEnergyCountDown);
    const bool unlimited = IsUnlimitedEnergy();
    if (engine::CanvasGroup* g = btnEnergy.Get()) g->SetAlpha(unlimited ? 0.0f : 1.0f);
    Show(imgNoLimitEnergy.Get(), unlimited);
    SetInfinityEnergy(unlimited);
    if (GameFieldDataManager::gameProcess.Get() == GameProcess::Fail)
        SetText(txtGold, std::to_string(UserDataManager::Inventory().consumable.gold));
}

void UserInfoUI::SetInfinityEnergy(bool flag) {
    if (engine::Text* t = txtNoLimitEnergyCountDown.Get()) Show(&t->gameObject(), flag);
    isBeginNoLimitEnergyCountDown = flag;
}

void UserInfoUI::OnGold() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    DialogManager::Instance()->ShowDialog<FreeGoldBorderUI>();
}

void UserInfoUI::OnEnergy() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    ShowEnergyOffer();
}

void UserInfoUI::Tick() {
    UserDataManager* user = UserDataManager::Instance();
    if (isBeginEnergyCountDown) {
        const int left = user->GetRecoverEnergyTime();
        // Energy is full: the flag drops, so this branch is not entered again until RefreshInfo
        // finds energy missing.
        if (left <= 0) {
            isBeginEnergyCountDown = false;
            if (engine::Text* t = txtTime.Get()) Show(&t->gameObject(), false);
        } else {
            SetText(txtTime, EnergyCountDownText(left));
        }
    }
    if (isBeginNoLimitEnergyCountDown) {
        user->CheckNoLimitEnergyTime();
        const int left = UserDataManager::infinityTime.Get();
        // At zero or below the last text stays as it is; hiding it is left to SetInfinityEnergy.
        if (left > 0) SetText(txtNoLimitEnergyCountDown, ::TimeManager::ConvertSecondsToHmsTimeString(left));
    }
    SetText(txtEnergy, std::to_string(UserDataManager::Inventory().consumable.energy));
}
