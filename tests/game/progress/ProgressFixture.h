#pragma once
// A fresh game over a save folder that outlives restarts, with tables of the test's own making: the
// tuning record, a level table of `levels` entries, the shop's feature unlocks and, unless a test swaps
// it, the shipped task table.
#include "fixtures/AppFixture.h"
#include "fixtures/TempDir.h"
#include "fixtures/TestRegistry.h"

#include "board/StageDataService.h"
#include "play/GameconfigDataService.h"
#include "progress/ShopItemDataService.h"
#include "progress/TaskDataService.h"
#include "progress/UserDataManager.h"

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

class ProgressFixture : public AppFixture {
protected:
    static engine::DateTime Start() { return engine::DateTime::FromCivil(2026, 12, 23, 10, 0, 0); }

    void SetUp() override { Restart(Start()); }

    // A new run of the game over the same save folder, its clock starting at `at`.
    void Restart(engine::DateTime at) {
        auto o = DefaultOptions();
        o.saveDir = saves.path();
        o.startTime = at;
        StartApp(o);
        engine::LogCapture::Clear();
        registry = InstallTestRegistry();

        auto cfg = std::make_shared<GameconfigDataService>();
        cfg->gameConfig = config;
        Add(cfg, "GameconfigDataService");

        auto stages = std::make_shared<StageDataService>();
        stages->stageDatas.resize(static_cast<size_t>(levels));
        Add(stages, "StageDataService");

        auto shop = std::make_shared<ShopItemDataService>();
        int n = 0;
        for (auto [type, level] : unlocks) {
            ShopItemBaseData item;
            item.itemId = ++n;
            item.itemType = type;
            item.unlockStage = level;
            shop->shopEffectItemBaseDatas.push_back(item);
        }
        Add(shop, "ShopItemDataService");

        if (tasks) Add(std::make_shared<TaskDataService>(*tasks), "TaskDataService");
        else registry->AddTable<TaskDataService>();
    }

    template <class T>
    void Add(std::shared_ptr<T> table, const std::string& name) {
        table->SetName(name);
        registry->Add(ResManager::kDataAsset, table);
    }

    engine::SaveStore& store() { return app->GetService<engine::SaveStore>(); }
    nlohmann::json Stored(const std::string& key = "UserData") {
        return nlohmann::json::parse(store().Load(key).value_or("null"));
    }
    UserDataManager& udm() { return *UserDataManager::Instance(); }
    UConsumableInventory& inv() { return UserDataManager::Inventory().consumable; }
    UTimeData& times() { return UserDataManager::GameData().time; }
    engine::DateTime Now() { return app->clock().Now(); }
    // Seconds from now to a moment, exactly.
    double Ahead(engine::DateTime m) { return m.SecondsSince(Now()); }

    GameConfig config;
    int levels = 10;
    std::vector<std::pair<ItemType, int>> unlocks{
        {ItemType::SeriesCrushBonus, 3}, {ItemType::ManyCrushBonus, 4}, {ItemType::ThreeSeriesCrushBonus, 5},
        {ItemType::HighSpeedFlush, 6},   {ItemType::EffectCrush, 7},    {ItemType::FullFire, 8}};
    std::optional<TaskDataService> tasks;
    std::shared_ptr<ResManager> registry;
    TempDir saves;
};
