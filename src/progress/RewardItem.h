#pragma once
// One entry of the reward dialog: the item's picture and how many of it were given. Timed bonuses are
// counted in minutes.
#include "progress/ItemType.h"

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

class RewardItem : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    // The multiplication sign before the count.
    engine::Ref<engine::Text> txtSymbol;
    engine::Ref<engine::Text> txtCount;
    int count = 0;
    engine::Sprite goldSprite, rotateSprite, storageSprite, energySprite, noLimitEnergySprite, noLimitRotateSprite,
        noLimitKeySprite, scorex2Sprite, hammerSprite;

    void Init(ItemType itemType, int count);

    // The timed bonuses (unlimited energy, rotate, storage item; double score), counted in minutes.
    static bool IsTimed(ItemType itemType);
    // How the count of `n` of `itemType` reads after the symbol: "30分钟" for a timed bonus, else "30".
    static std::string CountText(ItemType itemType, int n);

private:
    // The sign and the number stand together in the middle of their row.
    void CentreCount();
    const engine::Sprite& SpriteFor(ItemType itemType) const;
};
