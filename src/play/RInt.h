#pragma once
// A level-dependent int, or a random one between two level-dependent bounds (both included).
#include "play/GameIntValue.h"

#include "framework/JsonData.h"

class RInt {
public:
    bool isRandom = false;
    GameIntValue value;
    GameIntValue min;
    GameIntValue max;

    int GetValue(int t) const;
};
DATA_RECORD(RInt, isRandom, value, min, max)
