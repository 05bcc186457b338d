/*
 * Gives a double for a level by handing its own table of level rows to the base's Compute.
 */
#pragma once
#include "play/GameValue.h"

#include "framework/JsonData.h"

#include <vector>

class GameDoubleValue : public GameValue<double> {
public:
    std::vector<LvDoublePair> lvValuePairs;

    double GetValue(int lv) const { return Compute(lv, lvValuePairs); }
};
DATA_RECORD(GameDoubleValue, getMethod, fixedValue, expression, lvValuePairs)
