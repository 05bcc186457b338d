#pragma once
// One builder per analytics event of the game. Until the plugin bridge sends them, each event is written
// to the log as the text the plugin will get: "Track: [name,{properties}]" or "UserSet: {properties}".
#include "board/BlockGroupTrack.h"

#include <optional>
#include <string>
#include <vector>

class TrackHelper {
public:
    static void GetGold(int amount, int before, int after, const std::string& reason);
    static void ConsumeGold(int amount, int before, int after, const std::string& reason);
    static void SetCurCoin(int coin);
    static void SetMaxStage(int max);
    static void OffLineGame(int duration);
    static void UseProp(int level_index, const std::string& prop_type, int use_count);
    static void BlockTip(int level_index);
    // The shop is opened from the main menu.
    static void Achievement(int level_index);
    static void StartLevel(int level_index, bool level_first, int level_highest);
    static void LevelResult(int level_index, bool is_win, int duration, int step, int crush, int score, int star,
                            int revival, int prop_used_storage, int prop_used_rotate, int prop_used_hammer);
    static void UserSet_DebugStage(const std::string& plan);
    // A placement: the properties are put together but, as for touches, nothing is sent.
    static std::string PutDownBlock(int level_index, int block_index, bool is_eliminate, int block_ID,
                                    int parentSquareFirst, const std::optional<std::vector<BlockGroupTrack>>& tracks);
};
