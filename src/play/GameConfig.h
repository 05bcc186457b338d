#pragma once
// The global tuning record. The defaults are those of a record before the tuning table is applied.
#include "play/HardMode.h"
#include "play/NewEffect.h"

#include "framework/JsonData.h"

#include <string>
#include <vector>

struct GameConfig {
    int NormalScore = 20;
    int FreeVideoGold = 500;
    int MaxEnergy = 7;
    int RecoverEnergy = 1;
    int NormalCostEnergy = -1;
    int RevivalTime = 30;
    float RecoverEnergyTime = 60;
    int percentA = 0;
    int topBlocksB = 0;
    int rotateC = 0;
    int blockCount = 0;
    int nineSquare = 0;
    int allCubeCount = 0;
    int smallD = 0;
    std::vector<NewEffect> newEffects;
    int timeFactor = 0;
    int stepFactor = 0;
    int onlineGold = 0;
    int onlineGoldTime = 0;
    int onlineGoldCount = 0;
    int onlineGoldAdd = 0;
    int consumeGoldForEnergy = 0;
    float getGoldForResultMutli = 0;
    int getEnergyForBuy = 0;
    std::vector<HardMode> hardMode;
    int rotateCourseLevel = 0;
    int storageCourseLevel = 0;
    int hammerCourseLevel = 0;
    int nForNoCrush = 0;
    std::string beginBorder = "BeginBorder";
    std::string passBorder = "PassBorder";
    std::string revivalBorder = "RevivalBorder";
    std::string settingBorder = "SettingBorder";
    std::string failBorder = "FailBorder";
    std::string chooseBorder = "ChooseBorder";
    std::string pauseBorder = "PauseBorder";
    std::string freeGoldBorder = "FreeGoldBorder";
    std::string passStar = "PassStar";
    std::string noEnergyBorder = "NoEnergyBorder";
    std::string rewardBorder = "RewardBorder";
    std::string noItemBorder = "NoItemBorder";
    std::string unlockBorderUI = "UnlockBorder";
    std::string SingleMessage = "SingleMessage";
    std::string UserSecretBorderUI = "UserSecretBorder";
    std::string NoLimitEnergyBorderUI = "NoLimitEnergyBorder";

    // The piece generator's shares for `level`: every band that covers it overwrites them in list order,
    // so the last one wins; a level outside every band leaves them as they were. A first share whose
    // expression cannot be evaluated is left as it was too.
    void ApplyHardMode(int level, float& first, float& second, float& third) const;

    // Energy recovers one unit per RecoverEnergyTime seconds and the recovery divides by it, so it must
    // be a whole second or more; an energy cap below 0 could never be reached.
    void Validate(const nlohmann::json& json) const;
};
DATA_RECORD(GameConfig, NormalScore, FreeVideoGold, MaxEnergy, RecoverEnergy, NormalCostEnergy, RevivalTime,
            RecoverEnergyTime, percentA, topBlocksB, rotateC, blockCount, nineSquare, allCubeCount, smallD,
            newEffects, timeFactor, stepFactor, onlineGold, onlineGoldTime, onlineGoldCount, onlineGoldAdd,
            consumeGoldForEnergy, getGoldForResultMutli, getEnergyForBuy, hardMode, rotateCourseLevel,
            storageCourseLevel, hammerCourseLevel, nForNoCrush, beginBorder, passBorder, revivalBorder,
            settingBorder, failBorder, chooseBorder, pauseBorder, freeGoldBorder, passStar, noEnergyBorder,
            rewardBorder, noItemBorder, unlockBorderUI, SingleMessage, UserSecretBorderUI, NoLimitEnergyBorderUI)
