#pragma once
// A level-dependent float or random range; nothing reads it yet.
#include "play/GameFloatValue.h"

#include "framework/JsonData.h"

class RFloat {
public:
    bool isRandom = false;
    GameFloatValue value;
    GameFloatValue min;
    GameFloatValue max;
};
DATA_RECORD(RFloat, isRandom, value, min, max)
