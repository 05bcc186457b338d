/*
 * Turns level ids, which count from 1, into positions in the level list.
 */
#include "progress/UStage.h"

#include <algorithm>
#include <cstddef>

UStageData& UStage::GetStage(int id) {
    // With 10 entries, id 12 gives index 9. For id 0 or an empty list the subtraction wraps around
    // and at() throws.
    const size_t index = std::min(static_cast<size_t>(id), stageDatas.size()) - 1;
    return stageDatas.at(index);
}

int UStage::GetStageStar(int id) const { return stageDatas.at(static_cast<size_t>(id) - 1).starCount; }

void UStage::SetStageStar(int id, int starCount) {
    stageDatas.at(static_cast<size_t>(id) - 1).starCount = static_cast<uint8_t>(starCount);
}

UStageData& UStage::GetLastStage() { return stageDatas.back(); }

void UStage::ResetStage() {
    for (UStageData& s : stageDatas) s.starCount = 0;
    bestStage = 1;
}
