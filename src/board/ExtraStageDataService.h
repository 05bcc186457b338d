#pragma once
// The extra levels. Unlike the main list, an extra level is found by its `extraStageIndex`.
#include "board/StageData.h"

#include "framework/JsonData.h"
#include "framework/TableSingleton.h"

#include <vector>

class ExtraStageDataService : public TableSingleton<ExtraStageDataService> {
public:
    std::vector<StageData> stageDatas;

    // The last entry whose extraStageIndex + 1 is `id`; nothing for a negative id or when none matches.
    const StageData* GetStageData(int id) const;
    // The last entry; nothing when the table is empty.
    const StageData* GetLastStage() const;

    // Each level against the piece table, when the game has one (StageData::CheckPieces).
    void Validate(const nlohmann::json& json) const;
};
DATA_RECORD(ExtraStageDataService, stageDatas)
