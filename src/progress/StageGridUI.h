#pragma once
// One level cell of the level map: the level number, up to three earned stars, the lock of a level not
// yet reached, the frame of the current level and the frame of a three-star level.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
} // namespace engine

class StageGridUI : public engine::Component {
public:
    engine::Ref<engine::Button> btnEnterGame;
    engine::Ref<engine::Image> imgThreeStar;
    engine::Ref<engine::GameObject> imgLock;
    engine::Ref<engine::Image> imgPresent;
    engine::Ref<engine::SkeletonAnimation> threeStarSG;
    // The three star images; their shared parent is the star row.
    std::vector<engine::Ref<engine::Image>> imgStarActives;
    engine::Ref<engine::Text> stageIndex;
    uint8_t passStarCount = 0;
    engine::Sprite spActiveStarSprite;
    // The star not (or no longer) earned.
    engine::Sprite spInactiveStarSprite;
    int _index = 0;
    bool _isLock = false;

    void Init(int index);
    void OnSelectStage();

    int Index() const { return _index; }
    bool IsLock() const { return _isLock; }
};
