#include "Commands.h"

#include "GameResources.h"
#include "board/BlockGroupDataService.h"
#include "framework/DataError.h"
#include "framework/JsonData.h"
#include "framework/ResManager.h"

#include "engine/DataIndex.h"
#include "engine/TypeName.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

void Report(const DataError& e) {
    std::cout << e.file().string() << ": " << (e.path().empty() ? "(document)" : e.path()) << ": " << e.reason()
              << '\n';
}

// A table without which no level can be played (no pieces to offer); any other may be missing.
bool IsRequired(const std::string& table) { return table == engine::SimpleTypeName<BlockGroupDataService>(); }

// The game finds its files through the index made at build time, so the index must list exactly what
// the data folder holds: a file it lacks is never found, a file it lists that is gone fails in play.
int CheckIndex(engine::Application& app) {
    const engine::DataIndex& index = app.GetService<engine::DataIndex>();
    const std::string where = app.options().dataIndex.empty()
                                  ? (app.options().dataDir / engine::DataIndex::kFileName).string()
                                  : app.options().dataIndex.string();
    if (!index.loaded()) {
        std::cout << where << ": no data index (building the project writes it)\n";
        return 1;
    }
    const engine::DataIndex::Differences d = index.Compare();
    for (const std::string& f : d.missing)
        std::cout << (index.dataDir() / f).string() << ": listed in the data index " << where << " but not there\n";
    for (const std::string& f : d.unindexed)
        std::cout << (index.dataDir() / f).string() << ": not in the data index " << where
                  << ", so the game never finds it (build again to index it)\n";
    return static_cast<int>(d.missing.size() + d.unindexed.size());
}

} // namespace

// Loads every registered table the way the game does, but reads each file to its end so that all of its
// problems are reported at once, and goes on with the next table after a broken one.
int CheckData(const AppOptions& opts) {
    engine::Application app(opts.ToEngine(true));
    RegisterGameResources();
    ResManager& res = ResManager::Instance();

    // The piece table first: the level tables are checked against it as they load.
    std::vector<ResManager::Entry*> entries;
    for (ResManager::Entry& entry : res.resDic[ResManager::kDataAsset]) entries.push_back(&entry);
    std::stable_partition(entries.begin(), entries.end(), [](const ResManager::Entry* e) {
        return e->name == engine::SimpleTypeName<BlockGroupDataService>();
    });

    int problems = 0, loaded = 0;
    std::set<std::string> known;
    for (ResManager::Entry* each : entries) {
        ResManager::Entry& entry = *each;
        known.insert(entry.name + ".json");
        JsonData::Collect collect;
        bool present = false;
        try {
            present = entry.Get() != nullptr;
        } catch (const DataError& e) {
            collect.problems.push_back(e);
        } catch (const std::exception& e) {
            collect.problems.emplace_back(ResManager::TableFile(entry.name), "", e.what());
        }
        for (const DataError& e : collect.problems) Report(e);
        problems += static_cast<int>(collect.problems.size());
        if (!collect.problems.empty()) continue;
        if (present) ++loaded;
        else if (IsRequired(entry.name)) {
            std::cout << ResManager::TableFile(entry.name).string() << ": no table file, and the game cannot "
                      << "play without this table\n";
            ++problems;
        } else std::cout << ResManager::TableFile(entry.name).string() << ": no table file (the table is empty)\n";
    }

    // A file nobody reads is usually a misspelt table name.
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(app.tablesDir(), ec))
        if (f.path().extension() == ".json" && !known.count(f.path().filename().string()))
            std::cout << f.path().string() << ": not a table of the game (ignored)\n";

    problems += CheckIndex(app);

    std::cout << "check-data: " << loaded << " table(s) loaded, " << problems << " problem(s)\n";
    return problems == 0 ? 0 : 1;
}
