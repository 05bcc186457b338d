/*
 * Gives a float for a level by handing its own table of level rows to the base's Compute.
 */
#pragma once
#include "play/GameValue.h"

#include "framework/JsonData.h"

#include <vector>

class GameFloatValue : public GameValue<float> {
public:
    std::vector<LvFloatPair> lvValuePairs;

    float GetValue(int lv) const { return Compute(lv, lvValuePairs); }
};
DATA_RECORD(GameFloatValue, getMethod, fixedValue, expression, lvValuePairs)
