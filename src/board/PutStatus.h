#pragma once
// Whether a piece fits, before and after the move being previewed.
#include "framework/JsonData.h"

#include <cstdint>

enum class PutStatus : int32_t {
    Vaild = 0,
    NoVaild = 1,
};
DATA_ENUM(PutStatus, Vaild, NoVaild)
