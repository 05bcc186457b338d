#include "board/Square.h"

#include "board/BlockType.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/Collection.h"
#include "elements/Obstacle.h"

// `target` is what a block standing on clods is told: anything but Board wiggles its clod marker, which
// is the part of the cell the player has to clear; the clods themselves lie hidden under it.
void Square::HintTarget(Target target) {
    Block* b = block.Get();
    if (Bottom* clods = bottom.Get()) {
        if (b) {
            b->SmallHint(target);
            return;
        }
        clods->SmallHint();
    }
    if (Obstacle* ice = obstacle.Get()) ice->SmallHint();
    if (Collection* c = collection.Get()) c->SmallHint();
    if (b && (b->blockType == BlockType::Solid || b->blockType == BlockType::Solid2)) b->SmallHint(Target::Board);
}
