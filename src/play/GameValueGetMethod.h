/*
 * Selects how GameValue gets its number: a constant, an evaluated expression or a row for the
 * level.
 */
#pragma once
#include "framework/JsonData.h"

enum class GameValueGetMethod { Fixed = 0, Expression = 1, DependLv = 2 };
DATA_ENUM(GameValueGetMethod, Fixed, DependLv)
