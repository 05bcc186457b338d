/*
 * Fills one reward entry with a picture and a count, then centres the sign and number as a single
 * group. Init drives it all: SpriteFor picks the picture, IsTimed decides between sign and unit,
 * and CentreCount measures the finished texts.
 */
#include "progress/RewardItem.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/FontService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// The widest line counts. Empty text skips the layout and gives 0, which lets a timed bonus, whose
// sign is blank, centre its number alone.
float Width(const engine::Text& label, engine::FontService& fonts) {
    float w = 0;
    if (!label.text().empty())
        for (const auto& line : label.Layout(fonts, 1)) w = std::max(w, line.width);
    return w;
}

} // namespace

bool RewardItem::IsTimed(ItemType itemType) {
    // A range test, so it depends on the order of ItemType: a value inserted between these two
    // becomes timed as well.
    return itemType >= ItemType::NoLimitEnergy && itemType <= ItemType::Scorex2;
}

std::string RewardItem::CountText(ItemType itemType, int n) {
    return std::to_string(n) + (IsTimed(itemType) ? "分钟" : "");
}

const engine::Sprite& RewardItem::SpriteFor(ItemType itemType) const {
    switch (itemType) {
    case ItemType::RotateItem: return rotateSprite;
    case ItemType::StorageItem: return storageSprite;
    case ItemType::Energy: return energySprite;
    case ItemType::NoLimitEnergy: return noLimitEnergySprite;
    case ItemType::NoLimitRotate: return noLimitRotateSprite;
    case ItemType::NoLimitKey: return noLimitKeySprite;
    case ItemType::Scorex2: return scorex2Sprite;
    case ItemType::Hammer: return hammerSprite;
    // Types without a picture of their own, gold included, show the gold one.
    default: return goldSprite;
    }
}

void RewardItem::Init(ItemType itemType, int n) {
    count = n;
    if (engine::Image* i = image.Get()) i->SetSprite(SpriteFor(itemType));
    engine::Text* label = txtCount.Get();
    // The count and its symbol share a parent: the row under the picture.
    engine::GameObject* row = label && label->transform().parent() ? &label->transform().parent()->gameObject() : nullptr;
    // Nothing to count hides the whole row but leaves the picture; a later Init with a positive
    // count brings the row back.
    if (n <= 0) {
        if (row) row->SetActive(false);
        return;
    }
    if (row) row->SetActive(true);
    if (engine::Text* symbol = txtSymbol.Get()) symbol->SetText(IsTimed(itemType) ? "" : "×");
    if (label) label->SetText(CountText(itemType, n));
    // Must follow both SetText calls, since the widths come from the current texts.
    CentreCount();
}

void RewardItem::CentreCount() {
    engine::Text* symbol = txtSymbol.Get();
    engine::Text* label = txtCount.Get();
    auto* fonts = engine::Application::Current().FindService<engine::FontService>();
    // Without fonts nothing is drawn, and the labels keep their places.
    if (!symbol || !label || !fonts || !fonts->started()) return;
    const float ws = Width(*symbol, *fonts), wc = Width(*label, *fonts);
    // With a sign 20 wide and a number 60 wide, left is -40: the sign is centred at -30, the
    // number at 10, and together they span -40 to 40.
    const float left = -0.5f * (ws + wc);
    engine::RectTransform& s = symbol->rectTransform();
    engine::RectTransform& c = label->rectTransform();
    s.SetAnchoredPosition({left + 0.5f * ws, s.anchoredPosition().y});
    c.SetAnchoredPosition({left + ws + 0.5f * wc, c.anchoredPosition().y});
}
