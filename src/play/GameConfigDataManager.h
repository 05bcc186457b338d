#pragma once
// A scene singleton the launcher creates; it holds nothing, the tuning lives in GameconfigDataService.
#include "framework/SceneSingleton.h"

class GameConfigDataManager : public SceneSingleton<GameConfigDataManager> {};
