#pragma once
// Reward state carried in the stored record.
#include "progress/USignInData.h"

#include "framework/JsonData.h"

class UReward {
public:
    USignInData signInData;
};
DATA_RECORD(UReward, signInData)
