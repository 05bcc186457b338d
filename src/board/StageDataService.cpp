/*
 * Finds levels by position and returns pointers into stageDatas, valid only while that vector is
 * left unchanged.
 */
#include "board/StageDataService.h"

#include <algorithm>

const StageData* StageDataService::GetStageData(int id) const {
    // Tested before the cast, because a negative id would become a huge size_t and give the last
    // level.
    if (id < 1 || stageDatas.empty()) return nullptr;
    const size_t index = std::min(static_cast<size_t>(id), stageDatas.size()) - 1;
    return &stageDatas[index];
}

const StageData* StageDataService::GetLastStage() const {
    return stageDatas.empty() ? nullptr : &stageDatas.back();
}
