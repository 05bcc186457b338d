#pragma once
#include "play/RandomValue.h"

#include "framework/JsonData.h"

class RandomInt : public RandomValue<int> {
public:
    // isRandom: uniform in [min, max], both included; otherwise value.
    int GetValue() const;
};
DATA_RECORD(RandomInt, isRandom, min, max, value)
