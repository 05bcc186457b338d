#pragma once
// One target counter of the HUD (and of the level-start banner): the kind's picture and how many are
// still wanted; a tick replaces the number once none are.
#include "board/Target.h"
#include "board/TargetData.h"
#include "play/TargetStatus.h"

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

class TargetItem : public engine::Component {
public:
    Target target = Target::Score;
    TargetData targetData;
    // The count shown; it may go below 0, hidden behind the tick.
    int curCount = 0;
    TargetStatus targetStatus = TargetStatus::notComplete;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::GameObject> imgTick;
    // The picture of each kind.
    std::string star = "icon_star", clods = "clods", ice = "ice1", gem = "gem", board = "solid",
                blueBlock = "block_blue", greenBlock = "block_green", orangeBlock = "block_orange",
                pinkBlock = "block_pink";

    void Init(const TargetData& data);
    void SetSingleTargetCount(int value);
    // Nothing more of the kind is wanted: the tick shows, or the count was nothing to begin with.
    bool IsComplete() const { return targetStatus == TargetStatus::complete || curCount <= 0; }

    // The picture of a kind of target.
    const std::string& SpriteOf(Target t) const;
    // The count a counter starts from: the star grade for Score, the board's cells for the cell kinds
    // (`required`, from the level rules), the amount asked for the colours.
    static int StartCount(const TargetData& data, int required);
    // Spreads `items` evenly across `row`, centred, each at its own width apart at most.
    static void LayOutRow(engine::RectTransform& row, const std::vector<engine::Ref<TargetItem>>& items);

private:
    void ShowCount();
};
