#pragma once
// A level-dependent double or random range; nothing reads it yet.
#include "play/GameDoubleValue.h"

#include "framework/JsonData.h"

class RDouble {
public:
    bool isRandom = false;
    GameDoubleValue value;
    GameDoubleValue min;
    GameDoubleValue max;
};
DATA_RECORD(RDouble, isRandom, value, min, max)
