#pragma once
// One feature of the effects gallery: its picture, name, what it does and the level that unlocks it,
// in the locked look until the player owns it, then in the unlocked look with its animation looping.
#include "progress/ShopItemBaseData.h"

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Tween;
class Text;
} // namespace engine

class SuccessItem : public engine::Component {
public:
    ShopItemBaseData shopItemBaseData;

    // --- Display, set by the template ---
    engine::Ref<engine::GameObject> imgLock, imgUnLock, imgLockBg, imgUnLockBg;
    engine::Ref<engine::Text> txtUnLockStage, txtTitle, txtDesc;
    engine::Ref<engine::Image> imgIcon;
    // The glow behind an owned feature's picture, breathing while the entry shows.
    engine::Ref<engine::GameObject> skeletonGraphic;

    void Init(const ShopItemBaseData& data);
    // Whether the player owns the feature `type` unlocks.
    static bool IsOwned(ItemType type);
    bool IsUnlocked() const;
    // The owned look's animation is playing.
    bool IsAnimating() const;

protected:
    void Destroy() override;

private:
    engine::Ref<engine::Tween> loop_;
};
