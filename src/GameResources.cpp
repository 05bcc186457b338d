#include "GameResources.h"

#include "board/BlockGroupDataService.h"
#include "board/BoardTemplates.h"
#include "board/ExtraStageDataService.h"
#include "board/StageDataService.h"
#include "board/StageHintDataService.h"
#include "framework/DialogTemplates.h"
#include "framework/ResManager.h"
#include "play/GameconfigDataService.h"
#include "progress/ShopItemDataService.h"
#include "progress/TaskDataService.h"

#include "engine/Resources.h"

#include <memory>

namespace {

// Every template and data table the game looks up by name. Order matters only between entries of the
// same name: the first one wins.
void FillRegistry(ResManager& res) {
    res.AddTable<StageDataService>();
    res.AddTable<ExtraStageDataService>();
    res.AddTable<StageHintDataService>();
    res.AddTable<BlockGroupDataService>();
    res.AddTable<GameconfigDataService>();
    res.AddTable<ShopItemDataService>();
    res.AddTable<TaskDataService>();
    RegisterBoardTemplates(res);
    RegisterDialogTemplates(res);
    // Tables:    res.AddTable<StageDataService>();
    // Templates: res.AddTemplate("Block Group", [](engine::GameObject& root) { ... });
}

} // namespace

void RegisterGameResources() {
    engine::Resources::Register("ResManager", [] {
        auto res = std::make_shared<ResManager>();
        FillRegistry(*res);
        return res;
    });
}
