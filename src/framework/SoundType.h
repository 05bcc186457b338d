/*
 * Lists the sounds that code can ask for by constant instead of by string. SoundManager turns a
 * constant into its name through SoundTypeName and plays by that name, so the spelling decides
 * which clip is looked up, not the number.
 */
#pragma once
// Every sound of the game; a sound is found by the text of its name (data/sounds/<name>.ogg).
#include "framework/JsonData.h"

enum class SoundType {
    btn = 0, btn_negative = 1, btn_start = 2, passBorder_star1 = 3, passBorder_star2 = 4,
    passBorder_star3 = 5, coin_anim = 6, common_coinSingle = 7, BGM_win = 8, BGM_fail = 9, BGM = 10,
    BGM_gaming = 11, game_win = 12, game_fail = 13, game_continue = 14, game_timeWarning = 15,
    common_newItem = 16, common_getItem = 17, common_so = 18, spin_rotate = 19, spin_stop = 20,
    spin_start = 21, game_puzzlesCatch = 22, game_puzzlesPut = 23, game_eliminate1 = 24,
    game_eliminate2 = 25, game_eliminate3 = 26, game_extraScore = 27, game_blockChange = 28,
    game_starGet = 29, game_itemRotate = 30, game_connect = 31, puzzles4 = 32, game_blockBomb = 33,
    game_blockLighting = 34, game_blockAdd = 35, game_blockMul3 = 36, game_elementIce = 37,
    game_elementIce2 = 38, game_allClean = 39, game_rewardItem = 40, game_storage = 41,
    game_elementSoil = 42, game_elementWood = 43, common_buy = 44, game_elementClod = 45,
    game_elementClod2 = 46, game_elementWood2 = 47, beginBorder = 48, game_eliminateSingle = 49,
    limitToScore = 50, hammer = 51,
};
// The two names are the first and last constants, 0 and 51, and the numbers between them run
// without a gap.
DATA_ENUM(SoundType, btn, hammer)

const char* SoundTypeName(SoundType type);
