/*
 * Shows what a grant gave as a grid of entries that spring in one after another. Both Open
 * overloads reduce their argument to a list of pointers and hand it to Fill, which clears the
 * previous entries, has FitRows size the panel for the row count and places each new copy with
 * Slot. The pointers are used only while Fill runs, so the caller's items need not outlive the
 * call. Refreshing the rest of the interface comes last, once the dialog is built.
 */
#include "progress/RewardBorder.h"

#include "framework/SoundManager.h"
#include "progress/MainUIManager.h"
#include "progress/PassBorderUI.h"
#include "progress/RewardItem.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

constexpr int kPerRow = 3;
constexpr float kGap = 24;

// Where entry `i` of `n` stands: rows of up to three, each row centred, the rows centred in the parent.
engine::Vector2 Slot(int i, int n, int rows, engine::Vector2 size) {
    // With five entries in two rows of 100-wide items, entry 4 falls in row 1, column 1. That row
    // holds 5 - 3 = 2 entries, so x = (1 - 0.5) * 124 = 62, and its neighbour stands at -62.
    const int row = i / kPerRow;
    const int inRow = row < rows - 1 ? kPerRow : n - row * kPerRow;
    const int column = i % kPerRow;
    const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * (size.x + kGap);
    const float y = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * (size.y + kGap);
    return {x, y};
}

} // namespace

void RewardBorder::Open(const ShopItemBaseData* shopItem) {
    std::vector<const ShopItemBaseData*> entries;
    if (shopItem) entries.push_back(shopItem);
    Fill(entries);
}

void RewardBorder::Open(const std::vector<ShopItemBaseData>& shopItems) {
    std::vector<const ShopItemBaseData*> entries;
    for (const ShopItemBaseData& item : shopItems) entries.push_back(&item);
    Fill(entries);
}

void RewardBorder::FitRows(int rows, float rowHeight) {
    engine::RectTransform* frame = panel.Get();
    engine::RectTransform* confirm = btnConfirm.Get();
    if (!frame || !confirm) return;
    // The untouched size and button position are taken once. Every later call computes from them,
    // so reopening the dialog doesn't add growth to growth, and a shorter list shrinks the panel
    // again.
    if (!measured_) {
        panelSize_ = frame->sizeDelta();
        confirmY_ = confirm->anchoredPosition().y;
        measured_ = true;
    }
    // Zero rows count as one, so an empty dialog keeps its original size. Three rows of height 100
    // add 2 * (100 + 24) = 248 to the panel, and the button drops by half of that, 124, as the
    // lower edge does when a panel grows about its centre.
    const float extra = static_cast<float>(std::max(0, rows - 1)) * (rowHeight + kGap);
    frame->SetSizeDelta({panelSize_.x, panelSize_.y + extra});
    confirm->SetAnchoredPosition({confirm->anchoredPosition().x, confirmY_ - 0.5f * extra});
}

void RewardBorder::Fill(const std::vector<const ShopItemBaseData*>& entries) {
    engine::GameObject* parent = rewardItemParent.Get();
    if (parent)
        // At once, not at the end of the frame: the new entries are laid out among the children left.
        while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(parent->childCount() - 1));
    SoundManager::Instance()->PlaySound(SoundType::common_getItem);
    if (engine::SkeletonAnimation* g = graphic.Get()) g->Play("animation", false);

    if (parent && rewardItemTemplate) {
        const engine::Vector2 size = engine::RectTransform::Of(rewardItemTemplate->Prototype()).sizeDelta();
        const int n = static_cast<int>(entries.size());
        const int rows = (n + kPerRow - 1) / kPerRow;
        FitRows(rows, size.y);
        int i = 0;
        for (const ShopItemBaseData* entry : entries) {
            engine::GameObject* copy = rewardItemTemplate->Instantiate(parent);
            auto* item = copy ? copy->GetComponent<RewardItem>() : nullptr;
            if (!item) continue;
            item->Init(entry->itemType, entry->getCount);
            engine::RectTransform::Of(*copy).SetAnchoredPosition(Slot(i, n, rows, size));
            // Each entry springs in a moment after the one before it.
            engine::Transform& t = copy->transform();
            t.SetLocalScale({0, 0, 1});
            // The delay grows with the index: entry 0 starts after 0.15 s, entry 2 after 0.31 s.
            // Until then an entry stays at the zero scale set above.
            engine::Tweens::Scale(t, 1.0f, 0.3)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(0.15 + 0.08 * i)
                .SetIndependentTime(true);
            ++i;
        }
    }

    gameObject().SetAsLastSibling();
    MainUIManager::ChangeUIEvent->Invoke();
    if (const auto& refresh = PassBorderUI::ChangeUI.Get()) refresh();
}
