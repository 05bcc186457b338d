/*
 * Names the modes of play; GameManager starts in Normal.
 */
#pragma once
enum class GameMode {
    Normal = 0,
    Infinity = 1,
};
