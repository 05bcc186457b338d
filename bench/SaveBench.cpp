// The saves of an eliminating put, on the shipped tables: the put counts two daily tasks (blocks crushed,
// two lines), each count saves the player record, and the frame's end turns the record into text once and
// writes it in one transaction that syncs nothing. Beside it
// the same two saves done the way a save once went (the stored record read back, parsed and merged, then
// written in a transaction of its own that syncs the disk), a frame with an unchanged record, and a
// frame with no save at all.
#include "GameResources.h"
#include "progress/SaveData.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"

#include "engine/Application.h"
#include "engine/SaveStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

class Game {
public:
    Game() : dir_(MakeDir()), app_(std::make_unique<engine::Application>(Options(dir_))) {
        RegisterGameResources();
        UserDataManager::Instance()->Init();
        TaskManager::Instance()->Init();
        UserDataManager::Instance()->FlushData();
        app_->Step(1.0 / 60.0);
    }
    ~Game() {
        app_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Application& app() { return *app_; }
    engine::SaveStore& store() { return app_->GetService<engine::SaveStore>(); }

    // What an eliminating put does to the record; task counts that reach their goal start over, so that
    // every put changes the record as the first puts of a day do.
    static void CountPut() {
        for (UGameTask& t : UserDataManager::GameData().task.uGameTasks)
            if (t.curCount > 1'000'000) t.curCount = 0;
        TaskManager& tasks = *TaskManager::Instance();
        tasks.ReachTarget(TaskType::CrushBlock, 18);
        tasks.ReachTarget(TaskType::Eliminate_2, 1);
        ++UserDataManager::GameData().task.uGameTasks.front().curCount;
    }

private:
    static fs::path MakeDir() {
        std::string pattern = (fs::temp_directory_path() / "ninefold-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        return pattern;
    }
    static engine::ApplicationOptions Options(const fs::path& dir) {
        engine::ApplicationOptions o;
        o.seed = 12345;
        o.simulatedClock = true;
        o.dataDir = fs::path(__FILE__).parent_path().parent_path() / "data";
        o.saveDir = dir;
        return o;
    }

    fs::path dir_;
    std::unique_ptr<engine::Application> app_;
};

void BM_SaveEliminatingPutFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        Game::CountPut();
        game.app().Step(1.0 / 60.0);
    }
    if (game.store().HasPending()) state.SkipWithError("the frame's end did not write the saves");
    state.counters["record_bytes"] = static_cast<double>(game.store().Load("UserData", "").size());
}
BENCHMARK(BM_SaveEliminatingPutFrame);

void BM_SaveUnchangedRecordFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        UserDataManager::Instance()->FlushData();
        game.app().Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_SaveUnchangedRecordFrame);

void BM_SaveNothingFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.app().Step(1.0 / 60.0);
}
BENCHMARK(BM_SaveNothingFrame);

// The reference: each of the put's two saves reads the record back, parses it, lays the record over it
// and commits it at once with a synced log.
void BM_SaveEliminatingPutReadBackAndSync(benchmark::State& state) {
    Game game;
    engine::SaveStore& store = game.store();
    sqlite3_exec(store.db(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    const auto save = [&store] {
        nlohmann::json merged = nlohmann::json(UserDataManager::Instance()->Data());
        if (std::optional<std::string> old = store.Load(UserDataManager::kUserData))
            merged = SaveData::MergeOver(nlohmann::json::parse(*old), merged);
        store.Save(UserDataManager::kUserData, merged.dump());
    };
    for (auto _ : state) {
        for (UGameTask& t : UserDataManager::GameData().task.uGameTasks) t.curCount = (t.curCount + 1) % 1000;
        save();
        ++UserDataManager::GameData().task.uGameTasks.front().curCount;
        save();
        game.app().Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_SaveEliminatingPutReadBackAndSync);

} // namespace
