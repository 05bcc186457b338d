/*
 * Gives an int for a level, with its own table of level rows behind the base's Compute.
 */
#pragma once
#include "play/GameValue.h"

#include "framework/JsonData.h"

#include <vector>

class GameIntValue : public GameValue<int> {
public:
    std::vector<LvIntPair> lvValuePairs;

    int GetValue(int lv) const { return Compute(lv, lvValuePairs); }
};
DATA_RECORD(GameIntValue, getMethod, fixedValue, expression, lvValuePairs)
