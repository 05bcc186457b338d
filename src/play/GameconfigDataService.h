#pragma once
// The tuning table: one GameConfig, read by every part through Instance().gameConfig.
#include "play/GameConfig.h"
#include "play/NewEffectType.h"

#include "framework/JsonData.h"
#include "framework/TableSingleton.h"

class GameconfigDataService : public TableSingleton<GameconfigDataService> {
public:
    GameConfig gameConfig;

    // The first introduction card of `type`, or null.
    const NewEffect* GetNewEffectItem(NewEffectType type) const;
};
DATA_RECORD(GameconfigDataService, gameConfig)
