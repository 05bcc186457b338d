#pragma once
// The offer of rotate items or storage keys when the player has none: one for the shop's gold price or a
// few for a rewarded video. The level stands still while it is up. Opened from the storage slot, it
// parks the piece that was dropped there once the player has a key; opened from the rotate button, it
// switches rotate mode on once the player has an item.
#include "progress/ItemType.h"

#include "framework/DialogBase.h"

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/render/MaterialLook.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class BlockGroup;

class NoItemBorderUI : public DialogBase {
public:
    // Red price: the player cannot pay it.
    static constexpr engine::Color kShortColor{1, 0.25f, 0.25f, 1};
    static constexpr const char* kNotEnoughTip = "金币不足";
    static constexpr const char* kVideoSituation = "NoItemVideo";

    // RotateItem or StorageItem.
    ItemType itemType = ItemType::RotateItem;
    // The piece to park, when the storage slot opened the dialog. Used by one closing only.
    engine::Ref<BlockGroup> blockGroup;
    // What a watched video grants.
    int buyRotateItemCount = 2;
    int buyKeyItemCount = 3;

    // --- Display, set by the template ---
    engine::Ref<engine::Image> imgGold;
    engine::Ref<engine::Button> btnGold;
    // The player's gold.
    engine::Ref<engine::Text> txtGold;
    // The gold price of one item.
    engine::Ref<engine::Text> txtItemGoldNeed;
    // Every picture of the item offered.
    std::vector<engine::Ref<engine::Image>> itemIcons;
    engine::Sprite rotateItem, keyItem;
    // The video's amount, "X2" or "X3".
    engine::Ref<engine::Text> txtCount1;
    // The look of the gold icon and button while the price cannot be paid.
    engine::MaterialLook grayMat = engine::MaterialLook::Grey;
    engine::Ref<engine::GameObject> imgNotEnough;
    // The item's name and what it does, from the shop table.
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtInfo;

    // Sets the dialog up for `itemType`: price, looks, icons and the video's amount.
    void Init(ItemType itemType);
    void OnGoldGetItem();
    void OnVideoGetItem();

    // The shop's gold price of the item offered; 0 when the table has no row for it.
    int Price() const;
    // Whether the gold purchase shows its grey look.
    bool IsGoldShort() const;

protected:
    void OnEnableProc() override;
    void OnClose() override;

private:
    bool IsRotate() const { return itemType == ItemType::RotateItem; }
    void ShowGold();
    void Refresh();
};
