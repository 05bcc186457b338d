#pragma once
// Achievement counters; not part of the stored player record.
#include "framework/JsonData.h"

class UAchievementData {
public:
    int adCnt = 0;
};
DATA_RECORD(UAchievementData, adCnt)
