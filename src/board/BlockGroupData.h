#pragma once
// A shape of the piece catalogue. `data` is the shape row-major from the top-left, `row` x `column`
// values: data[j + i * column] is 1 where shape row i, column j holds a block. Only 1 makes a block.
// All rotations of one shape share a `type` (the rotate item cycles through them).
#include "board/BlockGroupHardType.h"

#include "framework/JsonData.h"

#include <cstdint>
#include <vector>

class BlockGroupData {
public:
    int id = 0;
    int type = 0;
    int row = 1;
    int column = 1;
    BlockGroupHardType blockGroupHardType = BlockGroupHardType::A;
    std::vector<uint8_t> data;

    // Whether shape row i, column j holds a block.
    bool IsBlock(int i, int j) const { return data[static_cast<size_t>(j + i * column)] == 1; }
    int BlockCount() const;

    // A piece is built by walking row x column values; a shape that disagrees with its size, or has no
    // block at all, cannot be built.
    void Validate(const nlohmann::json& json) const;
    bool operator==(const BlockGroupData&) const = default;
};
DATA_RECORD(BlockGroupData, id, type, row, column, blockGroupHardType, data)
