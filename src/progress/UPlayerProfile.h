#pragma once
// Account details carried in the stored record; no rule of the game reads them.
#include "framework/JsonData.h"

#include <string>

class UPlayerProfile {
public:
    int playerId = 0;
    std::string playerName;
    std::string openId;
    int loginDays = 0;
    int cLoginDays = 0;
};
DATA_RECORD(UPlayerProfile, playerId, playerName, openId, loginDays, cLoginDays)
