/*
 * Hands out the gift of energy once, with a flag in the player's inventory turning a repeated
 * press into a plain close.
 */
#include "progress/FreeEnergyBorderUI.h"

#include "framework/DialogManager.h"
#include "framework/SoundManager.h"
#include "progress/RewardBorder.h"
#include "progress/UserDataManager.h"

void FreeEnergyBorderUI::GetEnergy() {
    UConsumableInventory& c = UserDataManager::Inventory().consumable;
    // Despite its name, true here means the gift is taken: it is set below once the energy is
    // granted.
    if (c.isFirstNoEnergy) {
        Close();
        return;
    }
    SoundManager::Instance()->PlaySound(SoundType::btn);
    UserDataManager::Instance()->OnChangeEnergyCallBack(kGiftEnergy, true);
    if (auto* reward = DialogManager::Instance()->ShowDialog<RewardBorder>()) {
        ShopItemBaseData energy;
        energy.itemType = ItemType::Energy;
        energy.getCount = kGiftEnergy;
        reward->Open(&energy);
    }
    c.isFirstNoEnergy = true;
    Close();
}
