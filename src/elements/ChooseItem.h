#pragma once
// The rotate chooser over a piece. For now the members a piece calls; it comes with the rotate work.
#include "engine/Component.h"

class BlockGroup;

class ChooseItem : public engine::Component {
public:
    // The piece is turned away from its first shape.
    bool isRotate = false;

    void Init(BlockGroup* group) { (void)group; }
    void ClearChooseItem() {}
    void CloseChooseItem() { isRotate = false; }
};
