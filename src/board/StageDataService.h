#pragma once
// The main levels, in play order. Level n is the n-th entry, whatever its own id says.
#include "board/StageData.h"

#include "framework/JsonData.h"
#include "framework/TableSingleton.h"

#include <vector>

class StageDataService : public TableSingleton<StageDataService> {
public:
    std::vector<StageData> stageDatas;

    // Level `id` (from 1); an id past the end gives the last level, one below 1 (or an empty table)
    // nothing.
    const StageData* GetStageData(int id) const;
    // The last level; nothing when the table is empty.
    const StageData* GetLastStage() const;

    // Each level against the piece table, when the game has one (StageData::CheckPieces).
    void Validate(const nlohmann::json& json) const;
};
DATA_RECORD(StageDataService, stageDatas)
