/*
 * Tests how the tray of three pieces is filled: class shares, difficulty bands, presets, weighted
 * draws, the crowded-board and no-elimination rules, colours and fixed trays. Most tests write the
 * stage and the shared tuning first, start a level so that the field takes them over, and fill
 * cells after that. They then ask the field for new trays or refills and read the result back as
 * catalogue ids or colours. Because draws are random, the checks compare many trays with a set of
 * allowed outcomes, or drive a share to 0 or 100 to make a rule certain.
 */
#include "fixtures/BoardFixture.h"

#include "board/BlockGroup.h"
#include "board/BlockGroupDataService.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GameconfigDataService.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Fifteen trays of three give up to 45 pieces, enough that a check for something turning up at
// least once hardly depends on luck.
constexpr int kTrays = 15;

// Returns a reference into the singleton, so an assignment through it changes the tuning the field
// reads and not a copy.
GameConfig& Config() { return GameconfigDataService::Instance().gameConfig; }

// An id without catalogue data reads as class A, so an answer of A alone does not prove that a
// piece exists. DrawsFollowTheClassWeights asserts a nonzero id before it calls this.
BlockGroupHardType ClassOf(int id) {
    const BlockGroupData* g = BlockGroupDataService::Instance().GetGroupData(id);
    return g ? g->blockGroupHardType : BlockGroupHardType::A;
}

std::set<int> IdsOfClass(BlockGroupHardType type) {
    std::set<int> ids;
    for (const BlockGroupData& g : BlockGroupDataService::Instance().groups)
        if (g.blockGroupHardType == type) ids.insert(g.id);
    return ids;
}

bool In(const std::set<int>& set, int id) { return set.count(id) > 0; }

// Cells with an even row + column: no 3x3 square and no plus shape fits among them, a single block does.
std::vector<int> Checkerboard() {
    std::vector<int> ids;
    // Row is id / 9 and column is id % 9. Id 10 is row 1, column 1, sum 2, so it is listed; id 1
    // has sum 1 and is not. That lists 41 of the 81 cells.
    for (int id = 0; id < 81; ++id)
        if ((id / 9 + id % 9) % 2 == 0) ids.push_back(id);
    return ids;
}

// Gives the complement, so passing the result to FillCells leaves just the cells in free open:
// three free cells mean 78 filled ones.
std::vector<int> AllCellsBut(const std::set<int>& free) {
    std::vector<int> ids;
    for (int id = 0; id < 81; ++id)
        if (!free.count(id)) ids.push_back(id);
    return ids;
}

// The end is exclusive: Range(0, 36) gives 0 to 35, which is four full rows. The list is empty
// when from is not below to.
std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id < to; ++id) ids.push_back(id);
    return ids;
}

class GenerationTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // One band for every level, so each test states the shares it relies on; the crowded-board rule is
        // off unless a test turns it on.
        Tune(100, 0);
    }

    // Replaces all bands with a single one for levels 1 to 100000. percentA is the share of draws
    // that look for a fitting piece, percentC the share of small pieces on a crowded board; the
    // middle share stays 0. InitConfig copies the values into the field, so call this before
    // StartLevel.
    static void Tune(int percentA, int percentC) {
        Config().hardMode = {HardMode{1, 100000, CalculateType::Value, percentA, "", 0, percentC}};
    }

    // Catalogue ids of the pieces in slots 0..2; 0 for an empty slot.
    std::vector<int> TrayIds() {
        std::vector<int> ids;
        for (int slot = 0; slot < 3; ++slot) {
            BlockGroup* g = Tray(slot);
            // A missing piece still adds an entry, so the list has three entries and an index is
            // also a slot number.
            ids.push_back(g && g->Data ? g->Data->id : 0);
        }
        return ids;
    }

    // Empty slots are skipped, unlike in TrayIds, so an index equals a slot number only when three
    // colours come back. Tests that rely on the position assert the size first.
    std::vector<BlockColorType> TrayColors() {
        std::vector<BlockColorType> colors;
        for (int slot = 0; slot < 3; ++slot)
            if (BlockGroup* g = Tray(slot)) colors.push_back(g->FirstColor());
        return colors;
    }

    // Every id offered over several new trays.
    std::vector<int> IdsOverTrays(int trays = kTrays) {
        std::vector<int> all;
        for (int t = 0; t < trays; ++t) {
            // Spawning comes before reading, so the tray that StartLevel made is not in the
            // result; a test that cares about it must read TrayIds itself.
            field->SpawnGroups();
            for (int id : TrayIds()) all.push_back(id);
        }
        return all;
    }

    // Each id must already hold a block, since the block is dereferenced without a check. The
    // block stays on the board; only its flag changes.
    void MarkPreCrush(const std::vector<int>& ids) {
        for (int id : ids) Sq(id).block->isPreCrush = true;
    }
};

