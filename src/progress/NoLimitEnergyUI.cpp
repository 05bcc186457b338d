/*
 * Shows the menu icon of the unlimited-energy offer while that energy is not active, and opens the
 * offer when pressed.
 */
#include "progress/NoLimitEnergyUI.h"

#include "framework/DialogManager.h"
#include "progress/NoLimitEnergyBorderUI.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"

void NoLimitEnergyUI::Enable() { StartRoutine(ShowIconLater()); }

engine::Routine NoLimitEnergyUI::ShowIconLater() {
    co_await engine::NextFrame();
    ShowIcon(!UserDataManager::Inventory().IsNoLimitEnergy());
}

void NoLimitEnergyUI::ShowIcon(bool on) {
    if (engine::GameObject* i = icon.Get(); i && i->activeSelf() != on) i->SetActive(on);
}

void NoLimitEnergyUI::OnPress() {
    if (UserDataManager::Inventory().IsNoLimitEnergy()) {
        ShowIcon(false);
        return;
    }
    // Must be set before the dialog can close, since its OnClose reads the flag to skip the
    // purchase offer.
    NoLimitEnergyBorderUI::isActive = true;
    DialogManager::Instance()->ShowDialog<NoLimitEnergyBorderUI>();
}

void NoLimitEnergyUI::Finish() { ShowIcon(false); }
