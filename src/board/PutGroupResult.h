#pragma once
// A place found by the hint search: the cell ids the piece would cover and how much it would clear.
#include <vector>

struct PutGroupResult {
    std::vector<int> result;
    int resultCrush = 0;
};
