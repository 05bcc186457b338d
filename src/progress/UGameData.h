/*
 * Groups the non-inventory parts of the player record into one value inside UserData.
 * UserDataManager::GameData() hands it out by reference, so a change lands in the record in memory
 * at once and in the store with the next save.
 */
#pragma once
// Everything about the player's game besides the inventory.
#include "progress/UGlobalData.h"
#include "progress/UGuide.h"
#include "progress/UPlayerProfile.h"
#include "progress/URank.h"
#include "progress/URedEnvelopeData.h"
#include "progress/UReward.h"
#include "progress/UShop.h"
#include "progress/UStage.h"
#include "progress/UTask.h"
#include "progress/UTimeData.h"

#include "framework/JsonData.h"

class UGameData {
public:
    UPlayerProfile profile;
    UGlobalData global;
    UGuide guide;
    URank rank;
    UStage stage;
    UShop shop;
    UReward reward;
    UTask task;
    UTimeData time;
    URedEnvelopeData redEnvelopeData;
};
DATA_RECORD(UGameData, profile, global, guide, rank, stage, shop, reward, task, time, redEnvelopeData)
