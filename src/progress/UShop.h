/*
 * Keeps shop state as a list of entries, each carrying the id of its item; a new entry starts with
 * firstGet set and a free count of 0.
 */
#pragma once
// Shop state carried in the stored record.
#include "progress/DateTimeJson.h"

#include "framework/JsonData.h"

#include "engine/DateTime.h"

#include <string>
#include <vector>

class UStoreItemData {
public:
    std::string id;
    bool firstGet = true;
    int freeCnt = 0;
    engine::DateTime today;
    engine::DateTime latestTime;
};
DATA_RECORD(UStoreItemData, id, firstGet, freeCnt, today, latestTime)

class UShop {
public:
    std::vector<UStoreItemData> itemDatas;
};
DATA_RECORD(UShop, itemDatas)
