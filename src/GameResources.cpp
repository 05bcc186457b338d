#include "GameResources.h"

#include "board/BlockGroupDataService.h"
#include "board/BoardTemplates.h"
#include "board/ExtraStageDataService.h"
#include "board/StageDataService.h"
#include "board/StageHintDataService.h"
#include "framework/DialogTemplates.h"
#include "framework/ResManager.h"
#include "play/GameconfigDataService.h"
#include "play/LevelTemplates.h"
#include "platform/ConstantSetting.h"
#include "progress/MainMenuScene.h"
#include "progress/ShopItemDataService.h"
#include "progress/TaskDataService.h"

#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/TypeName.h"

#include <memory>
#include <string>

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
    res.AddTable<ConstantSetting>();
    RegisterBoardTemplates(res);
    RegisterDialogTemplates(res);
    MainMenuScene::RegisterTemplates(res);
    RegisterLevelTemplates(res);
    // Tables:    res.AddTable<StageDataService>();
    // Templates: res.AddTemplate("Block Group", [](engine::GameObject& root) { ... });
}

} // namespace

void RegisterGameResources() {
    // A window takes a while to open; the tables the first screen reads (the levels, the pieces, the
    // tuning, the shop's prices) are read and parsed meanwhile. Runs without a window read them when asked.
    if (engine::Application::Exists() && !engine::Application::Current().options().headless)
        for (const std::string& table :
             {engine::SimpleTypeName<StageDataService>(), engine::SimpleTypeName<BlockGroupDataService>(),
              engine::SimpleTypeName<GameconfigDataService>(), engine::SimpleTypeName<ShopItemDataService>()})
            JsonData::Prefetch(ResManager::TableFile(table));
    engine::Resources::Register("ResManager", [] {
        auto res = std::make_shared<ResManager>();
        FillRegistry(*res);
        return res;
    });
}
