#include "GameResources.h"

#include "framework/ResManager.h"

#include "engine/Resources.h"

#include <memory>

namespace {

// Every template and data table the game looks up by name. Order matters only between entries of the
// same name: the first one wins.
void FillRegistry(ResManager& res) {
    (void)res;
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
