/*
 * Builds the gallery's entries once, refreshes them at each showing and hands control back to the
 * main menu. Create instantiates an entry per feature row and then lays out the grid; Enable only
 * runs Init again on the existing entries, since their number and order stay the same. Both
 * register this object in inst.
 */
#include "progress/SuccessUIManager.h"

#include "framework/SoundManager.h"
#include "platform/AdManager.h"
#include "progress/MainUIManager.h"
#include "progress/ShopItemDataService.h"
#include "progress/SuccessItem.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

void SuccessUIManager::Create() {
    inst = engine::Ref<SuccessUIManager>(this);
    engine::RectTransform* content = successContent.Get();
    if (!content || !successItem) return;
    for (const ShopItemBaseData& data : ShopItemDataService::Instance().shopEffectItemBaseDatas) {
        engine::GameObject* go = successItem->Instantiate(&content->gameObject());
        auto* item = go ? go->GetComponent<SuccessItem>() : nullptr;
        if (!item) continue;
        // Each new entry goes to the front, so the gallery runs in reverse table order: the last
        // row of the table takes the first cell.
        go->SetAsFirstSibling();
        item->Init(data);
    }
    // Placed only after the loop, because every insertion at the front shifts the sibling index of
    // the entries before it.
    LayOut();
}

// The record changes between showings (a level unlocks a feature): each showing shows it as it is now.
void SuccessUIManager::Enable() {
    inst = engine::Ref<SuccessUIManager>(this);
    engine::RectTransform* content = successContent.Get();
    if (!content) return;
    // Each entry keeps its own table row, so refreshing needs no second look at the shop table.
    // Children without a SuccessItem are passed over.
    for (size_t i = 0; i < content->gameObject().childCount(); ++i)
        if (auto* item = content->gameObject().GetChild(i)->GetComponent<SuccessItem>()) item->Init(item->shopItemBaseData);
}

void SuccessUIManager::LayOut() {
    engine::RectTransform* content = successContent.Get();
    if (!content) return;
    // Two columns make 2 * 284 + 12 = 580. Measured from the top centre, the columns stand at x =
    // -148 and 148, the first row at y = -89 and the second at -279.
    const float rowWidth = kColumns * kItemWidth + (kColumns - 1) * kSpacing;
    for (size_t i = 0; i < content->gameObject().childCount(); ++i) {
        auto& r = engine::RectTransform::Of(*content->gameObject().GetChild(i));
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        r.SetAnchors({0.5f, 1}, {0.5f, 1});
        r.SetAnchoredPosition({-rowWidth / 2 + kItemWidth / 2 + static_cast<float>(column) * (kItemWidth + kSpacing),
                               -kItemHeight / 2 - static_cast<float>(row) * (kItemHeight + kSpacing)});
    }
}

void SuccessUIManager::OnBack() {
    SoundManager::Instance()->PlaySound(SoundType::btn_negative);
    if (UserDataManager::BestStage() > kAdAfterBestStage) AdManager::ShowOptimizedInter(kAdSituation);
    gameObject().SetActive(false);
    // The menu may be absent; the gallery closes regardless.
    if (MainUIManager* menu = MainUIManager::inst.Get().Get())
        if (engine::GameObject* root = menu->menuRoot.Get()) root->SetActive(true);
}
