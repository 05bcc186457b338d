#pragma once
// The row of running timed bonuses on the level's HUD (unlimited rotation, unlimited keys, double score,
// in that order), rebuilt each time the row is enabled; each icon counts its bonus down and goes when it
// has run out.
#include "progress/TaskRewardType.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <memory>
#include <vector>

namespace engine {
class RectTransform;
}
class BuffItem;

class BuffAreaUI : public engine::Component {
public:
    // The kinds shown, in row order.
    static constexpr TaskRewardType kOrder[] = {TaskRewardType::InfinityRotate, TaskRewardType::InfinityKey,
                                                TaskRewardType::ScoreX2};
    // Height of one icon's place, and the gap between places.
    static constexpr float kItemHeight = 48;
    static constexpr float kGap = 6;

    inline static engine::AppStatic<engine::Ref<BuffAreaUI>> inst;

    engine::Ref<engine::RectTransform> buffParent;
    std::vector<engine::Ref<BuffItem>> buffs;
    std::shared_ptr<engine::Template> buffItemTemplate;

    void OnCheckBonusBuff();
    // An icon whose bonus ran out leaves the row.
    void Remove(BuffItem* item);
    // Hides every tip but that of `except`.
    void HideTipsBut(const BuffItem* except);

protected:
    void Enable() override;

private:
    void LayOut();
};
