#pragma once
// One cell of a level's starting layout, layer by layer. A layer whose type is None is absent. Every layer
// carries the level `lv` it was authored with; the game takes an element's strength from its type.
#include "board/BlockType.h"
#include "board/BottomType.h"
#include "board/ChangeBlockType.h"
#include "board/CollectionType.h"
#include "board/ObstacleType.h"
#include "board/TransitionDirType.h"
#include "board/TransitionType.h"

#include "framework/JsonData.h"

#include <cstdint>

struct BottomData {
    BottomType type = BottomType::None;
    uint8_t lv = 0;
    bool operator==(const BottomData&) const = default;
};
DATA_RECORD(BottomData, type, lv)

struct BlockData {
    BlockType type = BlockType::None;
    uint8_t lv = 0;
    bool operator==(const BlockData&) const = default;
};
DATA_RECORD(BlockData, type, lv)

struct CollectionData {
    CollectionType type = CollectionType::None;
    uint8_t lv = 0;
    bool operator==(const CollectionData&) const = default;
};
DATA_RECORD(CollectionData, type, lv)

struct ObstacleData {
    ObstacleType type = ObstacleType::None;
    uint8_t lv = 0;
    bool operator==(const ObstacleData&) const = default;
};
DATA_RECORD(ObstacleData, type, lv)

struct ChangeBlockData {
    ChangeBlockType type = ChangeBlockType::None;
    uint8_t lv = 0;
    bool operator==(const ChangeBlockData&) const = default;
};
DATA_RECORD(ChangeBlockData, type, lv)

// A conveyor-belt cell. Carried as authored; the board builds no belt from it yet.
struct TransitionData {
    TransitionDirType dirType = TransitionDirType::None;
    TransitionType transitionType = TransitionType::None;
    uint8_t lv = 0;
    bool operator==(const TransitionData&) const = default;
};
DATA_RECORD(TransitionData, dirType, transitionType, lv)

struct SquareData {
    BottomData bottom;
    BlockData block;
    CollectionData collection;
    ObstacleData obstacle;
    ChangeBlockData changeBlock;
    TransitionData transitionData;
    bool operator==(const SquareData&) const = default;
};
DATA_RECORD(SquareData, bottom, block, collection, obstacle, changeBlock, transitionData)
