/*
 * Range-checks the two numbers of a start hint one by one; both count from 1, so 0 is free to mean
 * none.
 */
#include "board/StageHintData.h"

#include <string>

void StageHintData::Validate(const nlohmann::json& json) const {
    if (square < 0 || square > 81)
        JsonData::FailField(json, "square", "must be a cell from 1 to 81 (0: no hint), but is " + std::to_string(square));
    if (block < 0 || block > 3)
        JsonData::FailField(json, "block", "must be a tray slot from 1 to 3 (0: no hint), but is " + std::to_string(block));
}
