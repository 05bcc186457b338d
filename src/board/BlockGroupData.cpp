/*
 * Counts a shape's blocks and checks that its size and values agree.
 */
#include "board/BlockGroupData.h"

#include <algorithm>
#include <string>

int BlockGroupData::BlockCount() const {
    return static_cast<int>(std::count(data.begin(), data.end(), uint8_t{1}));
}

void BlockGroupData::Validate(const nlohmann::json& json) const {
    if (row < 1) JsonData::FailField(json, "row", "must be at least 1, but is " + std::to_string(row));
    if (column < 1) JsonData::FailField(json, "column", "must be at least 1, but is " + std::to_string(column));
    // IsBlock reads data at j + i * column without a range check, so a 2 x 3 shape needs exactly 6
    // values: its last cell is index 2 + 1 * 3 = 5.
    if (data.size() != static_cast<size_t>(row) * static_cast<size_t>(column))
        JsonData::FailField(json, "data",
                            "must hold row x column = " + std::to_string(row) + " x " + std::to_string(column) +
                                " values, but holds " + std::to_string(data.size()));
    if (BlockCount() == 0) JsonData::FailField(json, "data", "the shape has no block (no value 1)");
}
