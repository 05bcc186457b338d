#pragma once
// The placement hint shown when a level starts: put the piece of tray slot `block` (1 to 3) on cell
// `square` (1 to 81). Zero in both means no hint. `id` is carried as authored.
#include "framework/JsonData.h"

struct StageHintData {
    int id = 0;
    int square = 0;
    int block = 0;

    // A hint pointing off the board or off the tray would ask for a move nobody can make.
    void Validate(const nlohmann::json& json) const;
    bool operator==(const StageHintData&) const = default;
};
DATA_RECORD(StageHintData, id, square, block)
