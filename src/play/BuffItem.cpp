/*
 * Shows one timed bonus and drives its tip bubble. Init picks the icon and description and ticks
 * once; each Tick then refreshes the remaining time or, when none is left, has the area remove the
 * item. OnTip and HideTip share the sequence `s`, so that at most one fade acts on the bubble.
 */
#include "play/BuffItem.h"

#include "play/BuffAreaUI.h"
#include "progress/ShopItemDataService.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

std::optional<ItemType> BuffItem::ShopTypeOf(TaskRewardType type) {
    switch (type) {
    case TaskRewardType::InfinityEnergy: return ItemType::NoLimitEnergy;
    case TaskRewardType::InfinityRotate: return ItemType::NoLimitRotate;
    case TaskRewardType::InfinityKey: return ItemType::NoLimitKey;
    case TaskRewardType::ScoreX2: return ItemType::Scorex2;
    default: return std::nullopt;
    }
}

void BuffItem::Init(TaskRewardType type) {
    rewardType = type;
    engine::Image* icon = imgIcon.Get();
    if (icon) {
        switch (type) {
        case TaskRewardType::InfinityEnergy: icon->SetSprite(InfinityEnergySp); break;
        case TaskRewardType::InfinityRotate: icon->SetSprite(InfinityRotateSp); break;
        case TaskRewardType::InfinityKey: icon->SetSprite(InfinityKeySp); break;
        case TaskRewardType::ScoreX2: icon->SetSprite(ScoreX2Sp); break;
        default: break;
        }
    }
    // Reset first, so that a kind with no matching reward does not keep the description of an
    // earlier Init. The first match in the list wins.
    curReward = TaskReward{};
    for (const TaskReward* reward : TaskManager::Instance()->curRewards)
        if (reward && reward->taskRewardType == type) {
            curReward = *reward;
            break;
        }
    // A bonus got from the shop, or from a task no longer on today's list, has no task reward to tell what it
    // does: the shop's own line for the same bonus says it instead of an empty bubble.
    if (const std::optional<ItemType> shop = ShopTypeOf(type); curReward.rewardDesc.empty() && shop)
        if (const ShopItemBaseData* item = ShopItemDataService::Instance().GetItem(*shop)) curReward.rewardDesc = item->info;
    if (engine::Text* t = txtTip.Get()) t->SetText(curReward.rewardDesc);
    HideTip();
    // Shows the time at once, but may also remove this item, so it must stay the last step.
    Tick();
}

void BuffItem::Tick() {
    UserDataManager* user = UserDataManager::Instance();
    if (user->GetUntilNowTime(rewardType) <= 0) {
        // The area also drops the item from its list and closes the gap; without an area the item
        // destroys itself. Either way Tick must return here, before it touches the labels.
        if (BuffAreaUI* area = BuffAreaUI::inst.Get().Get()) area->Remove(this);
        else engine::DestroyObject(&gameObject());
        return;
    }
    if (engine::Text* t = txtTime.Get()) {
        // "09:59" has five characters and keeps size 21; "1:09:59" has seven and gets size 16.
        const std::string left = user->GetTaskRewardTime(rewardType).value_or("");
        // An hour or more has a third field; it shows smaller to stay on the pill.
        t->SetFontSize(left.size() > 5 ? kLongTimeSize : kTimeSize);
        t->SetText(left);
    }
}

void BuffItem::HideTip() {
    // A sequence left running would go on fading a bubble that OnTip has just shown again, and its
    // callback would switch it off early.
    if (engine::Sequence* running = s.Get()) running->Kill();
    s = {};
    if (engine::GameObject* bubble = tip.Get()) bubble->SetActive(false);
}

void BuffItem::OnTip() {
    if (BuffAreaUI* area = BuffAreaUI::inst.Get().Get()) area->HideTipsBut(this);
    // Ends this item's own earlier fade, so a second tap restarts the full hold.
    HideTip();
    engine::GameObject* bubble = tip.Get();
    if (!bubble) return;
    if (engine::Text* t = txtTip.Get()) t->SetText(curReward.rewardDesc);
    bubble->SetActive(true);
    auto* group = bubble->GetComponent<engine::CanvasGroup>();
    // Without a CanvasGroup there is no fade, and the bubble stays up until the next HideTip.
    if (!group) return;
    // An earlier fade may have left the alpha anywhere down to 0.
    group->SetAlpha(1);
    const engine::Ref<engine::CanvasGroup> ref(group);
    const engine::Ref<engine::GameObject> shown(bubble);
    engine::Sequence& fade = engine::Tweens::NewSequence();
    // Hold, fade and switch-off follow one another: with 1 second each for hold and fade, the
    // bubble goes 2 seconds after the tap.
    fade.AppendInterval(kTipHold);
    fade.Append(engine::Tweens::To<float>(
        group, [ref] { return ref->alpha(); }, [ref](float a) { ref->SetAlpha(a); }, 0.0f, kTipFade));
    fade.AppendCallback([shown] {
        if (engine::GameObject* g = shown.Get()) g->SetActive(false);
    });
    // Kept so that HideTip can kill it.
    s = fade;
}
