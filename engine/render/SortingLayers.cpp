/*
 * Turns layer names into their places in a list, which is the built-in one until SetNames stores
 * another; the lookups read it through Names, so they agree on the one in force.
 */
#include "engine/render/SortingLayers.h"

#include "engine/AppStatic.h"
#include "engine/Log.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

struct LayerState {
    bool custom = false;
    std::vector<std::string> names;
    std::set<std::string, std::less<>> warned;
};

AppStatic<LayerState> g_layers;

const std::vector<std::string>& BuiltIn() {
    static const std::vector<std::string> names{std::string(SortingLayers::kDefault), std::string(SortingLayers::kOnUI)};
    return names;
}

} // namespace

const std::vector<std::string>& SortingLayers::Names() {
    const LayerState& s = g_layers.Get();
    return s.custom ? s.names : BuiltIn();
}

void SortingLayers::SetNames(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), kDefault) == names.end()) names.insert(names.begin(), std::string(kDefault));
    LayerState& s = g_layers.Get();
    s.names = std::move(names);
    s.custom = true;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    LayerState& s = g_layers.Get();
    // The insert reports true only for a name not seen before, so a renderer asking every frame
    // logs one line in all.
    if (s.warned.insert(std::string(name)).second)
        Log::Warn("render: no sorting layer '{}'; drawn on '{}'", name, kDefault);
    // Recurses once at most: both lists contain kDefault, as SetNames adds it when absent.
    return IndexOf(kDefault);
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace engine
