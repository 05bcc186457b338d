#pragma once
// Level progress: the current and best level and one entry per level (entry i belongs to level i+1).
#include "framework/JsonData.h"

#include <cstdint>
#include <vector>

class UStageData {
public:
    int id = 0;
    int failCnt = 0;
    bool isFirst = true;
    bool isOpen = false;
    uint8_t starCount = 0;
    bool isPass = false;
};
DATA_RECORD(UStageData, id, failCnt, isFirst, isOpen, starCount, isPass)

class UStage {
public:
    int currentStage = 1;
    int bestStage = 1;
    std::vector<UStageData> stageDatas;

    // The entry of level `id` (from 1); an id past the list gives the last entry.
    UStageData& GetStage(int id);
    // `id` from 1 to the number of entries.
    int GetStageStar(int id) const;
    void SetStageStar(int id, int starCount);
    UStageData& GetLastStage();
    // Every level back to no stars, and level 1 as the best one.
    void ResetStage();
};
DATA_RECORD(UStage, currentStage, bestStage, stageDatas)
