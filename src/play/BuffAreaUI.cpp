/*
 * Keeps one BuffItem for each listed bonus that still has time left, stacked in the order of
 * `buffs`. Enable publishes the area through `inst`, which the items use to call back: Remove when
 * their time is up, HideTipsBut when one is tapped. A rebuild destroys the old items before it
 * makes new ones.
 */
#include "play/BuffAreaUI.h"

#include "play/BuffItem.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void BuffAreaUI::Enable() {
    inst = engine::Ref<BuffAreaUI>(this);
    OnCheckBonusBuff();
}

void BuffAreaUI::OnCheckBonusBuff() {
    for (const auto& buff : buffs)
        if (BuffItem* b = buff.Get()) engine::DestroyObject(&b->gameObject());
    buffs.clear();
    engine::RectTransform* parent = buffParent.Get();
    if (!parent || !buffItemTemplate) return;
    UserDataManager* user = UserDataManager::Instance();
    for (TaskRewardType type : kOrder) {
        if (user->GetUntilNowTime(type) <= 0) continue;
        engine::GameObject* go = buffItemTemplate->Instantiate(&parent->gameObject());
        auto* item = go ? go->GetComponent<BuffItem>() : nullptr;
        if (!item) continue;
        // Listed before Init, because Init ticks at once and may call Remove; added afterwards, an
        // item already removed would stay in the list.
        buffs.emplace_back(item);
        item->Init(type);
    }
    LayOut();
}

void BuffAreaUI::Remove(BuffItem* item) {
    std::erase_if(buffs, [item](const engine::Ref<BuffItem>& b) { return !b || b.Get() == item; });
    engine::DestroyObject(&item->gameObject());
    LayOut();
}

void BuffAreaUI::HideTipsBut(const BuffItem* except) {
    for (const auto& buff : buffs)
        if (BuffItem* b = buff.Get(); b && b != except) b->HideTip();
}

// From the top of the area down, in row order.
void BuffAreaUI::LayOut() {
    float y = 0;
    for (const auto& buff : buffs) {
        BuffItem* b = buff.Get();
        if (!b) continue;
        auto& r = engine::RectTransform::Of(b->gameObject());
        r.SetAnchors({0.5f, 1}, {0.5f, 1});
        // Each item is centred in its place: with height 48 and gap 6, y runs -24, -78, -132.
        r.SetAnchoredPosition({0, y - kItemHeight / 2});
        y -= kItemHeight + kGap;
    }
}
