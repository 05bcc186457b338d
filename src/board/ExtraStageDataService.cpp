#include "board/ExtraStageDataService.h"

#include <cstdint>

const StageData* ExtraStageDataService::GetStageData(int id) const {
    if (id < 0) return nullptr;
    const StageData* found = nullptr;
    // The last match wins: an author who copies a level and edits the copy gets the copy.
    for (const StageData& s : stageDatas)
        if (static_cast<int64_t>(s.extraStageIndex) + 1 == id) found = &s;
    return found;
}

const StageData* ExtraStageDataService::GetLastStage() const {
    return stageDatas.empty() ? nullptr : &stageDatas.back();
}
