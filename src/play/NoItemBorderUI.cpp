/*
 * Runs the offer dialog shown when a rotate item or storage key is lacking. Enabling it halts the
 * level and repaints it through Init. A purchase by gold or by video changes the shared consumable
 * inventory, raises the HUD's OnUseItem event and then closes the dialog. The closing step resumes
 * the level and acts on the stock it finds, so items must be granted before Close is called.
 * Everything that differs between the two offers hangs on itemType.
 */
#include "play/NoItemBorderUI.h"

#include "board/BlockGroup.h"
#include "board/GameField.h"
#include "elements/RotateItem.h"
#include "framework/GameTips.h"
#include "framework/SoundManager.h"
#include "platform/AdManager.h"
#include "platform/TrackHelper.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "progress/ShopItemDataService.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// Hands out a mutable reference, so the purchases below write straight into the player's
// inventory.
UConsumableInventory& Consumable() { return UserDataManager::Inventory().consumable; }

// Null when there is no rules manager or it holds no level data; purchases then still go through,
// only their per-level counts are skipped.
GameFieldData* LevelData() {
    GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get();
    return rules ? rules->gameFieldData.get() : nullptr;
}

void SetLook(const engine::Ref<engine::Image>& image, engine::MaterialLook look) {
    if (engine::Image* i = image.Get()) i->SetLook(look);
}

} // namespace

// Passes false to both calls that OnClose later makes with true, so the two methods must stay
// paired.
void NoItemBorderUI::OnEnableProc() {
    if (GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get()) rules->SetCountDown(false);
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->GamePause(false);
    // A pooled dialog shows what it was last set up for until its opener calls Init; the gold may have
    // changed since.
    Init(itemType);
}

int NoItemBorderUI::Price() const {
    const ShopItemBaseData* item = ShopItemDataService::Instance().GetItem(itemType);
    return item ? item->itemPriceCount : 0;
}

// The comparison is strict: at a price of 100, 99 gold is short and 100 is enough.
bool NoItemBorderUI::IsGoldShort() const { return Consumable().gold < Price(); }

void NoItemBorderUI::Init(ItemType type) {
    // Must come first, because Price and IsRotate both read the member.
    itemType = type;
    const bool short_ = IsGoldShort();
    const engine::MaterialLook look = short_ ? grayMat : engine::MaterialLook::Normal;
    SetLook(imgGold, look);
    if (engine::Button* b = btnGold.Get())
        if (auto* face = b->gameObject().GetComponent<engine::Image>()) face->SetLook(look);
    if (engine::Text* t = txtItemGoldNeed.Get()) {
        t->SetText(std::to_string(Price()));
        // White is set explicitly, since a reused dialog may still carry the red of an earlier
        // offer.
        t->SetColor(short_ ? kShortColor : engine::Color::white());
    }
    if (engine::GameObject* note = imgNotEnough.Get()) note->SetActive(short_);
    ShowGold();
    const engine::Sprite& icon = IsRotate() ? rotateItem : keyItem;
    for (const auto& image : itemIcons)
        if (engine::Image* i = image.Get()) i->SetSprite(icon);
    if (engine::Text* t = txtCount1.Get())
        t->SetText("X" + std::to_string(IsRotate() ? buyRotateItemCount : buyKeyItemCount));
    const ShopItemBaseData* item = ShopItemDataService::Instance().GetItem(itemType);
    // A missing shop row blanks the title and info instead of leaving the previous offer's text.
    if (engine::Text* t = txtTitle.Get()) t->SetText(item ? item->name : std::string());
    if (engine::Text* t = txtInfo.Get()) t->SetText(item ? item->info : std::string());
}

void NoItemBorderUI::ShowGold() {
    if (engine::Text* t = txtGold.Get()) t->SetText(std::to_string(Consumable().gold));
}

void NoItemBorderUI::Refresh() {
    ShowGold();
    GamePlayingUIManager::OnUseItem->Invoke();
}

// Init changes only the look of the gold button, so the balance is checked again here and a short
// player gets a tip while the dialog stays open.
void NoItemBorderUI::OnGoldGetItem() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    const int price = Price();
    if (Consumable().gold < price) {
        GameTips::Instance()->PopTips(kNotEnoughTip);
        return;
    }
    if (IsRotate()) ++Consumable().rotateItem;
    else ++Consumable().storageItem;
    int count = 0;
    // Incremented before it is reported, so the first gold purchase in a level is sent as 1.
    if (GameFieldData* d = LevelData()) count = IsRotate() ? ++d->buyGoldRotateCount : ++d->buyGoldKeyCount;
    TrackHelper::BuyProp(GameManager::CurStageId(), IsRotate() ? "rotate" : "storage", "gold", count);
    Consumable().ChangeGold(-price, "buyItem");
    Refresh();
    Close();
}

void NoItemBorderUI::OnVideoGetItem() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    const GameFieldData* d = LevelData();
    const int before = d ? (IsRotate() ? d->buyVideoRotateCount : d->buyVideoKeyCount) : 0;
    // Reported at the press, before the video runs, so the first one is sent as 0, unlike the gold
    // count.
    TrackHelper::BuyProp(GameManager::CurStageId(), IsRotate() ? "rotate" : "storage", "Ad", before);
    const engine::Ref<NoItemBorderUI> self(this);
    // Kind and amount are copied now, so a dialog set up for another item before the video ends
    // cannot change what is paid.
    const bool rotate = IsRotate();
    const int amount = rotate ? buyRotateItemCount : buyKeyItemCount;
    AdManager::Instance()->ShowVideo(kVideoSituation, [self, rotate, amount] {
        // A watched video pays even when the dialog went away meanwhile.
        UConsumableInventory& c = Consumable();
        if (rotate) c.rotateItem += amount;
        else c.storageItem += amount;
        // Looked up afresh, because the level data seen at the press may be gone by the time the
        // video ends.
        if (GameFieldData* data = LevelData()) {
            if (rotate) ++data->buyVideoRotateCount;
            else ++data->buyVideoKeyCount;
        }
        NoItemBorderUI* dialog = self.Get();
        // With no dialog left to refresh or close, the HUD still has to be told about the new
        // stock.
        if (!dialog) {
            GamePlayingUIManager::OnUseItem->Invoke();
            return;
        }
        dialog->Refresh();
        dialog->Close();
    });
}

void NoItemBorderUI::OnClose() {
    if (GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get()) rules->SetCountDown(true);
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->GamePause(true);
    const UConsumableInventory& c = Consumable();
    // The piece is parked by this closing only: left attached, a later offer for rotate items would park
    // a piece nobody dropped on the slot.
    BlockGroup* piece = blockGroup.Get();
    blockGroup = {};
    // Decided by stock, not by purchase: going from 0 keys to 3 by video parks the piece, while
    // closing with 0 leaves it alone.
    if (piece && c.storageItem > 0) {
        if (GameField* field = GameField::inst.Get().Get()) field->SetExtraStorage(piece, piece->transform().parent(), true);
        SoundManager::Instance()->PlaySound(SoundType::common_buy);
    }
    if (IsRotate() && c.rotateItem > 0) {
        // Entering the mode is what the player opened the offer for; a mode already on stays on.
        if (RotateItem* button = RotateItem::Get(); button && !RotateItem::flag.Get()) button->OnRotate();
        SoundManager::Instance()->PlaySound(SoundType::common_buy);
    }
    DialogBase::OnClose();
}
