#pragma once
// The rotate chooser over a piece in rotate mode. A tap turns the piece a quarter turn to the next shape
// of its family in the piece catalogue, keeping its colour and carrying a special block along; a press
// held for `_dragTime` (or moved well away) picks the piece up as a normal press would, so a turned piece
// is placed straight from the chooser. Closing rotate mode turns an unplaced piece back to its first shape.
#include "board/BlockGroupData.h"
#include "board/BlockType.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/input/PointerEvent.h"

#include <vector>

class BlockGroup;
class GameField;
namespace engine {
class GameObject;
class HitArea2D;
class Tween;
} // namespace engine

class ChooseItem : public engine::Component {
public:
    // The rotate lesson's first tap has not been made yet.
    inline static engine::AppStatic<bool> IsCanRotate{true};

    engine::Ref<BlockGroup> blockGroup;
    // The catalogue shapes of the piece's family, in catalogue order.
    std::vector<const BlockGroupData*> TypeOfGroups;
    // The piece's shape when rotate mode opened.
    int originId = 0;
    const BlockGroupData* originData = nullptr;
    // Index in TypeOfGroups of the current shape.
    int curId = 0;
    int nextId = 0;
    // Place and kind of the piece's special block in its first shape.
    int originEffectRow = 0;
    int originEffectCol = 0;
    BlockType originEffectBlockType = BlockType::Normal;
    // The piece is turned away from its first shape.
    bool isRotate = false;

    // --- Set up by the piece template ---
    engine::Ref<engine::GameObject> ChooseBox;
    engine::Ref<engine::GameObject> imgArrow;
    engine::HitArea2D* chooseBox2D = nullptr;

    bool _beginDrag = false;
    float _dragTime = 0.2f;
    float _curDragTime = 0;

    void Init(BlockGroup* group);
    // A tap: the next shape of the family.
    void ChangeBlock();
    // Back to the first shape, with its special block where it was.
    void ResetThisBlock();
    void ClearChooseItem();
    void CloseChooseItem();
    void SetArrow(bool show);

    // --- Touch (from the chooser's hit area) ---
    void OnMouseDown(const engine::PointerEvent& e);
    void OnMouseDrag(const engine::PointerEvent& e);
    void OnMouseUp();
    void OnMouseCancel();

    // The press on the chooser is held.
    bool IsPressed() const { return pressed_; }
    // Sizes the chooser and places the piece's rotate marker for the slot the piece lies in, whatever the
    // piece's own size class.
    void FitToSlot();
    // The chooser's size against its slot: that of the five-long pieces, whose frame clears the board,
    // the buttons under the tray and the screen's edge.
    static constexpr float kFrameScale = 0.83f;

protected:
    void Create() override;
    void Tick() override;

private:
    // The press has lasted long enough, or moved far enough: the piece is picked up.
    void BeginDrag();
    void EndPress();
    // Rebuilds the piece as `shape` in `color`, its special block (if any) at (row, col).
    void Rebuild(const BlockGroupData* shape, BlockType special, int row, int col);
    int IndexOf(int id) const;
    // The piece's special block (if any) is the one it had, where it had it, when the mode opened.
    bool SpecialAtOrigin(const BlockGroup& piece) const;
    // The blocks turned `degrees` about the piece's centre from their tray places.
    void SetTurn(float degrees);
    // A turn still running jumps to its end.
    void FinishTurn();
    // Takes a crush hint down once the shapes it was found for have changed.
    static void ForgetCrushHint(GameField& field);

    bool pressed_ = false;
    engine::Ref<engine::Tween> turnTween_;
    float turnAngle_ = 0;
};
