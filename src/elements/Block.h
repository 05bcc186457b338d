#pragma once
// The coloured block: part of a piece in the tray, then a cell's block on the board. Also the special
// blocks that blast a row, a column or a 3x3 area, and the wooden boards of one or two layers.
#include "elements/CrushUnit.h"

// The inline square accessors below need the complete class.
#include "board/Square.h"

#include "board/BlockColorType.h"
#include "board/BlockGroup.h"
#include "board/BlockType.h"
#include "board/Target.h"

#include "engine/AppStatic.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

#include <memory>
#include <string>
#include <vector>

class Square;
namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
class GameObject;
class HitArea2D;
class Tween;
} // namespace engine

class Block : public CrushUnit {
public:
    // The block's place in its piece's shape.
    struct GroupDelta {
        int row = 0;
        int col = 0;
    };

    // Crushed normal blocks fly to their HUD counter only while this holds.
    inline static engine::AppStatic<bool> IsPlayPartic{true};

    bool isPoint = false;
    bool isCrushToNull = false;
    BlockType blockType = BlockType::Normal;
    BlockColorType blockColorType = BlockColorType::green;
    GroupDelta Delta;
    engine::Vector3 SmallPos;
    engine::Vector3 LargePos;
    engine::Ref<Square> ParentSquare;
    int Index = 0;
    bool IsCrushEffect = false;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimationCrushEffect;
    engine::Ref<engine::GameObject> bottomGold;

    // --- Set up by the block template ---
    engine::SpriteRenderer* spRenderer = nullptr;
    engine::HitArea2D* boxCollider = nullptr;
    // Art names.
    std::string spriteNormal;
    std::string spriteSoild;
    std::string spriteSoild2;
    std::vector<std::string> colorBlocks; // by BlockColorType
    std::shared_ptr<engine::Template> particle;      // green burst
    std::shared_ptr<engine::Template> particleBlue;
    std::shared_ptr<engine::Template> particleOrange;
    std::shared_ptr<engine::Template> particlePink;
    std::shared_ptr<engine::Template> particleBlueForHammer;
    std::shared_ptr<engine::Template> skeletonAnimationCrushRocket;
    std::shared_ptr<engine::Template> skeletonAnimationCrush3x3;
    std::shared_ptr<engine::Template> skeletonAnimationPutDownTemplate;
    std::shared_ptr<engine::Template> skeAnimBoardBroke1Template;
    std::shared_ptr<engine::Template> skeAnimBoardBroke2Template;
    std::shared_ptr<engine::Template> skeletonAnimationChangeEffect;
    std::shared_ptr<engine::Template> collectionEffectTemplate;
    std::shared_ptr<engine::Template> blockChangeEffectTemplate;
    std::shared_ptr<engine::Template> blockChangeTrailEffectTemplate;
    std::shared_ptr<engine::Template> bottomGoldTemplate;

    void Init() override;
    void SetBlockType(BlockType type, bool isChangeSprite);
    void SetCubeColor(BlockColorType color);
    void SetStatus(BlockGroup::GroupStatus status);
    void SetIfIsInGameField(bool flag);
    void SetPosition(engine::Vector3 small, engine::Vector3 large);
    void PutDown();

    // --- ICrush ---
    void Crush(BlockCrush* blockCrush) override;
    void ShowPreCrush() override;
    void CrushScore(BlockCrush* blockCrush) override;
    bool OnCrushToReduceType(int reduce) override;
    bool IsCheckPoint() const override { return isPoint; }
    Square* GetParentSquare() const override { return ParentSquare.Get(); }
    int GetIndex() const override { return Index; }

    bool IsCrushToNull() const { return isCrushToNull; }
    BlockType GetBlockType() const { return blockType; }
    void SetParentSquareTarget(Block* target);
    void ClearThisBlock();
    void ChangeBlockEffect(engine::Vector3 putPos);
    void OnHammerEffect();
    void SmallHint(Target target);
    void SetFade(bool flag);
    void SetAlpha(bool isTransparent);
    // Tint of the block's picture.
    void SetColor(engine::Color color);
    void SetOrder(int order);
    void CheckBottom();
    void CheckChangeBlock();

private:
    // The square the block stands on, its id when it stands on none.
    int SquareId() const;
    // The burst of a normal block and the blast look of the four destructible kinds.
    void PlayCrushEffect();
    // A board layer breaking; the last one flies to the board counter.
    void PlayBoardBrokeSpine();
    // The flight of a crushed normal block to the counter of its colour.
    void DelayCollectAnim();
    void DestroyCrushEffect();

    engine::Ref<engine::Tween> _fadeTween;
};
