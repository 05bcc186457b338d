/*
 * Counts one target down to nothing and shows the progress. Init takes the kind and the starting
 * amount, which for the kinds counted on the board comes from the level rules. After that each
 * SetSingleTargetCount subtracts what was collected, and reaching zero swaps the number for the
 * tick. LayOutRow places several such counters side by side.
 */
#include "play/TargetItem.h"

#include "play/GameFieldDataManager.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

const std::string& TargetItem::SpriteOf(Target t) const {
    switch (t) {
    case Target::Clods: return clods;
    case Target::Ice: return ice;
    case Target::Gem: return gem;
    case Target::Board: return board;
    case Target::blueBlock: return blueBlock;
    case Target::greenBlock: return greenBlock;
    case Target::orangeBlock: return orangeBlock;
    case Target::pinkBlock: return pinkBlock;
    case Target::Score:
    case Target::Star:
    default: return star;
    }
}

int TargetItem::StartCount(const TargetData& data, int required) {
    switch (data.target) {
    // The grade is stored from 0: an amount of 0 starts the counter at 1, an amount of 2 at 3.
    case Target::Score: return data.targetAmount + 1;
    case Target::Clods:
    case Target::Ice:
    case Target::Gem:
    case Target::Board:
    case Target::Star: return required;
    default: return data.targetAmount;
    }
}

void TargetItem::Init(const TargetData& data) {
    targetData = data;
    target = data.target;
    // Stays 0 when the rules are absent or their list is too short for this kind. A board kind
    // then starts at 0 and IsComplete holds at once, though the status still says notComplete.
    int required = 0;
    if (GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get())
        if (const GameFieldData* d = rules->gameFieldData.get()) {
            const auto i = static_cast<size_t>(target);
            if (i < d->targetList.size()) required = d->targetList[i];
        }
    curCount = StartCount(data, required);
    targetStatus = TargetStatus::notComplete;
    if (engine::Image* picture = icon.Get()) picture->SetSprite(engine::Sprite::Load(SpriteOf(target)));
    if (engine::GameObject* tick = imgTick.Get()) tick->SetActive(false);
    if (engine::Text* number = count.Get()) number->gameObject().SetActive(true);
    ShowCount();
}

void TargetItem::ShowCount() {
    if (engine::Text* number = count.Get()) number->SetText(std::to_string(std::max(curCount, 0)));
}

void TargetItem::SetSingleTargetCount(int value) {
    // A step may overshoot: 2 left minus 3 gives -1, which ShowCount prints as 0 and the test
    // below takes as done.
    curCount -= value;
    ShowCount();
    if (engine::Text* number = count.Get()) {
        engine::Transform& t = number->transform();
        // Another hit can come before the bounce is over, so the old one is stopped and the size
        // reset to keep the growth from adding up.
        engine::Tweens::Kill(t);
        t.SetLocalScale({1, 1, 1});
        engine::Sequence& bounce = engine::Tweens::NewSequence();
        bounce.Append(engine::Tweens::Scale(t, 1.5f, 0.1).SetEase(engine::Ease::Linear));
        bounce.Append(engine::Tweens::Scale(t, 1.0f, 0.1).SetEase(engine::Ease::Linear));
    }
    if (curCount <= 0) {
        if (engine::Text* number = count.Get()) number->gameObject().SetActive(false);
        if (engine::GameObject* tick = imgTick.Get()) {
            tick->SetActive(true);
            engine::Transform& t = tick->transform();
            t.SetLocalScale({0.2f, 0.2f, 1});
            engine::Tweens::Scale(t, 1.0f, 0.25).SetEase(engine::Ease::OutBack);
        }
        targetStatus = TargetStatus::complete;
    }
}

void TargetItem::LayOutRow(engine::RectTransform& row, const std::vector<engine::Ref<TargetItem>>& items) {
    if (items.empty()) return;
    const float width = row.rect().width;
    const float n = static_cast<float>(items.size());
    float pitch = width / n;
    // A row 600 wide with three items 100 wide gives min(200, 118) = 118, so they stand at -118, 0
    // and 118. With six items the even share of 100 is smaller and wins. Only the first item is
    // measured.
    if (const TargetItem* first = items.front().Get())
        if (auto* r = first->gameObject().GetComponent<engine::RectTransform>())
            pitch = std::min(pitch, r->sizeDelta().x + 18);
    for (size_t i = 0; i < items.size(); ++i)
        if (TargetItem* item = items[i].Get())
            if (auto* r = item->gameObject().GetComponent<engine::RectTransform>()) {
                // Centre anchors make x an offset from the middle of the row. A null item is
                // skipped but its place stays empty.
                r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                r->SetAnchoredPosition({(static_cast<float>(i) - (n - 1) / 2) * pitch, 0});
            }
}
