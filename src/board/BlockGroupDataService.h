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

    // Ids from 1, each once, ascending: look-ups take the first match and the catalogue is documented in
    // id order.
    void Validate(const nlohmann::json& json) const;
};
DATA_RECORD(BlockGroupDataService, groups)
