/*
 * Stores guide progress as entries looked up by id. The pointer from GetData points into the
 * vector, so it holds only until datas changes size; an unknown id gives null.
 */
#pragma once
// Guide progress carried in the stored record.
#include "framework/JsonData.h"

#include <vector>

class UGuideData {
public:
    int guideId = 0;
    int textIndex = 0;
    int step = 1;
    bool finished = false;
};
DATA_RECORD(UGuideData, guideId, textIndex, step, finished)

class UGuide {
public:
    std::vector<UGuideData> datas;

    UGuideData* GetData(int id) {
        for (UGuideData& d : datas)
            if (d.guideId == id) return &d;
        return nullptr;
    }
};
DATA_RECORD(UGuide, datas)
