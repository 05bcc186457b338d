#pragma once
// The table of level start hints. It holds nothing: the hints travel with their levels
// (StageData::stageHintData). It stays registered so that the asset a build ships under this name is
// still checked.
#include "framework/JsonData.h"
#include "framework/TableSingleton.h"

class StageHintDataService : public TableSingleton<StageHintDataService> {};
DATA_EMPTY_RECORD(StageHintDataService)
