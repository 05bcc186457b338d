/*
 * Sells energy for gold or for a watched video. Both ways end in GrantEnergy, which adds the
 * configured amount, opens the reward dialog and raises the menu's change event. Purchase wraps it
 * for an open dialog, marking the showing as used and closing it.
 */
#include "progress/NoEnergyBorderUI.h"

#include "framework/DialogManager.h"
#include "framework/GameTips.h"
#include "framework/SoundManager.h"
#include "platform/AdManager.h"
#include "play/GameconfigDataService.h"
#include "progress/MainUIManager.h"
#include "progress/RewardBorder.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

const GameConfig& Config() { return GameconfigDataService::Instance().gameConfig; }

// Grants the energy bought and shows it.
void GrantEnergy() {
    // Read once, so the amount added and the amount shown in the reward dialog agree.
    const int amount = NoEnergyBorderUI::Amount();
    UserDataManager::Instance()->OnChangeEnergyCallBack(amount, true);
    if (auto* reward = DialogManager::Instance()->ShowDialog<RewardBorder>()) {
        ShopItemBaseData energy;
        energy.itemType = ItemType::Energy;
        energy.getCount = amount;
        // The item is a local, so its address is good only during this call.
        reward->Open(&energy);
    }
    MainUIManager::ChangeUIEvent->Invoke();
}

} // namespace

// The label and the charge both take the price from here, so they follow the same configuration
// value.
int NoEnergyBorderUI::Price() { return Config().consumeGoldForEnergy; }
int NoEnergyBorderUI::Amount() { return Config().getEnergyForBuy; }

void NoEnergyBorderUI::OnEnableProc() {
    // The dialog can be shown again, so each showing starts with its one purchase unused.
    bought_ = false;
    if (engine::SkeletonAnimation* g = energyGraphic.Get()) g->Play("animation", false);
    gameObject().SetAsLastSibling();
    if (engine::Text* t = txtGold.Get()) t->SetText(std::to_string(Price()));
    if (engine::Text* t = txtEnergyGet.Get()) t->SetText("增加" + std::to_string(Amount()) + "体力");
}

void NoEnergyBorderUI::OnGoldEnergy() {
    if (bought_) return;
    SoundManager::Instance()->PlaySound(SoundType::btn);
    UConsumableInventory& c = UserDataManager::Inventory().consumable;
    // Gold equal to the price is enough. With a price of 100, 99 gold brings the tip, takes
    // nothing and leaves the dialog open.
    if (c.gold < Price()) {
        GameTips::Instance()->PopTips(kNotEnoughTip);
        return;
    }
    c.ChangeGold(-Price(), "NoEnergy");
    Purchase();
}

void NoEnergyBorderUI::OnVideoEnergy() {
    if (bought_) return;
    SoundManager::Instance()->PlaySound(SoundType::btn);
    const engine::Ref<NoEnergyBorderUI> self(this);
    AdManager::Instance()->ShowVideo(kVideoSituation, [self] {
        // A watched video pays even when the dialog went away meanwhile.
        NoEnergyBorderUI* dialog = self.Get();
        // Purchase also closes the dialog, so it is used only on a visible one; otherwise the
        // energy is granted directly.
        if (dialog && dialog->IsVisible()) dialog->Purchase();
        else GrantEnergy();
    });
}

void NoEnergyBorderUI::Purchase() {
    bought_ = true;
    GrantEnergy();
    Close();
}
