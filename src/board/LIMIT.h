#pragma once
// The kind of limit a level puts on an attempt.
#include "framework/JsonData.h"

#include <cstdint>

enum class LIMIT : int32_t {
    None = 0,
    Time = 1,
    Step = 2,
};
DATA_ENUM(LIMIT, None, Step)
