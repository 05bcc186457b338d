/*
 * Shows one feature in its locked or owned look and runs the pulsing glow of an owned one. Init
 * copies the table row, fills the texts and icon, and reads ownership from the player's inventory
 * through IsOwned. It can be repeated at any time to pick up a changed record; loop_ remembers the
 * running tween between calls so that there is at most one.
 */
#include "progress/SuccessItem.h"

#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

} // namespace

bool SuccessItem::IsOwned(ItemType type) {
    const UConsumableInventory& c = UserDataManager::Inventory().consumable;
    switch (type) {
    case ItemType::UnlockStorage: return c.isUnlockStorage;
    case ItemType::SeriesCrushBonus: return c.isSeriesCrushBonus;
    case ItemType::ManyCrushBonus: return c.isManyCrushBonus;
    case ItemType::ThreeSeriesCrushBonus: return c.isThreeSeriesCrushBonus;
    case ItemType::HighSpeedFlush: return c.isHighSpeedFlush;
    case ItemType::EffectCrush: return c.isEffectCrush;
    case ItemType::FullFire: return c.isFullFire;
    case ItemType::Hammer: return c.isHammer;
    // A type without an ownership flag here counts as not owned, so its entry stays in the locked
    // look.
    default: return false;
    }
}

bool SuccessItem::IsUnlocked() const { return IsOwned(shopItemBaseData.itemType); }

void SuccessItem::Init(const ShopItemBaseData& data) {
    // The gallery passes this very member back in when it refreshes an entry; assigning the struct
    // to itself leaves it unchanged.
    shopItemBaseData = data;
    if (engine::Text* t = txtTitle.Get()) t->SetText(data.name);
    if (engine::Text* t = txtDesc.Get()) t->SetText(data.info);
    if (engine::Text* t = txtUnLockStage.Get()) t->SetText("第" + std::to_string(data.unlockStage) + "关解锁");
    if (engine::Image* icon = imgIcon.Get()) {
        icon->SetSprite(engine::Sprite::Load(data.sprite));
        icon->SetNativeSize();
    }
    const bool owned = IsUnlocked();
    Show(imgLock, !owned);
    Show(imgLockBg, !owned);
    Show(imgUnLock, owned);
    Show(imgUnLockBg, owned);
    if (engine::Image* icon = imgIcon.Get()) icon->SetLook(owned ? engine::MaterialLook::Normal : engine::MaterialLook::Grey);
    engine::GameObject* glow = skeletonGraphic.Get();
    if (!glow) return;
    glow->SetActive(owned);
    if (!owned) {
        if (engine::Tween* t = loop_.Get()) t->Kill();
        // Clearing the handle lets a later Init, once the feature is owned, start a new loop.
        loop_ = {};
    } else if (!loop_) {
        glow->transform().SetLocalScale({0.8f, 0.8f, 1});
        loop_ = engine::Tweens::Scale(glow->transform(), 1.0f, 0.9)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetEase(engine::Ease::InOutSine);
    }
}

// A live tween isn't enough: while a parent of the glow is inactive the answer is false, though
// loop_ is still held.
bool SuccessItem::IsAnimating() const { return static_cast<bool>(loop_) && skeletonGraphic && skeletonGraphic->activeInHierarchy(); }

void SuccessItem::Destroy() {
    // The loop has no end of its own, so it is stopped here before the glow it scales goes away.
    if (engine::Tween* t = loop_.Get()) t->Kill();
}
