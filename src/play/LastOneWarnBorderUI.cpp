/*
 * Makes one offer for the last piece and carries out the answer when the dialog closes.
 * OnEnableProc sets the piece lock and shows one of three buttons. The handlers book the purchase,
 * note the answer in isPut and decided_, and call Close. OnClose then parks the piece or fails the
 * level, so the board changes at closing and not at the tap.
 */
#include "play/LastOneWarnBorderUI.h"

#include "board/BlockGroup.h"
#include "board/GameField.h"
#include "framework/GameTips.h"
#include "platform/AdManager.h"
#include "platform/TrackHelper.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GameUIManager.h"
#include "progress/ShopItemDataService.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace {

GameFieldData* Level() {
    GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get();
    return rules ? rules->gameFieldData.get() : nullptr;
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

} // namespace

int LastOneWarnBorderUI::KeyPrice() {
    const ShopItemBaseData* key = ShopItemDataService::Instance().GetItem(ItemType::StorageItem);
    return key ? key->itemPriceCount : 0;
}

int LastOneWarnBorderUI::OfferFor(int keys, int gold) {
    // An owned key comes first. Without one and with a price of 300, the limit is max(200, 300):
    // 250 gold gets the video (2), 300 gets the gold offer (1).
    if (keys > 0) return 0;
    // The gold offer is also held back while the player could not pay for the key: it would leave the
    // gold below zero.
    return gold < std::max(kGoldOfferFrom, KeyPrice()) ? 2 : 1;
}

void LastOneWarnBorderUI::OnEnableProc() {
    isPut = false;
    decided_ = false;
    BlockGroup::isLock = true;
    const UConsumableInventory& inventory = UserDataManager::Inventory().consumable;
    const int offer = OfferFor(inventory.storageItem, inventory.gold);
    ShowButton(btnKey, offer == 0);
    ShowButton(btnGold, offer == 1);
    ShowButton(btnVideo, offer == 2);
    if (engine::Text* t = txtPrice.Get()) t->SetText(std::to_string(KeyPrice()));
    ShowGold();
}

void LastOneWarnBorderUI::ShowGold() {
    if (engine::Text* t = txtGold.Get()) t->SetText(std::to_string(UserDataManager::Inventory().consumable.gold));
}

void LastOneWarnBorderUI::OnKey() {
    if (!Deciding()) return;
    decided_ = true;
    isPut = true;
    Close();
}

void LastOneWarnBorderUI::OnGold() {
    if (!Deciding()) return;
    UConsumableInventory& inventory = UserDataManager::Inventory().consumable;
    const int price = KeyPrice();
    // Returning before decided_ is set keeps the dialog open, so the player can still choose.
    if (inventory.gold < price) {
        GameTips::Instance()->PopTips(kNotEnoughGold);
        return;
    }
    // Set before anything is paid, so a second tap fails the Deciding test and cannot buy twice.
    decided_ = true;
    isPut = true;
    ++inventory.storageItem;
    int bought = 0;
    if (GameFieldData* level = Level()) bought = ++level->buyGoldKeyCount;
    inventory.ChangeGold(-price, "buyItem");
    ShowGold();
    TrackHelper::BuyProp(GameManager::CurStageId(), "storage", "gold", bought);
    Close();
}

void LastOneWarnBorderUI::OnVideo() {
    if (!Deciding()) return;
    // The reward may arrive after the dialog is gone or already decided; the Ref and the second
    // Deciding test then drop it without adding keys.
    const engine::Ref<LastOneWarnBorderUI> self(this);
    AdManager::Instance()->ShowVideo("LastOneWarnVideo", [self] {
        LastOneWarnBorderUI* dialog = self.Get();
        if (!dialog || !dialog->Deciding()) return;
        dialog->decided_ = true;
        dialog->isPut = true;
        UserDataManager::Inventory().consumable.storageItem += kVideoKeys;
        int bought = 0;
        if (GameFieldData* level = Level()) bought = ++level->buyVideoKeyCount;
        TrackHelper::BuyProp(GameManager::CurStageId(), "storage", "Ad", bought);
        dialog->Close();
    });
}

void LastOneWarnBorderUI::OnGiveUp() {
    if (!Deciding()) return;
    decided_ = true;
    Close();
}

void LastOneWarnBorderUI::OnClose() {
    BlockGroup::isLock = false;
    if (isPut) {
        if (GameField* field = GameField::inst.Get().Get()) {
            const std::vector<BlockGroup*> offered = field->OfferedGroups();
            if (!offered.empty()) {
                BlockGroup* piece = offered.front();
                // SetExtraStorage comes between, so the piece is reached through a Ref afterwards
                // and OnMouseUp is skipped if it no longer exists.
                const engine::Ref<BlockGroup> alive(piece);
                field->SetExtraStorage(piece, nullptr, true);
                if (BlockGroup* p = alive.Get()) p->OnMouseUp();
            }
        }
    } else {
        // The fail reason and isForceFail are written before OnFail is called; moving the call up
        // would run it with the old values.
        if (GameFieldData* level = Level()) {
            level->isNoValid = true;
            level->failType = FailType::NoVaildGroup;
        }
        if (GameUIManager* ui = GameUIManager::inst.Get().Get()) ui->isForceFail = true;
        if (GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get()) rules->OnFail();
    }
    DialogBase::OnClose();
}
