/*
 * Answers look-ups and random draws over the piece catalogue by scanning the `groups` vector, and
 * checks that table's ids against its JSON. Records are handed out as pointers into `groups`, so
 * they hold only while that vector is neither resized nor replaced. The filtered draw and the
 * family look-up build on the simpler methods, and Registered() gives access to the catalogue only
 * once the registry lists it.
 */
#include "board/BlockGroupDataService.h"

#include "engine/Random.h"
#include "engine/TypeName.h"

#include <algorithm>
#include <string>

const BlockGroupData* BlockGroupDataService::GetGroupData(int id) const {
    for (const BlockGroupData& g : groups)
        if (g.id == id) return &g;
    return nullptr;
}

std::vector<const BlockGroupData*> BlockGroupDataService::GetGroupsByType(int type) const {
    std::vector<const BlockGroupData*> family;
    for (const BlockGroupData& g : groups)
        if (g.type == type) family.push_back(&g);
    return family;
}

// Resolves the id to its record's `type` first, so the returned family includes that record
// itself.
std::optional<std::vector<const BlockGroupData*>> BlockGroupDataService::GetGroupsById(int id) const {
    const BlockGroupData* g = GetGroupData(id);
    if (!g) return std::nullopt;
    return GetGroupsByType(g->type);
}

const BlockGroupData* BlockGroupDataService::GetRandomData() const {
    if (groups.empty()) return nullptr;
    // The empty check above must come first: with no records there is no index to draw.
    return &groups[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(groups.size())))];
}

const BlockGroupData* BlockGroupDataService::GetRandomData(const std::vector<int>& specialBlockGroups,
                                                           bool include) const {
    if (specialBlockGroups.empty()) return GetRandomData();
    const auto listed = [&](const BlockGroupData& g) {
        return std::find(specialBlockGroups.begin(), specialBlockGroups.end(), g.id) != specialBlockGroups.end();
    };
    // Drawing until a fit comes up would never end if none can; the check draws nothing, so the sequence
    // of draws is the same as without it.
    if (std::none_of(groups.begin(), groups.end(), [&](const BlockGroupData& g) { return listed(g) == include; }))
        return nullptr;
    // Redrawing leaves the matching records equally likely, but the number of draws varies. With
    // ids {1, 2} and `include` false, a drawn 1 or 2 is thrown away and the next draw decides. The
    // check above guarantees a match, so `g` is not null here.
    for (;;) {
        const BlockGroupData* g = GetRandomData();
        if (listed(*g) == include) return g;
    }
}

void BlockGroupDataService::Validate(const nlohmann::json& json) const {
    const nlohmann::json* list = json.contains("groups") ? &json.at("groups") : nullptr;
    // Starting at 0 lets one comparison reject ids below 1, repeats and descents: 1, 2, 2 stops at
    // the third record because 2 <= 2.
    int previous = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const int id = groups[i].id;
        if (id <= previous) {
            const std::string reason = id < 1 ? "ids start at 1, but this is " + std::to_string(id)
                                              : "ids must ascend, but " + std::to_string(id) + " comes after " +
                                                    std::to_string(previous);
            // Points at the offending record when the JSON has a matching element, otherwise at
            // the whole table.
            if (list && list->is_array() && i < list->size()) JsonData::FailField(list->at(i), "id", reason);
            JsonData::Fail(json, reason);
        }
        previous = id;
    }
    // Collects every absent id so that one message names them all, such as "9, 23".
    std::string missing;
    for (const int id : kRequiredIds)
        if (!GetGroupData(id)) missing += (missing.empty() ? "" : ", ") + std::to_string(id);
    if (!missing.empty())
        JsonData::FailField(json, "groups",
                            groups.empty() ? "the piece table is empty; the game needs at least pieces 1 to 5, 9, 10, "
                                             "23 and 34"
                                           : "the game needs pieces 1 to 5, 9, 10, 23 and 34 (the generator's small "
                                             "pieces and the lessons'), but there is no piece " + missing);
}

const BlockGroupDataService* BlockGroupDataService::Registered() {
    ResManager& res = ResManager::Instance();
    const auto list = res.resDic.find(ResManager::kDataAsset);
    if (list == res.resDic.end()) return nullptr;
    const std::string& name = engine::SimpleTypeName<BlockGroupDataService>();
    // The name is looked for before Instance() is called, so an unlisted catalogue is never
    // requested.
    if (std::none_of(list->second.begin(), list->second.end(),
                     [&](const ResManager::Entry& e) { return e.name == name; }))
        return nullptr;
    const BlockGroupDataService& catalogue = Instance();
    return catalogue.groups.empty() ? nullptr : &catalogue;
}
