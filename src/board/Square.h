#pragma once
// One cell of the board with its layers: bottom (clods), block, collectible, ice and change marking,
// the landing and target markers and the counters of an elimination and of its preview.
#include "board/BlockColorType.h"
#include "board/SquareData.h"
#include "board/Target.h"

#include "framework/JsonData.h"

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Block;
class Bottom;
class ChangeBlock;
class Collection;
class ICrush;
class Obstacle;
class BlockCrush;
namespace engine {
class GameObject;
class Tween;
class HitArea2D;
class SpriteRenderer;
} // namespace engine

class Square : public engine::Component {
public:
    // Course while the tutorial marks the cell.
    enum class SquareStatus : int32_t {
        Normal = 0,
        Course = 1,
    };

    struct SquareDelta {
        int row = 0;
        int col = 0;
        SquareDelta operator+(const SquareDelta& o) const { return {row + o.row, col + o.col}; }
        bool operator==(const SquareDelta&) const = default;
    };

    int id = 0;
    SquareDelta Delta;
    engine::Ref<Bottom> bottom;
    engine::Ref<Block> block;
    engine::Ref<Collection> collection;
    engine::Ref<Obstacle> obstacle;
    engine::Ref<ChangeBlock> changeBlock;

    // --- Set up by the square template ---
    std::shared_ptr<engine::Template> bottomTemplate;
    std::shared_ptr<engine::Template> blockTemplate;
    std::shared_ptr<engine::Template> collectionTemplate;
    std::shared_ptr<engine::Template> obstacleTemplate;
    std::shared_ptr<engine::Template> changeBlockTemplate;
    engine::GameObject* shadow = nullptr;
    engine::GameObject* selected = nullptr;
    std::string spriteBlue, spriteGreen, spriteOrange, spritePink; // art of the target marker
    engine::SpriteRenderer* spRenderer = nullptr;                 // the tutorial highlight
    std::string normalSquareSp, courseSquareSp;
    engine::Ref<Block> courseBlock;

    int preCrushCount = 0;
    int preNormalCrushCount = 0;
    int curEffectCount = 0;
    int preCrushCountForAfterPut = 0;
    bool isColCrush = false;
    bool isCanTouchForHammer = true;
    SquareStatus squareStatus = SquareStatus::Normal;
    bool isCanPut = true;
    engine::HitArea2D* _collider = nullptr;
    SquareData _data;

    void Init(const SquareData& data);
    void ShowShadow(bool isShow);
    void ShowSelected(bool isShow);
    void ShowSelected(bool isShow, BlockColorType c);
    void ShowTargetPos(bool isShow);
    void SetSquareStatus(SquareStatus s);
    bool ContainPos(float x, float y) const;
    void ClearThisSquare();
    bool IsNullSquare() const;
    ICrush* GetTopICrush() const;
    void SetCanPut(bool value) { isCanPut = value; }
    bool GetCanPut() const { return isCanPut; }
    void SetCanTouchForHammer(bool value) { isCanTouchForHammer = value; }
    // A tap on the cell at `worldPos`: the armed hammer smashes it; otherwise the hint that a tap on the
    // board does nothing.
    void OnTap(engine::Vector3 worldPos);
    // Tells the board that a layer of this cell came, went or changed kind.
    void LayersChanged();
    // Shows a block of colour `c` on the cell for the tutorial. Shows nothing for now.
    void ShowCourseBlock(BlockColorType c);

    // --- Elimination ---
    std::vector<engine::Ref<ICrush>> GetCurTarget() const;
    std::vector<engine::Ref<ICrush>> GetCurTargetForAfterPut() const;
    Block* GetCurEffectTargetData() const;
    Block* GetCurEffectTargetDataForBoard() const;
    bool IsPreCrushSquare() const;
    void ResetCrushStatus();
    void StatisScoreTheSquare(BlockCrush& blockCrush);
    void SingleCrushTheSquare(BlockCrush* blockCrush);
    // The same with `hits` line hits, as a sweep planned them.
    void SingleCrushTheSquare(BlockCrush* blockCrush, int hits);
    void CrushThisSquareOnce();
    void CrushThisSquare();

    // --- Hints ---
    void HintTarget(Target target);

    // --- Effect hits of the full-board clear ---
    Block* GetCurEffectTarget() const;
    ICrush* GetCurEffectTargetICrush() const;
    void EffectCrush();

private:
    // The looping fades of the target marker and of the tutorial highlight, while they run.
    engine::Ref<engine::Tween> targetFade_;
    engine::Ref<engine::Tween> courseFade_;

    // The ice's strength (0 without ice) and the hits left for the block after it.
    int IceStrength() const;
    int HitsAfterIce(int h) const;
    std::vector<engine::Ref<ICrush>> TargetsFor(int h) const;
};
DATA_ENUM(Square::SquareStatus, Normal, Course)
