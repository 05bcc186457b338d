#pragma once
#include "framework/JsonData.h"

// The board elements that get an introduction card the first time they appear.
enum class NewEffectType { Block3x3 = 0, Clods = 1, Clods2 = 2, Light = 3, Board = 4, Gem = 5, Ice = 6, Ice2 = 7, Star = 8, Board2 = 9 };
DATA_ENUM(NewEffectType, Block3x3, Board2)
