#pragma once
// The extra storage slot beside the tray. For now the members the board and the pieces reach, with an
// always-empty slot; parking comes with the storage work.
#include "engine/Component.h"
#include "engine/Ref.h"

class BlockGroup;

class ExtraStorage : public engine::Component {
public:
    engine::Ref<BlockGroup> blockGroup;

    bool ContainPos(float x, float y) const {
        (void)x;
        (void)y;
        return false;
    }
    bool IsHasItem() const { return static_cast<bool>(blockGroup); }
    BlockGroup* GetBlockGroup() const { return blockGroup.Get(); }
    void ClearExtraStorage() {}
    void ShowPreBlock(BlockGroup* group) { (void)group; }
    void SetOriginalPos() {}
};
