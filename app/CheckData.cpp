#include "Commands.h"

#include "GameResources.h"
#include "framework/DataError.h"
#include "framework/ResManager.h"

#include <filesystem>
#include <iostream>
#include <set>

int CheckData(const AppOptions& opts) {
    engine::Application app(opts.ToEngine(true));
    RegisterGameResources();
    ResManager& res = ResManager::Instance();

    int problems = 0, loaded = 0;
    std::set<std::string> known;
    for (ResManager::Entry& entry : res.resDic[ResManager::kDataAsset]) {
        known.insert(entry.name + ".json");
        try {
            if (entry.Get()) ++loaded;
            else std::cout << entry.name << ": no table file (the table is empty)\n";
        } catch (const DataError& e) {
            ++problems;
            std::cout << e.file().string() << ": " << (e.path().empty() ? "(document)" : e.path()) << ": "
                      << e.reason() << '\n';
        }
    }

    // A file nobody reads is usually a misspelt table name.
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(app.tablesDir(), ec))
        if (f.path().extension() == ".json" && !known.count(f.path().filename().string()))
            std::cout << f.path().string() << ": not a table of the game (ignored)\n";

    std::cout << "check-data: " << loaded << " table(s) loaded, " << problems << " problem(s)\n";
    return problems == 0 ? 0 : 1;
}
