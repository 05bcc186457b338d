#pragma once
// A piece dragged from the tray. For now only its fit states: the piece itself (blocks, sizes, touch
// handling, events) comes with the pieces work.
#include "framework/JsonData.h"

#include <cstdint>

class BlockGroup {
public:
    // Enable: fits somewhere; Disable: fits nowhere; OnlyOne: fits in exactly one place; Bright: the
    // tutorial highlights it.
    enum class GroupStatus : int32_t {
        Enable = 0,
        Disable = 1,
        OnlyOne = 2,
        Bright = 3,
    };
};
DATA_ENUM(BlockGroup::GroupStatus, Enable, Bright)
