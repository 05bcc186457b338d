#pragma once
// Ice over a cell. The number is the strength: Ice2 takes two hits.
#include "framework/JsonData.h"

#include <cstdint>

enum class ObstacleType : int32_t {
    None = 0,
    Ice1 = 1,
    Ice2 = 2,
};
DATA_ENUM(ObstacleType, None, Ice2)
