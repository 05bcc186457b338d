/*
 * Holds the player's name, empty until PlayerName() makes one up, and switches that start on.
 */
#pragma once
// The player's name and switches.
#include "framework/JsonData.h"

#include <string>

class UGlobalData {
public:
    std::string playerName;
    bool isRenamed = false;
    bool highFps = true;
    bool musicOn = true;
    bool soundOn = true;
};
DATA_RECORD(UGlobalData, playerName, isRenamed, highFps, musicOn, soundOn)