// ---------------------------------------------------------------------------------------------------------
// Tuning of the level.

struct ClassShareCase {
    const char* name;
    BlockHard weights;
    // Expected blockTypeList, one fraction per class from A to F. The fractions add up to 1 unless
    // every weight is 0.
    std::vector<float> shares;
};

// A share is weight times family count, divided by the sum of those products. For "C twice F" that
// is 2 * 3 = 6 and 1 * 2 = 2, so 6 / 8 = 0.75 and 2 / 8 = 0.25. With no weight the sum is 0, and
// the shares must come out as 0 and not as the result of a division by zero.
TEST_F(GenerationTest, ClassSharesAreWeightTimesFamiliesOverTheirSum) {
    // The build's catalogue has 4, 4, 3, 2, 2 and 2 shape families in classes A to F.
    const std::vector<ClassShareCase> cases = {
        {"A only", {1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
        {"A and B alike", {1, 1, 0, 0, 0, 0}, {0.5f, 0.5f, 0, 0, 0, 0}},
        {"C twice F", {0, 0, 2, 0, 0, 1}, {0, 0, 0.75f, 0, 0, 0.25f}},
        {"all equal", {1, 1, 1, 1, 1, 1}, {4 / 17.f, 4 / 17.f, 3 / 17.f, 2 / 17.f, 2 / 17.f, 2 / 17.f}},
        {"no weight", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.blockHardList = c.weights;
        // InitConfig is called here without a level start, so the stage has to be handed to the
        // field first.
        field->_stageData = &stage;
        field->InitConfig();
        ASSERT_EQ(field->blockTypeList.size(), 6u);
        for (size_t t = 0; t < 6; ++t) EXPECT_NEAR(field->blockTypeList[t], c.shares[t], 1e-6f) << "class " << t;
    }
}

TEST_F(GenerationTest, TheCatalogueIsSplitByClassInCatalogueOrder) {
    field->_stageData = &stage;
    field->InitConfig();
    field->InitConfig(); // a second level start must not append the catalogue twice
    size_t total = 0;
    for (int t = 0; t < 6; ++t) {
        const auto type = static_cast<BlockGroupHardType>(t);
        ASSERT_TRUE(field->blockHardDic.count(type)) << "class " << t;
        std::vector<int> ids;
        for (const BlockGroupData* g : field->blockHardDic[type]) {
            EXPECT_EQ(g->blockGroupHardType, type);
            ids.push_back(g->id);
        }
        // Ascending ids stand for catalogue order here.
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        total += ids.size();
    }
    // Together with the class check on each piece, an equal total shows that no piece was dropped
    // or listed twice, even after the second InitConfig.
    EXPECT_EQ(total, BlockGroupDataService::Instance().groups.size());
}

struct BandCase {
    const char* name;
    std::vector<HardMode> bands;
    int level;
    // Expected fakeBlockPercentA, fakeBlockPercentB and fakeBlockPercentC after InitConfig.
    float a, b, c;
};

// The expression replaces {0} with the level: level 20 gives 100 - 20 / 2 = 90, and level 11 gives
// 94.5, so the division must keep its fraction. An Expression band ignores its number (7) and a
// Value band ignores its text. Level 45 lies in both bands of its case, and the last match, 70,
// replaces the 77.5 of the first.
TEST_F(GenerationTest, DifficultyBandsSetTheSharesOfTheLevel) {
    const HardMode expression{11, 50, CalculateType::Expression, 7, "100 - {0} / 2", 3, 60};
    const HardMode value{1, 10, CalculateType::Value, 95, "ignored {0}", 0, 80};
    const HardMode later{40, 60, CalculateType::Value, 70, "", 5, 45};
    const std::vector<BandCase> cases = {
        {"a value", {value, expression}, 4, 95, 0, 80},
        {"an expression of the level", {value, expression}, 20, 90, 3, 60},
        {"bounds included", {value, expression}, 11, 94.5f, 3, 60},
        {"a later band wins", {expression, later}, 45, 70, 5, 45},
        {"no band keeps the previous values", {value, expression}, 77, 1, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config().hardMode = c.bands;
        GameManager::curStageId = c.level;
        field->_stageData = &stage;
        // These starting values differ from what the bands set, so the level 77 case, which no
        // band covers, can tell untouched shares from ones reset to a default.
        field->fakeBlockPercentA = 1;
        field->fakeBlockPercentB = 2;
        field->fakeBlockPercentC = 3;
        field->InitConfig();
        EXPECT_FLOAT_EQ(field->fakeBlockPercentA, c.a);
        EXPECT_FLOAT_EQ(field->fakeBlockPercentB, c.b);
        EXPECT_FLOAT_EQ(field->fakeBlockPercentC, c.c);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Presets.

struct PresetListCase {
    const char* name;
    // Each entry is a first id, a last id and a flag; when the flag is set, the first id is taken
    // alone.
    std::vector<PresetGroup> presets;
    std::vector<int> ids;
};

// Ranges include both ends, and one whose end lies below its start adds nothing. Ids below 2
// become 1 one by one, so the range 0 to 2 expands to 1, 1, 2.
TEST_F(GenerationTest, PresetListExpandsRangesAndTurnsSmallIdsIntoPieceOne) {
    const std::vector<PresetListCase> cases = {
        {"range then single", {{7, 9, false}, {0, 0, true}}, {7, 8, 9, 1}},
        {"single ignores max", {{12, 30, true}}, {12}},
        {"ids below 2", {{-3, 0, true}, {1, 0, true}, {0, 2, false}}, {1, 1, 1, 1, 2}},
        {"empty range", {{5, 4, false}}, {}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.presetGroups = c.presets;
        field->_stageData = &stage;
        EXPECT_EQ(field->GetPresetBlocks(), c.ids);
    }
}

// The preset list is 7, 8, 9, 1. The first tray uses three of them, the second puts the remaining
// 1 in slot 0 and draws the other two, and the third is drawn entirely.
TEST_F(GenerationTest, PresetsComeThreeAtATimeThenMixWithGeneratedPieces) {
    stage.presetGroups = {{7, 9, false}, {0, 0, true}};
    stage.blockHardList = {0, 0, 0, 0, 0, 1}; // generated pieces are then class F, never 1, 7, 8 or 9
    StartLevel();
    EXPECT_EQ(TrayIds(), (std::vector<int>{7, 8, 9}));
    // _presetGroup counts the presets used so far. It stops at 4, the length of the list, however
    // many trays follow.
    EXPECT_EQ(field->_presetGroup, 3);

    field->SpawnGroups();
    const std::vector<int> second = TrayIds();
    EXPECT_EQ(second[0], 1);
    EXPECT_TRUE(In(IdsOfClass(BlockGroupHardType::F), second[1])) << second[1];
    EXPECT_TRUE(In(IdsOfClass(BlockGroupHardType::F), second[2])) << second[2];
    EXPECT_EQ(field->_presetGroup, 4);

    field->SpawnGroups();
    for (int id : TrayIds()) EXPECT_TRUE(In(IdsOfClass(BlockGroupHardType::F), id)) << id;
    EXPECT_EQ(field->_presetGroup, 4);
}

// The presets expand to 5, 999, 6, 7. Slot 1 stays empty because the catalogue has no 999, yet the
// next tray goes on with 7, so the unknown id is not tried again.
TEST_F(GenerationTest, APresetTheCatalogueLacksLeavesItsSlotEmptyButIsUsedUp) {
    stage.presetGroups = {{5, 0, true}, {999, 0, true}, {6, 7, false}};
    stage.blockHardList = {0, 0, 0, 0, 0, 1};
    StartLevel();
    EXPECT_EQ(TrayIds(), (std::vector<int>{5, 0, 6}));
    EXPECT_EQ(field->OfferedGroups().size(), 2u);

    field->SpawnGroups();
    const std::vector<int> ids = TrayIds();
    EXPECT_EQ(ids[0], 7);
    EXPECT_TRUE(In(IdsOfClass(BlockGroupHardType::F), ids[1]));
    EXPECT_TRUE(In(IdsOfClass(BlockGroupHardType::F), ids[2]));
}

TEST_F(GenerationTest, ANewTrayPutsEachPieceAtTheOriginOfItsSlot) {
    StartLevel();
    const std::vector<BlockGroup*> first = field->OfferedGroups();
    ASSERT_EQ(first.size(), 3u);
    // A Ref tests false once its object is destroyed. The raw pointers in first must not be
    // followed after the next SpawnGroups.
    std::vector<engine::Ref<BlockGroup>> old(first.begin(), first.end());

    field->SpawnGroups();
    for (const auto& r : old) EXPECT_FALSE(r) << "the previous tray is destroyed at once";
    for (int slot = 0; slot < 3; ++slot) {
        BlockGroup* g = Tray(slot);
        ASSERT_NE(g, nullptr) << slot;
        EXPECT_EQ(g->transform().parent(), field->touchFields[static_cast<size_t>(slot)]);
        // The position is relative to the slot's touch field, the parent checked above. The depth,
        // z, is left unchecked.
        const engine::Vector3 p = g->transform().localPosition();
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(field->_cubeGroups[static_cast<size_t>(slot)].Get(), g);
        EXPECT_EQ(static_cast<int>(g->cubes.size()), g->Data->BlockCount());
    }
}

// ---------------------------------------------------------------------------------------------------------
// The generator.

struct ClassDrawCase {
    const char* name;
    BlockHard weights;
    std::set<BlockGroupHardType> classes; // every offered piece is of one of these
    size_t seenAtLeast;                  // and this many classes show up
};

// With every weight at 0 there is no share to draw by, and the generator falls back to the whole
// catalogue. That case asks for four of the six classes, since random draws may miss some.
TEST_F(GenerationTest, DrawsFollowTheClassWeights) {
    const std::vector<ClassDrawCase> cases = {
        {"A only", {1, 0, 0, 0, 0, 0}, {BlockGroupHardType::A}, 1},
        {"F only", {0, 0, 0, 0, 0, 1}, {BlockGroupHardType::F}, 1},
        {"D and E", {0, 0, 0, 1, 1, 0}, {BlockGroupHardType::D, BlockGroupHardType::E}, 2},
        {"no weights: the whole catalogue",
         {0, 0, 0, 0, 0, 0},
         {BlockGroupHardType::A, BlockGroupHardType::B, BlockGroupHardType::C, BlockGroupHardType::D,
          BlockGroupHardType::E, BlockGroupHardType::F},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.blockHardList = c.weights;
        StartLevel();
        std::set<BlockGroupHardType> seen;
        for (int id : IdsOverTrays()) {
            ASSERT_NE(id, 0);
            EXPECT_TRUE(c.classes.count(ClassOf(id))) << "piece " << id;
            seen.insert(ClassOf(id));
        }
        EXPECT_GE(seen.size(), c.seenAtLeast);
    }
}

// The revival flag overrides the weights, which ask for class F alone. The level start must clear
// it before it draws, or the first tray would still be class A.
TEST_F(GenerationTest, AfterARevivalEveryDrawIsClassAUntilTheNextLevelStart) {
    stage.blockHardList = {0, 0, 0, 0, 0, 1};
    StartLevel();
    field->isRevival = true;
    for (int id : IdsOverTrays()) EXPECT_EQ(ClassOf(id), BlockGroupHardType::A) << id;

    StartLevel();
    EXPECT_FALSE(field->isRevival);
    for (int id : TrayIds()) EXPECT_EQ(ClassOf(id), BlockGroupHardType::F) << "first tray: " << id;
    for (int id : IdsOverTrays()) EXPECT_EQ(ClassOf(id), BlockGroupHardType::F) << id;
}

TEST_F(GenerationTest, TheFitShareDecidesWhetherDrawsLookForAFittingPiece) {
    // Only cells 0, 1 and 2 are free: of class A, the single block and the horizontal two and three fit.
    const std::set<int> fitting = {1, 2, 4};
    for (int percentA : {100, 0}) {
        SCOPED_TRACE(percentA);
        Tune(percentA, 0);
        stage.blockHardList = {1, 0, 0, 0, 0, 0};
        StartLevel();
        FillCells(AllCellsBut({0, 1, 2}));
        // At share 0 a fitting piece can still come up by chance, so that run asks for at least
        // one misfit over all trays. At share 100 every piece has to fit.
        int notFitting = 0;
        for (int t = 0; t < kTrays; ++t) {
            field->SpawnGroups();
            for (int id : TrayIds()) {
                if (percentA == 100) {
                    EXPECT_TRUE(In(fitting, id)) << id;
                }
                if (!In(fitting, id)) ++notFitting;
            }
        }
        if (percentA == 0) {
            EXPECT_GT(notFitting, 0) << "pieces are drawn without regard to fit";
        }
    }
}

// The fallback in the third slot holds at both fit shares, so it does not depend on the search for
// a fitting piece.
TEST_F(GenerationTest, WhenNothingFitsTheThirdPieceIsPieceOne) {
    // Class F (a full 3x3 and a plus) fits nowhere on the checkerboard; a single block does.
    const std::set<int> classF = IdsOfClass(BlockGroupHardType::F);
    for (int percentA : {100, 0}) {
        SCOPED_TRACE(percentA);
        Tune(percentA, 0);
        stage.blockHardList = {0, 0, 0, 0, 0, 1};
        StartLevel();
        // Of two free or filled cells that share an edge, one is filled here, so a piece with
        // neighbouring cells has no place to go.
        FillCells(Checkerboard());
        for (int t = 0; t < kTrays; ++t) {
            field->SpawnGroups();
            const std::vector<int> ids = TrayIds();
            EXPECT_TRUE(In(classF, ids[0])) << ids[0];
            EXPECT_TRUE(In(classF, ids[1])) << ids[1];
            EXPECT_EQ(ids[2], 1);
            // Searching for a fit and finding none keeps the first draw's choice.
            if (percentA == 100) {
                EXPECT_EQ(ids[0], ids[1]);
            }
        }
    }
}

struct CrowdCase {
    const char* name;
    std::vector<int> cells;
    // Whether the board counts as crowded, so that small pieces are expected.
    bool small;
};

TEST_F(GenerationTest, ACrowdedBoardGetsSmallPieces) {
    // The build's tuning: 45 blocks, or 40 blocks touching 8 of the 9 boxes, make a crowded board.
    Config().blockCount = 45;
    // This and allCubeCount work as a pair: both limits must be met, while blockCount is enough by
    // itself.
    Config().nineSquare = 8;
    Config().allCubeCount = 40;
    std::vector<int> spread = Range(0, 36); // rows 0-3: boxes 0 to 5
    // 54, 57 and 60 each open one of the three bottom boxes, and 55 lies in the same box as 54.
    // That makes 36 + 4 = 40 blocks in nine boxes.
    for (int id : {54, 57, 60, 55}) spread.push_back(id);
    std::vector<int> spreadButOne = spread;
    // Drops 55, which leaves 39 blocks still touching nine boxes, so the block count alone decides
    // this case.
    spreadButOne.pop_back();
    std::vector<int> eightBoxes = Range(0, 36);
    // 55 and 56 share the box of 54, and 57 opens one more: 40 blocks in eight boxes, exactly on
    // both limits.
    for (int id : {54, 57, 55, 56}) eightBoxes.push_back(id);
    const std::vector<CrowdCase> cases = {
        {"45 blocks", Range(0, 45), true},
        {"44 blocks in six boxes", Range(0, 44), false},
        {"40 blocks in all nine boxes", spread, true},
        {"40 blocks in eight boxes", eightBoxes, true},
        {"39 blocks in all nine boxes", spreadButOne, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A small share of 100 makes the rule certain on a crowded board, and a fit share of 0
        // keeps the search for a fitting piece out of the result.
        Tune(0, 100);
        stage.blockHardList = {0, 0, 0, 0, 0, 1};
        StartLevel();
        FillCells(c.cells);
        // Cleared after the level start, so the message looked for below can come only from trays
        // drawn on the filled board.
        engine::LogCapture::Clear();
        for (int t = 0; t < kTrays; ++t) {
            field->SpawnGroups();
            const std::vector<int> ids = TrayIds();
            for (size_t i = 0; i < ids.size(); ++i) {
                if (c.small) {
                    EXPECT_TRUE(ids[i] >= 1 && ids[i] <= 5) << ids[i];
                } else if (i < 2) {
                    // Slot 2 is left out, because the third piece may be replaced by piece one
                    // when nothing fits.
                    EXPECT_EQ(ClassOf(ids[i]), BlockGroupHardType::F) << ids[i];
                }
            }
        }
        // The log tells the rule apart from a lucky draw: the message must appear in the crowded
        // cases and be absent in the others.
        EXPECT_EQ(engine::LogCapture::Contains("触发小方块，概率点数"), c.small);
    }
}

// Fills the same 45 cells as the first crowded case, but with a small share of 0, so a crowded
// board alone must not change the class. Slot 2 is not checked, as it may fall back to piece one.
TEST_F(GenerationTest, ACrowdedBoardWithoutTheSmallShareKeepsTheClass) {
    Tune(0, 0);
    stage.blockHardList = {0, 0, 0, 0, 0, 1};
    StartLevel();
    FillCells(Range(0, 45));
    for (int t = 0; t < kTrays; ++t) {
        field->SpawnGroups();
        const std::vector<int> ids = TrayIds();
        EXPECT_EQ(ClassOf(ids[0]), BlockGroupHardType::F) << ids[0];
        EXPECT_EQ(ClassOf(ids[1]), BlockGroupHardType::F) << ids[1];
    }
}

// A block marked isPreCrush is still on the board, but its cell counts as free. In the last case
// the whole top left box opens up; piece 33, five cells in a row, is still too long for it.
TEST_F(GenerationTest, TheFitTestCountsBlocksAboutToBeDestroyedAsFree) {
    struct Case {
        const char* name;
        std::vector<int> preCrush;
        std::vector<int> fits, fitsNot;
    };
    const std::vector<Case> cases = {
        {"full board", {}, {}, {1, 2, 3}},
        {"one cell going", {40}, {1}, {2, 3}},
        {"a row pair going", {40, 41}, {1, 2}, {3, 41}},
        {"a full box going", {0, 1, 2, 9, 10, 11, 18, 19, 20}, {1, 2, 3, 41, 42}, {33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel();
        // Blocks come before marks, since MarkPreCrush needs a block in each cell it is given.
        FillCells(Range(0, 81));
        MarkPreCrush(c.preCrush);
        const BlockGroupDataService& catalogue = BlockGroupDataService::Instance();
        for (int id : c.fits) EXPECT_TRUE(field->CheckPutBlockForFakeRandom(catalogue.GetGroupData(id))) << id;
        for (int id : c.fitsNot) EXPECT_FALSE(field->CheckPutBlockForFakeRandom(catalogue.GetGroupData(id))) << id;
    }
}

TEST_F(GenerationTest, FitTestReachesTheLastRowAndColumn) {
    StartLevel();
    // The free cells are columns 4 to 8 of the bottom row and rows 0 to 4 of the last column. Each
    // long piece therefore has exactly one place, and a scan that ended a row or column early
    // would miss it.
    FillCells(AllCellsBut({76, 77, 78, 79, 80, 8, 17, 26, 35, 44}));
    const BlockGroupDataService& catalogue = BlockGroupDataService::Instance();
    EXPECT_TRUE(field->CheckPutBlockForFakeRandom(catalogue.GetGroupData(33))); // 1x5 in the bottom row
    EXPECT_TRUE(field->CheckPutBlockForFakeRandom(catalogue.GetGroupData(34))); // 5x1 in the last column
    EXPECT_FALSE(field->CheckPutBlockForFakeRandom(catalogue.GetGroupData(10)));
    // Missing catalogue data must count as not fitting and must not be dereferenced.
    EXPECT_FALSE(field->CheckPutBlockForFakeRandom(nullptr));
}

TEST_F(GenerationTest, BoxesHoldingABlockAreCounted) {
    struct Case {
        std::vector<int> cells;
        int boxes;
    };
    // A box counts once however many blocks it holds: 60 and 80 both lie in the bottom right box,
    // so 0, 30, 60, 80 touch three. Cells 2 and 3 are neighbours but lie on either side of a box
    // border, which makes two.
    const std::vector<Case> cases = {
        {{}, 0},
        {{0}, 1},
        {{0, 1, 2, 9, 20}, 1},
        {{2, 3}, 2},
        {{0, 30, 60, 80}, 3},
        {{0, 3, 6, 27, 30, 33, 54, 57, 80}, 9},
    };
    for (const auto& c : cases) {
        StartLevel();
        FillCells(c.cells);
        EXPECT_EQ(field->Get3x3SquareIsBlock(), c.boxes) << ::testing::PrintToString(c.cells);
    }
}

struct NoCrushCase {
    int count;
    bool pieceOne;
};

// The limit is inclusive: 3 is below it, 4 and 9 trigger the rule. It gives exactly one piece one
// per tray and sets the counter back to 0, while below the limit the counter stays as it was.
// Class F weights keep piece one out of ordinary draws.
TEST_F(GenerationTest, ARunWithoutEliminationGuaranteesPieceOne) {
    Config().nForNoCrush = 4;
    const std::vector<NoCrushCase> cases = {{3, false}, {4, true}, {9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        stage.blockHardList = {0, 0, 0, 0, 0, 1};
        StartLevel();
        for (int t = 0; t < kTrays; ++t) {
            // Set again for each tray, because a guaranteed piece resets it.
            field->noCrushCount = c.count;
            field->SpawnGroups();
            const std::vector<int> ids = TrayIds();
            EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), c.pieceOne ? 1 : 0);
            EXPECT_EQ(field->noCrushCount, c.pieceOne ? 0 : c.count);
        }
    }
}

// Reaches the rule through real moves: three single blocks are put without completing anything,
// which matches the limit of 3, and the last put brings the new tray. The same moves on level 11
// must not lead to piece one.
TEST_F(GenerationTest, PutsWithoutEliminationOnEarlyLevelsLeadToPieceOne) {
    Config().nForNoCrush = 3;
    struct Case {
        int level;
        bool pieceOne;
    };
    for (const Case c : {Case{5, true}, Case{11, false}}) {
        SCOPED_TRACE(c.level);
        stage.blockHardList = {0, 0, 0, 0, 0, 1};
        stage.targets = {TargetData{Target::blueBlock, 200}}; // out of reach: the level goes on
        StartLevelWithTray({1, 1, 1}, c.level);
        ASSERT_TRUE(DragTo(0, 0));
        ASSERT_TRUE(DragTo(1, 20));
        ASSERT_TRUE(DragTo(2, 40));
        const std::vector<int> ids = TrayIds();
        ASSERT_EQ(std::count(ids.begin(), ids.end(), 0), 0) << "a new tray follows the last put";
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), c.pieceOne ? 1 : 0);
        // Zero on both levels: on level 5 the guaranteed piece has reset the counter, on level 11
        // the puts have not raised it.
        EXPECT_EQ(field->noCrushCount, 0);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Colours.

struct ColorCase {
    const char* name;
    VaildColor colors;
    int level;
    bool distinct; // three new pieces, three colours
};

// Three different colours in a tray are possible only if the level has at least three. With fewer,
// the test asks just that the pieces stay within the level's colours.
TEST_F(GenerationTest, NewPiecesTakeTheLevelsColours) {
    const std::vector<ColorCase> cases = {
        {"four colours", {true, true, true, true}, 11, true},
        {"three colours", {true, false, true, true}, 11, true},
        {"three colours on level 2", {false, true, true, true}, 2, true},
        {"two colours", {false, true, false, true}, 11, false},
        {"one colour", {false, false, true, false}, 11, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.vaildColor = c.colors;
        StartLevel(c.level);
        std::set<BlockColorType> allowed;
        if (c.colors.isBlue) allowed.insert(BlockColorType::blue);
        if (c.colors.isGreen) allowed.insert(BlockColorType::green);
        if (c.colors.isOrange) allowed.insert(BlockColorType::orange);
        if (c.colors.isPink) allowed.insert(BlockColorType::pink);
        std::set<BlockColorType> seen;
        for (int t = 0; t < kTrays; ++t) {
            if (t > 0) {
                // A start at the same moment repeats its colours, so time moves on between trays
                // to let the draws differ.
                Frame();
                field->SpawnGroups();
            }
            const std::vector<BlockColorType> colors = TrayColors();
            ASSERT_EQ(colors.size(), 3u);
            for (BlockColorType col : colors) {
                EXPECT_TRUE(allowed.count(col)) << static_cast<int>(col);
                seen.insert(col);
            }
            const std::set<BlockColorType> set(colors.begin(), colors.end());
            if (c.distinct) {
                EXPECT_EQ(set.size(), 3u);
            }
        }
        EXPECT_EQ(seen, allowed) << "every colour of the level turns up";
    }
}

// The first tray's colours are a draw of their own, not a repeat of the colours the level start gave the
// top boxes, and a start at the same moment looks the same.
TEST_F(GenerationTest, TheFirstTrayIsNotColouredLikeTheTopBoxes) {
    struct Case {
        const char* name;
        VaildColor colors;
    };
    // Over 24 starts, independent draws match in order about once with four colours, four times with three.
    constexpr int kStarts = 24;
    for (const Case& c : {Case{"four colours", {true, true, true, true}}, Case{"three colours", {true, true, false, true}}}) {
        SCOPED_TRACE(c.name);
        stage.vaildColor = c.colors;
        // One block in each of the three top boxes, whose colours the level start chooses.
        for (int cell : {0, 3, 6}) SetCell(cell, BlockType::Normal);
        // The clock is set first, the frame then picks it up, and only after that does the level
        // start draw its colours. In another order the start would use the previous moment.
        auto start = [&](int second) {
            app->clock().Set(engine::DateTime::FromCivil(2026, 12, 23, 10, 0, second));
            Frame(); // which sees the moment
            StartLevel();
            std::vector<BlockColorType> boxes;
            for (int cell : {0, 3, 6}) boxes.push_back(Sq(cell).block->blockColorType);
            return std::make_pair(boxes, TrayColors());
        };
        int repeats = 0;
        for (int second = 0; second < kStarts; ++second) {
            const auto [boxes, tray] = start(second);
            ASSERT_EQ(tray.size(), 3u);
            if (boxes == tray) ++repeats;
            EXPECT_EQ(start(second), std::make_pair(boxes, tray)) << "the same moment, the same colours";
        }
        // The limit is 8, above the one or four matches expected by chance. A tray that copied the
        // boxes would match in all 24 starts.
        EXPECT_LE(repeats, kStarts / 3);
    }
}

TEST_F(GenerationTest, EveryBlockOfAPieceHasThePiecesColour) {
    // Class F pieces have several blocks each, so a mixed colour would show.
    stage.blockHardList = {0, 0, 0, 0, 0, 1};
    StartLevel();
    for (BlockGroup* g : field->OfferedGroups())
        for (const auto& b : g->cubes) EXPECT_EQ(b->blockColorType, g->FirstColor());
}

TEST_F(GenerationTest, LevelOnePiecesAreBlue) {
    StartLevel(1);
    for (int t = 0; t < kTrays; ++t) {
        if (t > 0) {
            Frame();
            field->SpawnGroups();
        }
        for (BlockColorType c : TrayColors()) EXPECT_EQ(c, BlockColorType::blue);
    }
}

// Green is forced on slot 2 although the stage excludes it, so its presence cannot come from an
// ordinary draw. For the same reason, any green after the first move would mean that it is still
// being forced.
TEST_F(GenerationTest, LevelThreeStartsWithAGreenThirdPiece) {
    stage.vaildColor = {true, false, true, true}; // green is not even a colour of the level
    for (int t = 0; t < 5; ++t) {
        StartLevel(3);
        ASSERT_NE(Tray(2), nullptr);
        EXPECT_EQ(Tray(2)->FirstColor(), BlockColorType::green);
        Frame();
    }
    // Stands for the first move without playing one.
    field->totalStep = 1;
    for (int t = 0; t < kTrays; ++t) {
        Frame();
        field->SpawnGroups();
        EXPECT_NE(Tray(2)->FirstColor(), BlockColorType::green) << "after the first move green is not forced";
    }
}

// The two pieces left have different colours, so a level with three colours leaves one choice for
// the refill and one with four leaves two. Each refill keeps the tray distinct, which holds the
// condition for the next round.
TEST_F(GenerationTest, AQuickRefillAvoidsTheColoursStillOnOffer) {
    for (const VaildColor colors : {VaildColor{true, true, true, false}, VaildColor{true, true, true, true}}) {
        stage.vaildColor = colors;
        StartLevel();
        rules->gameFieldData->flushCount = 3;
        for (int t = 0; t < kTrays; ++t) {
            const int slot = t % 3;
            BlockGroup* gone = Tray(slot);
            ASSERT_NE(gone, nullptr);
            // Destroyed at once, so TrayColors already sees two pieces and AutoSpawnGroup finds
            // the slot empty.
            engine::DestroyImmediate(&gone->gameObject());
            std::vector<BlockColorType> onOffer = TrayColors();
            ASSERT_EQ(onOffer.size(), 2u);

            Frame();
            field->AutoSpawnGroup();
            BlockGroup* refilled = Tray(slot);
            ASSERT_NE(refilled, nullptr) << "the emptied slot is refilled";
            EXPECT_EQ(field->OfferedGroups().size(), 3u);
            for (BlockColorType c : onOffer) EXPECT_NE(refilled->FirstColor(), c);
        }
    }
}

TEST_F(GenerationTest, ARefillTakesTheFirstFreeEntryOfTheTrayList) {
    StartLevel();
    BlockGroup* first = Tray(0);
    BlockGroup* third = Tray(2);
    // Slot 1 is emptied before slot 0, so the expected order below follows the slot numbers and
    // not the order of removal.
    engine::DestroyImmediate(&Tray(1)->gameObject());
    engine::DestroyImmediate(&first->gameObject());
    field->AutoSpawnGroup();
    // Slot 0 is refilled first and takes the first free entry, which was slot 0's; slot 1 the next.
    EXPECT_EQ(field->_cubeGroups[0].Get(), Tray(0));
    EXPECT_EQ(field->_cubeGroups[1].Get(), Tray(1));
    EXPECT_EQ(field->_cubeGroups[2].Get(), third);
    EXPECT_EQ(Tray(2), third);
}

// ---------------------------------------------------------------------------------------------------------
// The fixed tutorial tray.

TEST_F(GenerationTest, AFixedTrayPutsEachIdInItsSlot) {
    // The unknown 999 leaves slot 1 empty, and 4 still goes to slot 2 without moving up.
    StartLevelWithTray({2, 999, 4});
    EXPECT_EQ(TrayIds(), (std::vector<int>{2, 0, 4}));
    // The tray list holds just the pieces that were made, so after a gap its index no longer
    // equals the slot number.
    EXPECT_EQ(field->_cubeGroups.size(), 2u);

    field->OrderSpawnGroup({10, 1});
    EXPECT_EQ(TrayIds(), (std::vector<int>{10, 1, 0}));
    // One child per used slot shows that the old pieces are gone and not lying under the new ones.
    // Slot 2 got no id and must be empty too.
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_EQ(field->touchFields[static_cast<size_t>(slot)]->gameObject().childCount(), 1u) << slot;
    EXPECT_EQ(field->touchFields[2]->gameObject().childCount(), 0u);
}

TEST_F(GenerationTest, AFixedTrayIsNeverPinkAndTheSecondPieceIsBlueEarlyInTheTutorial) {
    struct Case {
        int tutorialStep;
        bool secondBlue;
    };
    for (const Case c : {Case{-1, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.tutorialStep);
        UserDataManager::Inventory().consumable.tutorialStep = c.tutorialStep;
        StartLevel();
        // Gathers the colour of slot 1 over all trays: exactly blue at steps -1 and 1, more than
        // one colour from the draws at step 2.
        std::set<BlockColorType> seconds;
        for (int t = 0; t < kTrays; ++t) {
            field->OrderSpawnGroup({2, 3, 4});
            const std::vector<BlockColorType> colors = TrayColors();
            ASSERT_EQ(colors.size(), 3u);
            for (BlockColorType col : colors) EXPECT_NE(col, BlockColorType::pink);
            seconds.insert(colors[1]);
        }
        if (c.secondBlue) {
            EXPECT_EQ(seconds, std::set<BlockColorType>{BlockColorType::blue});
        } else {
            EXPECT_GT(seconds.size(), 1u);
        }
    }
}

} // namespace
