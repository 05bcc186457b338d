#pragma once
// A level as authored: limit, star thresholds, targets, the 81 cells of its starting layout, colours,
// pieces offered first, class weights of the generated pieces and the start hint.
#include "board/BlockHard.h"
#include "board/LIMIT.h"
#include "board/PresetGroup.h"
#include "board/SquareData.h"
#include "board/StageHintData.h"
#include "board/TargetData.h"
#include "board/VaildColor.h"

#include "framework/JsonData.h"

#include <vector>

class BlockGroupDataService;

class StageData {
public:
    static constexpr int kCellCount = 81;
    static constexpr int kScoreCount = 3;

    // The level number as authored; levels are found by their place in the list, not by this.
    int id = 0;
    LIMIT limit = LIMIT::None;
    int time = 0; // seconds, when limit is Time
    int step = 0; // moves, when limit is Step
    // Scores for one, two and three stars.
    std::vector<int> scores;
    std::vector<TargetData> targets;
    // The cells by id, column + row * 9.
    std::vector<SquareData> data;
    VaildColor vaildColor;
    std::vector<PresetGroup> presetGroups;
    std::vector<PresetGroup> groups; // not read by the game
    BlockHard blockHardList;
    StageHintData stageHintData;
    int extraStageIndex = 0;
    bool isInclude = true; // not read by the game
    bool isPass = false;   // not read by the game: the player's progress lives in the player record

    // The board reads exactly cells 0 to 80 and the rules exactly three thresholds; anything else is a
    // broken level, better refused when it is loaded than when it is played.
    // So is a limit of 0, a level without a target to reach, and class weights that choose no class.
    void Validate(const nlohmann::json& json) const;
    // Against the piece table: every preset piece exists and some weighted class has pieces.
    void CheckPieces(const nlohmann::json& json, const BlockGroupDataService& catalogue) const;
    // CheckPieces as a table's reader runs a record's own checks, so that a data check collecting every
    // problem of a file goes on with the next level after one that fails.
    static void CheckPiecesOf(const nlohmann::json& json, const StageData& level, const BlockGroupDataService& catalogue);
    bool operator==(const StageData&) const = default;
};
DATA_RECORD(StageData, id, limit, time, step, scores, targets, data, vaildColor, presetGroups, groups,
            blockHardList, stageHintData, extraStageIndex, isInclude, isPass)
