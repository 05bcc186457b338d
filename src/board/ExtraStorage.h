#pragma once
// The extra storage slot beside the tray: it holds one parked piece, which counts as a piece on offer
// and can be dragged onto the board. Parking itself, with its keys, is the board's (GameField::
// SetExtraStorage); the slot keeps the piece, its drop area and the preview while a piece hovers over it.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

class BlockGroup;
namespace engine {
class HitArea2D;
class Transform;
} // namespace engine

class ExtraStorage : public engine::Component {
public:
    // The holder the parked piece lies under, at local zero; a little smaller than a tray slot.
    engine::Transform* blockItem = nullptr;
    engine::Ref<BlockGroup> blockGroup;
    // Tint of both pieces while a drop here is previewed.
    engine::Color halfAlpha{1, 1, 1, 0.5f};
    // The slot's drop area (a hit area of the slot object that takes no presses itself).
    engine::HitArea2D* _collider = nullptr;

    // A parked piece slides into the slot or out to the tray over this long.
    static constexpr double kMoveTime = 0.2;

    bool ContainPos(float x, float y) const;
    void SetItem(BlockGroup* group);
    bool IsHasItem() const { return static_cast<bool>(blockGroup); }
    BlockGroup* GetBlockGroup() const { return blockGroup.Get(); }
    void ClearExtraStorage();
    void ShowPreBlock(BlockGroup* group);
    void SetOriginalPos();
    void OnGetButton();
    void OnGetItem(BlockGroup* group);

    // The piece leaves the slot (put on the board, or swapped into the tray): the slot is empty at once,
    // not only when the piece's object goes at the end of the frame.
    void Release(BlockGroup* group);
    // A drop here is being previewed.
    bool IsPreviewing() const { return previewing_; }

protected:
    void Create() override;

private:
    bool previewing_ = false;
};
