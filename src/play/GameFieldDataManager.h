#pragma once
// The counters and rules of one level attempt. For now only the level state that others consult.
#include "play/GameProcess.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"

class GameFieldDataManager : public engine::Component {
public:
    inline static engine::AppStatic<GameProcess> gameProcess{GameProcess::Gameing};
};
