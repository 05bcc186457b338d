#pragma once
#include "framework/JsonData.h"

// What a shop row is paid with.
enum class PriceType { Gold = 0, Star = 1, Video = 2, Special = 3 };
DATA_ENUM(PriceType, Gold, Special)
