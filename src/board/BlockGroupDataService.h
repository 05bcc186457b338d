#pragma once
// The piece catalogue, ordered by id (data/README.md describes its layout).
#include "board/BlockGroupData.h"

#include "framework/JsonData.h"
#include "framework/TableSingleton.h"

#include <optional>
#include <vector>

class BlockGroupDataService : public TableSingleton<BlockGroupDataService> {
public:
    std::vector<BlockGroupData> groups;

    // The first record with this id, or nothing.
    const BlockGroupData* GetGroupData(int id) const;
    // Every record of this shape family, in catalogue order.
    std::vector<const BlockGroupData*> GetGroupsByType(int type) const;
    // The family of record `id`; nothing without such a record.
    std::optional<std::vector<const BlockGroupData*>> GetGroupsById(int id) const;
    // A uniformly drawn record (the application's generator); nothing from an empty catalogue.
    const BlockGroupData* GetRandomData() const;
    // With an empty list, as above. Otherwise records are drawn until one whose id is in the list
    // (`include`) or is not in it (!`include`) comes up; nothing when no record could ever come up.
    const BlockGroupData* GetRandomData(const std::vector<int>& specialBlockGroups, bool include) const;

    // The pieces the game asks for by id: 1 to 5 are the generator's small pieces (1 its single cell),
    // 4, 5 and 10 the drag lesson's, 9, 23 and 34 the rotate lesson's.
    static constexpr int kRequiredIds[] = {1, 2, 3, 4, 5, 9, 10, 23, 34};

    // Ids from 1, each once, ascending: look-ups take the first match and the catalogue is documented in
    // id order. Every required id is there.
    void Validate(const nlohmann::json& json) const;

    // The game's catalogue when the registry holds one with pieces in it, for checking other tables
    // against; nothing otherwise (a missing or empty catalogue is a problem of its own).
    static const BlockGroupDataService* Registered();
};
DATA_RECORD(BlockGroupDataService, groups)
