/*
 * Checks a level's two fixed-length lists by their size alone and names the field with the count
 * found; the cells' contents are not examined.
 */
#include "board/StageData.h"

#include <string>

void StageData::Validate(const nlohmann::json& json) const {
    if (data.size() != kCellCount)
        JsonData::FailField(json, "data",
                            "a level must hold 81 cells, but holds " + std::to_string(data.size()));
    if (scores.size() != kScoreCount)
        JsonData::FailField(json, "scores",
                            "a level must hold 3 star scores, but holds " + std::to_string(scores.size()));
}
