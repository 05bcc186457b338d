/*
 * Looks up extra levels by linear search and checks them against the piece catalogue; returned
 * pointers point into stageDatas, so changing that list can invalidate them.
 */
#include "board/ExtraStageDataService.h"

#include "board/BlockGroupDataService.h"

#include <cstdint>

const StageData* ExtraStageDataService::GetStageData(int id) const {
    // Without this, an extraStageIndex of -3 would match id -2.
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

void ExtraStageDataService::Validate(const nlohmann::json& json) const {
    const BlockGroupDataService* catalogue = BlockGroupDataService::Registered();
    const auto list = json.find("stageDatas");
    if (!catalogue || list == json.end() || !list->is_array()) return;
    // Pairs JSON entries with loaded levels by position, up to the shorter list.
    for (size_t i = 0; i < stageDatas.size() && i < list->size(); ++i) StageData::CheckPiecesOf((*list)[i], stageDatas[i], *catalogue);
}
