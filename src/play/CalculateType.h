#pragma once
#include "framework/JsonData.h"

// How a difficulty band gives its first share: as an expression of the level number, or as a number.
enum class CalculateType { Expression = 0, Value = 1 };
DATA_ENUM(CalculateType, Expression, Value)
