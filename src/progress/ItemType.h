#pragma once
#include "framework/JsonData.h"

// What a shop row or a reward gives. 11 to 14 are timed bonuses counted in minutes.
enum class ItemType {
    Gold = 0,
    RotateItem = 1,
    StorageItem = 2,
    Energy = 3,
    UnlockStorage = 4,
    SeriesCrushBonus = 5,
    ManyCrushBonus = 6,
    ThreeSeriesCrushBonus = 7,
    HighSpeedFlush = 8,
    EffectCrush = 9,
    FullFire = 10,
    NoLimitEnergy = 11,
    NoLimitRotate = 12,
    NoLimitKey = 13,
    Scorex2 = 14,
    Hammer = 15,
};
DATA_ENUM(ItemType, Gold, Hammer)
