#include "board/StageData.h"

#include "board/BlockGroupDataService.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace {

// How many of `target` the level asks for when it starts, as the level rules count it: the collectibles
// and obstacles from the starting board (the authored amount means nothing for them), the rest as
// authored.
int AmountAtStart(const StageData& level, const TargetData& t) {
    const auto count = [&](auto has) {
        return static_cast<int>(std::count_if(level.data.begin(), level.data.end(), has));
    };
    switch (t.target) {
    case Target::Gem: return count([](const SquareData& c) { return c.collection.type == CollectionType::Gem; });
    case Target::Star: return count([](const SquareData& c) { return c.collection.type == CollectionType::Star; });
    case Target::Clods:
        return count([](const SquareData& c) {
            return c.bottom.type == BottomType::Clods || c.bottom.type == BottomType::Clods2;
        });
    case Target::Ice:
        return count([](const SquareData& c) {
            return c.obstacle.type == ObstacleType::Ice1 || c.obstacle.type == ObstacleType::Ice2;
        });
    case Target::Board:
        return count([](const SquareData& c) {
            return c.block.type == BlockType::Solid || c.block.type == BlockType::Solid2;
        });
    default: return t.targetAmount;
    }
}

// A number field whose text is no whole number failed to read, and a data check that goes on reading
// leaves its default in its place; a check of the value would only repeat that problem.
bool Unread(const nlohmann::json& record, const char* name) {
    const auto it = record.find(name);
    return it != record.end() && !it->is_number_integer();
}

constexpr std::array<const char*, 6> kClassNames{"A", "B", "C", "D", "E", "F"};

std::array<int, 6> Weights(const BlockHard& w) { return {w.A, w.B, w.C, w.D, w.E, w.F}; }

} // namespace

void StageData::Validate(const nlohmann::json& json) const {
    if (data.size() != kCellCount)
        JsonData::FailField(json, "data",
                            "a level must hold 81 cells, but holds " + std::to_string(data.size()));
    if (scores.size() != kScoreCount)
        JsonData::FailField(json, "scores",
                            "a level must hold 3 star scores, but holds " + std::to_string(scores.size()));
    // A limit of nothing ends the level before it can be played.
    if (limit == LIMIT::Time && time < 1 && !Unread(json, "time"))
        JsonData::FailField(json, "time",
                            "a level limited by time needs at least 1 second, but has " + std::to_string(time));
    if (limit == LIMIT::Step && step < 1 && !Unread(json, "step"))
        JsonData::FailField(json, "step",
                            "a level limited by moves needs at least 1 move, but has " + std::to_string(step));
    // The rules win a level once every target is reached, so a level without one is won by its first put.
    if (targets.empty())
        JsonData::FailField(json, "targets", "a level needs at least one target (without one the first put wins it)");
    if (std::all_of(targets.begin(), targets.end(), [&](const TargetData& t) { return AmountAtStart(*this, t) == 0; }))
        JsonData::FailField(json, "targets",
                            "every target is reached before the first put, so the first put wins the level (a "
                            "gem, star, clod, ice or board target counts those on the starting board)");

    const std::array<int, 6> weights = Weights(blockHardList);
    const auto weightsJson = json.find("blockHardList");
    for (size_t t = 0; t < weights.size(); ++t)
        if (weights[t] < 0)
            JsonData::FailField(weightsJson != json.end() ? *weightsJson : json, kClassNames[t],
                                "a class weight cannot be negative, but is " + std::to_string(weights[t]));
    const bool weightsRead = weightsJson == json.end() || !weightsJson->is_object() ||
                             std::none_of(kClassNames.begin(), kClassNames.end(),
                                          [&](const char* c) { return Unread(*weightsJson, c); });
    if (weightsRead && std::all_of(weights.begin(), weights.end(), [](int w) { return w == 0; }))
        JsonData::FailField(json, "blockHardList",
                            "every class weight is 0: at least one piece class (A to F) needs a weight above 0");
}

void StageData::CheckPieces(const nlohmann::json& json, const BlockGroupDataService& catalogue) const {
    const auto presetsJson = json.find("presetGroups");
    for (size_t j = 0; j < presetGroups.size(); ++j) {
        const PresetGroup& p = presetGroups[j];
        const nlohmann::json& at =
            presetsJson != json.end() && presetsJson->is_array() && j < presetsJson->size() ? (*presetsJson)[j] : json;
        if (!p.isSingle && p.minId > p.maxId)
            JsonData::FailField(at, "maxId",
                                "the range of pieces ends at " + std::to_string(p.maxId) + " before it starts at " +
                                    std::to_string(p.minId) + ", so it offers none");
        // As the generator reads the list, an id below 2 stands for piece 1. The catalogue's ids are
        // distinct, so a missing id of a range turns up within catalogue-size steps however wide it is.
        const int64_t first = std::max<int64_t>(p.minId, 1);
        const int64_t last = std::max<int64_t>(p.isSingle ? p.minId : p.maxId, 1);
        for (int64_t piece = first; piece <= last; ++piece) {
            if (catalogue.GetGroupData(static_cast<int>(piece))) continue;
            const std::string reason = "there is no piece " + std::to_string(piece) + " in the piece table";
            if (p.isSingle) JsonData::FailField(at, "minId", reason);
            JsonData::Fail(at, reason + " (the range " + std::to_string(p.minId) + " to " + std::to_string(p.maxId) +
                                   " names it)");
        }
    }

    // A class's chance is its weight times its number of shape families; weights only on empty classes
    // leave the generator nothing to choose from.
    const std::array<int, 6> weights = Weights(blockHardList);
    std::array<std::set<int>, 6> families;
    for (const BlockGroupData& g : catalogue.groups) {
        const auto t = static_cast<size_t>(g.blockGroupHardType);
        if (t < families.size()) families[t].insert(g.type);
    }
    long long share = 0;
    for (size_t t = 0; t < weights.size(); ++t) share += static_cast<long long>(weights[t]) * static_cast<long long>(families[t].size());
    if (share <= 0 && std::any_of(weights.begin(), weights.end(), [](int w) { return w > 0; }))
        JsonData::FailField(json, "blockHardList",
                            "no piece class with a weight above 0 has a piece in the piece table");
}

void StageData::CheckPiecesOf(const nlohmann::json& json, const StageData& level,
                              const BlockGroupDataService& catalogue) {
    struct Check {
        const StageData& level;
        const BlockGroupDataService& catalogue;
        void Validate(const nlohmann::json& j) const { level.CheckPieces(j, catalogue); }
    };
    JsonData::ValidateRecord(json, Check{level, catalogue});
}
