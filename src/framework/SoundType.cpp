/*
 * Turns a SoundType into the text that SoundManager uses as the key for loading a clip. Each text
 * repeats its enumerator letter for letter, capitals and underscores included, so renaming an
 * enumerator means changing its text here and the name of the sound with it. The numbers behind
 * the enumerators play no part, as the switch goes by name.
 */
#include "framework/SoundType.h"

// The result points to a string literal, so it stays valid for the whole run and the caller must
// not free it. SoundManager's overloads taking a SoundType pass it on, and it converts to
// std::string there, which selects the overload taking a key.
const char* SoundTypeName(SoundType type) {
    // There is no default label, which lets a compiler that checks switches over enums warn when a
    // new sound has no case.
    switch (type) {
    case SoundType::btn: return "btn";
    case SoundType::btn_negative: return "btn_negative";
    case SoundType::btn_start: return "btn_start";
    case SoundType::passBorder_star1: return "passBorder_star1";
    case SoundType::passBorder_star2: return "passBorder_star2";
    case SoundType::passBorder_star3: return "passBorder_star3";
    case SoundType::coin_anim: return "coin_anim";
    case SoundType::common_coinSingle: return "common_coinSingle";
    case SoundType::BGM_win: return "BGM_win";
    case SoundType::BGM_fail: return "BGM_fail";
    case SoundType::BGM: return "BGM";
    case SoundType::BGM_gaming: return "BGM_gaming";
    case SoundType::game_win: return "game_win";
    case SoundType::game_fail: return "game_fail";
    case SoundType::game_continue: return "game_continue";
    case SoundType::game_timeWarning: return "game_timeWarning";
    case SoundType::common_newItem: return "common_newItem";
    case SoundType::common_getItem: return "common_getItem";
    case SoundType::common_so: return "common_so";
    case SoundType::spin_rotate: return "spin_rotate";
    case SoundType::spin_stop: return "spin_stop";
    case SoundType::spin_start: return "spin_start";
    case SoundType::game_puzzlesCatch: return "game_puzzlesCatch";
    case SoundType::game_puzzlesPut: return "game_puzzlesPut";
    case SoundType::game_eliminate1: return "game_eliminate1";
    case SoundType::game_eliminate2: return "game_eliminate2";
    case SoundType::game_eliminate3: return "game_eliminate3";
    case SoundType::game_extraScore: return "game_extraScore";
    case SoundType::game_blockChange: return "game_blockChange";
    case SoundType::game_starGet: return "game_starGet";
    case SoundType::game_itemRotate: return "game_itemRotate";
    case SoundType::game_connect: return "game_connect";
    case SoundType::puzzles4: return "puzzles4";
    case SoundType::game_blockBomb: return "game_blockBomb";
    case SoundType::game_blockLighting: return "game_blockLighting";
    case SoundType::game_blockAdd: return "game_blockAdd";
    case SoundType::game_blockMul3: return "game_blockMul3";
    case SoundType::game_elementIce: return "game_elementIce";
    case SoundType::game_elementIce2: return "game_elementIce2";
    case SoundType::game_allClean: return "game_allClean";
    case SoundType::game_rewardItem: return "game_rewardItem";
    case SoundType::game_storage: return "game_storage";
    case SoundType::game_elementSoil: return "game_elementSoil";
    case SoundType::game_elementWood: return "game_elementWood";
    case SoundType::common_buy: return "common_buy";
    case SoundType::game_elementClod: return "game_elementClod";
    case SoundType::game_elementClod2: return "game_elementClod2";
    case SoundType::game_elementWood2: return "game_elementWood2";
    case SoundType::beginBorder: return "beginBorder";
    case SoundType::game_eliminateSingle: return "game_eliminateSingle";
    case SoundType::limitToScore: return "limitToScore";
    case SoundType::hammer: return "hammer";
    }
    // Reached only by a value that matches no enumerator, for example 52 cast to SoundType. The
    // text must not be null, because callers build a std::string from it.
    return "";
}
