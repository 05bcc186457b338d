#pragma once
// The player's counters and flags: gold, stars, energy, items, feature unlocks, tutorial state and the
// daily counters.
#include "progress/UInventoryBase.h"

#include "framework/JsonData.h"

#include <string>
#include <vector>

class UConsumableInventory : public UInventoryBase {
public:
    int gold = 0;
    int star = 0;
    int energy = 0;
    int rotateItem = 0;
    int storageItem = 0;
    int getOnlineGoldCount = 0;
    int getFreeVideoGoldCount = 5;
    double leftOnlineGoldTime = 0;
    bool isUnlockStorage = false;
    bool isSeriesCrushBonus = false;
    bool isManyCrushBonus = false;
    bool isThreeSeriesCrushBonus = false;
    bool isHighSpeedFlush = false;
    bool isEffectCrush = false;
    bool isFullFire = false;
    bool isHammer = false;
    bool isShowInfinity = false;
    bool isShowSecoundInfinity = false;
    bool isFirstNoEnergy = false;
    std::vector<int> courseFlags;
    int tutorialStep = -1;
    bool isFirstEnter = false;
    int operationHabit = -1;
    int debugStage = -1;
    bool isRefreshOnlineGold = false;
    int noLimitEnergyVideoCount = 0;

    UInventoryDataBase* GetData(const std::string& id) override {
        (void)id;
        return nullptr;
    }

    // The only way gold changes in play; `reason` goes to analytics. Callers check that the player can
    // pay before they spend.
    void ChangeGold(int value, const std::string& reason);
};
DATA_RECORD(UConsumableInventory, gold, star, energy, rotateItem, storageItem, getOnlineGoldCount,
            getFreeVideoGoldCount, leftOnlineGoldTime, isUnlockStorage, isSeriesCrushBonus, isManyCrushBonus,
            isThreeSeriesCrushBonus, isHighSpeedFlush, isEffectCrush, isFullFire, isHammer, isShowInfinity,
            isShowSecoundInfinity, isFirstNoEnergy, courseFlags, tutorialStep, isFirstEnter, operationHabit,
            debugStage, isRefreshOnlineGold, noLimitEnergyVideoCount)
