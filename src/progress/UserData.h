#pragma once
// The player record: everything the game remembers about the player, stored as one value.
#include "progress/UGameData.h"
#include "progress/UserInventory.h"

#include "framework/JsonData.h"

class UserData {
public:
    UserInventory inventory;
    UGameData gameData;
};
DATA_RECORD(UserData, inventory, gameData)
