#pragma once
// One running timed bonus on the level's HUD: its icon and remaining time, and on a tap the reward's
// description in a bubble that fades after a second. It removes itself when the bonus has run out.
#include "progress/ItemType.h"
#include "progress/TaskReward.h"
#include "progress/TaskRewardType.h"

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

#include <optional>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Sequence;
class Text;
} // namespace engine

class BuffItem : public engine::Component {
public:
    static constexpr double kTipHold = 1.0;
    static constexpr double kTipFade = 1.0;
    static constexpr float kTimeSize = 21;
    static constexpr float kLongTimeSize = 16;

    TaskRewardType rewardType = TaskRewardType::None;
    // Today's task reward of this kind, for the description; without one, the shop's line for the bonus.
    TaskReward curReward;

    // --- Display, set by the template ---
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::GameObject> tip;
    engine::Ref<engine::Text> txtTip;
    // The tip's hold and fade.
    engine::Ref<engine::Sequence> s;
    engine::Sprite InfinityEnergySp, InfinityRotateSp, InfinityKeySp, ScoreX2Sp;

    void Init(TaskRewardType type);
    // The shop's item for a timed bonus; none for a kind that is no timed bonus.
    static std::optional<ItemType> ShopTypeOf(TaskRewardType type);
    void OnTip();
    void HideTip();

protected:
    void Tick() override;
};
