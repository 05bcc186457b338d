#pragma once
// Analytics of a put: one target it advanced.
#include <string>

struct BlockGroupTrack {
    std::string target;
    int targetCount = 0;
    int curCount = 0;
};
