#pragma once
// The part of a conveyor belt a cell is.
#include "framework/JsonData.h"

#include <cstdint>

enum class TransitionType : int32_t {
    None = 0,
    Normal = 1,
    Head = 2,
    Tail = 3,
};
DATA_ENUM(TransitionType, None, Tail)
