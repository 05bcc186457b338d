#pragma once
// The introduction card of one board element, shown by the lesson engine when the element first appears.
#include "play/NewEffectType.h"

#include "framework/JsonData.h"

#include <string>

struct NewEffect {
    int itemId = 0;
    std::string name;
    NewEffectType itemType = NewEffectType::Block3x3;
    // The card's picture, by art name.
    std::string sprite;
    std::string info;
};
DATA_RECORD(NewEffect, itemId, name, itemType, sprite, info)
