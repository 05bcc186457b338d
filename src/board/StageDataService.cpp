/*
 * Looks up levels by one-based position and, when a piece table is registered, checks each parsed
 * level together with its JSON record.
 */
#include "board/StageDataService.h"

#include "board/BlockGroupDataService.h"

#include <algorithm>

const StageData* StageDataService::GetStageData(int id) const {
    if (id < 1 || stageDatas.empty()) return nullptr;
    // With 50 levels, id 50 gives index 49 and id 60 is clamped to that same last entry.
    const size_t index = std::min(static_cast<size_t>(id), stageDatas.size()) - 1;
    return &stageDatas[index];
}

const StageData* StageDataService::GetLastStage() const {
    return stageDatas.empty() ? nullptr : &stageDatas.back();
}

void StageDataService::Validate(const nlohmann::json& json) const {
    const BlockGroupDataService* catalogue = BlockGroupDataService::Registered();
    const auto list = json.find("stageDatas");
    if (!catalogue || list == json.end() || !list->is_array()) return;
    for (size_t i = 0; i < stageDatas.size() && i < list->size(); ++i) StageData::CheckPiecesOf((*list)[i], stageDatas[i], *catalogue);
}
