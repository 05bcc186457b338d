#pragma once
// Which of the four block colours a level uses.
#include "framework/JsonData.h"

struct VaildColor {
    bool isBlue = true;
    bool isGreen = true;
    bool isOrange = true;
    bool isPink = true;
    bool operator==(const VaildColor&) const = default;
};
DATA_RECORD(VaildColor, isBlue, isGreen, isOrange, isPink)
