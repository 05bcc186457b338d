#pragma once
// The direction of a conveyor-belt cell.
#include "framework/JsonData.h"

#include <cstdint>

enum class TransitionDirType : int32_t {
    None = 0,
    belt_up = 1,
    belt_down = 2,
    belt_left = 3,
    belt_right = 4,
};
DATA_ENUM(TransitionDirType, None, belt_right)
