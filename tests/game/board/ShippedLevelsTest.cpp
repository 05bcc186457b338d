// Every level the game ships builds its board as drawn, offers its presets first, is not over before
// the first move, and takes a first put.
#include "fixtures/BoardFixture.h"

#include "board/BlockGroup.h"
#include "board/ExtraStageDataService.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "board/StageDataService.h"
#include "elements/Block.h"
#include "play/GameFieldDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Flattens the preset records into the order in which pieces are offered. A single record gives
// its minId, a range gives each id from minId to maxId, and ids below 2 become 1: a range from 0
// to 2 gives 1, 1, 2.
std::vector<int> PresetIds(const StageData& s) {
    std::vector<int> ids;
    for (const PresetGroup& g : s.presetGroups) {
        if (g.isSingle) ids.push_back(g.minId < 2 ? 1 : g.minId);
        else
            for (int id = g.minId; id <= g.maxId; ++id) ids.push_back(id < 2 ? 1 : id);
    }
    return ids;
}

} // namespace

class ShippedLevelsTest : public BoardFixture {
protected:
    // Plays the opening of `level` (its record copied into the fixture's stage) and reports what is wrong.
    void CheckLevel(const StageData& level, const std::string& name) {
        SCOPED_TRACE(name);
        stage = level;
        StartLevel(level.id);

        int drawnBlocks = 0, builtBlocks = 0;
        for (int id = 0; id < 81; ++id) {
            // Counted from the level's own record, so the built board is compared with its source.
            if (level.data[static_cast<size_t>(id)].block.type != BlockType::None) ++drawnBlocks;
            if (Sq(id).block) ++builtBlocks;
        }
        EXPECT_EQ(builtBlocks, drawnBlocks);
        // A failed assertion leaves only this method, so the calling loop still goes on to the
        // next level. Here it also guards the three reads below.
        ASSERT_EQ(level.scores.size(), 3u);
        EXPECT_LT(level.scores[0], level.scores[1]);
        EXPECT_LT(level.scores[1], level.scores[2]);
        EXPECT_FALSE(level.targets.empty());
        EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Gameing);

        const std::vector<int> presets = PresetIds(level);
        // Compared only when the presets can fill a whole tray; with one or two of them no slot is
        // checked.
        for (size_t slot = 0; slot < 3 && slot < presets.size() && presets.size() >= 3; ++slot) {
            ASSERT_NE(Tray(static_cast<int>(slot)), nullptr) << "slot " << slot;
            EXPECT_EQ(Tray(static_cast<int>(slot))->Data->id, presets[slot]) << "slot " << slot;
        }

        // The first piece that fits goes where the fit test says it does.
        for (int slot = 0; slot < 3; ++slot) {
            BlockGroup* piece = Tray(slot);
            // No list or an empty one means the piece fits nowhere now, so the next slot is tried.
            if (!piece || !piece->TargetSquares || piece->TargetSquares->empty()) continue;
            const int cell = (*piece->TargetSquares)[0]->id;
            EXPECT_TRUE(DragTo(slot, cell)) << "slot " << slot << " to cell " << cell;
            Frames(60);
            // One put is enough. The failure below is reached only when all three slots were
            // passed over.
            return;
        }
        ADD_FAILURE() << "no piece of the first tray fits";
    }
};

TEST_F(ShippedLevelsTest, MainLevels) {
    const auto& levels = StageDataService::Instance().stageDatas;
    // A lower bound lets the table grow, yet keeps an empty table from passing with nothing
    // checked.
    ASSERT_GE(levels.size(), 30u);
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].id, static_cast<int>(i + 1));
        CheckLevel(levels[i], "level " + std::to_string(i + 1));
    }
}

TEST_F(ShippedLevelsTest, AlternativeLevelsAreFoundByTheirNumber) {
    const auto& levels = ExtraStageDataService::Instance().stageDatas;
    ASSERT_GE(levels.size(), 10u);
    for (size_t i = 0; i < levels.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        // Compares addresses, so the look-up must return the table's own entry and not merely an
        // equal one.
        EXPECT_EQ(ExtraStageDataService::Instance().GetStageData(number), &levels[i]) << number;
        CheckLevel(levels[i], "alternative level " + std::to_string(number));
    }
}
