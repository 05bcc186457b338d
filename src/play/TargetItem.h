#pragma once
// One target counter of the HUD. For now only what flights need: the counter's target, its count and
// where it sits; the HUD work draws it.
#include "board/Target.h"

#include "engine/Component.h"

class TargetItem : public engine::Component {
public:
    Target target = Target::Score;
    int curCount = 0;

    bool IsComplete() const { return curCount <= 0; }
};
