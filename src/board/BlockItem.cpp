/*
 * Links a chooser button to its piece and, on a tap, swaps the piece's blocks for those of the
 * target shape and announces the change.
 */
#include "board/BlockItem.h"

#include "board/BlockGroup.h"
#include "board/BlockGroupDataService.h"
#include "elements/Block.h"

#include "engine/GameObject.h"
#include "engine/input/HitArea2D.h"

void BlockItem::Init(int item, BlockGroup* group) {
    targetItem = item;
    blockGroup = group;
}

void BlockItem::ChangeInit() {
    BlockGroup* group = blockGroup.Get();
    if (!group) return;
    const BlockGroupData* record = BlockGroupDataService::Instance().GetGroupData(targetItem);
    // A shape the catalogue lacks leaves the piece as it is.
    if (!record) return;
    // The colour comes from the first block, so it must be read before the blocks are destroyed.
    const BlockColorType kept = group->FirstColor();
    for (const auto& ref : group->cubes)
        if (Block* b = ref.Get()) engine::DestroyImmediate(&b->gameObject());
    group->cubes.clear();
    group->InitWithData(record);
    group->SetTargetColor(kept);
    // Sent last, so that listeners find the new blocks and colour in place.
    GroupChangeEvent->Invoke();
}

void BlockItem::Create() {
    if (auto* area = GetComponent<engine::HitArea2D>())
        area->onPointerDown.Add([this](const engine::PointerEvent&) { ChangeInit(); });
}
