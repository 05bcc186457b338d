#pragma once
// What a level asks the player to collect; also the index of the per-kind counters of an elimination.
#include "framework/JsonData.h"

#include <cstdint>

enum class Target : int32_t {
    Score = 0,
    Clods = 1,
    Ice = 2,
    Gem = 3,
    Board = 4,
    blueBlock = 5,
    greenBlock = 6,
    orangeBlock = 7,
    pinkBlock = 8,
    Star = 9,
};
DATA_ENUM(Target, Score, Star)
