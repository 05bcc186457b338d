#pragma once
// One target of a level: collect `targetAmount` of `target`.
#include "board/Target.h"

#include "framework/JsonData.h"

#include <cstdint>

struct TargetData {
    Target target = Target::Score;
    uint8_t targetAmount = 0;
    bool operator==(const TargetData&) const = default;
};
DATA_RECORD(TargetData, target, targetAmount)
