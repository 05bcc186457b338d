// Elimination of full lines: what one put plans at once (the record handed to the rules) and how the
// timed sweeps then destroy the board, frame by frame at the fixed step.
#include "fixtures/BoardFixture.h"

#include "board/BlockCrush.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/Collection.h"
#include "elements/Obstacle.h"
#include "play/GameFieldDataManager.h"
#include "play/GameProcess.h"
#include "play/GameUIManager.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Ids run row by row, nine to a row, so cell (r, c) is r * 9 + c. The ascending order matters
// where the list is compared with an effect area element by element.
std::vector<int> RowCells(int r) {
    std::vector<int> ids;
    for (int c = 0; c < 9; ++c) ids.push_back(r * 9 + c);
    return ids;
}

std::vector<int> ColCells(int c) {
    std::vector<int> ids;
    for (int r = 0; r < 9; ++r) ids.push_back(r * 9 + c);
    return ids;
}

// Boxes are numbered like cells, three to a row. Box 5 gives rows 3 to 5 and columns 6 to 8, so
// its first cell is 33.
std::vector<int> BoxCells(int b) {
    std::vector<int> ids;
    for (int r = 3 * (b / 3); r < 3 * (b / 3) + 3; ++r)
        for (int c = 3 * (b % 3); c < 3 * (b % 3) + 3; ++c) ids.push_back(r * 9 + c);
    return ids;
}

// Works on its own copy of the list, so the caller's stays whole. Ids in `drop` that are not in
// the list are ignored.
std::vector<int> Without(std::vector<int> ids, const std::vector<int>& drop) {
    std::erase_if(ids, [&](int id) { return std::find(drop.begin(), drop.end(), id) != drop.end(); });
    return ids;
}

// Keeps the first occurrence of each id. Tests use the size of the result as the number of
// distinct cells: a row and a column that cross give 9 + 9 - 1 = 17.
std::vector<int> Union(const std::vector<std::vector<int>>& parts) {
    std::vector<int> ids;
    for (const auto& p : parts)
        for (int id : p)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

} // namespace

// Runs the elimination step directly, without a drag, so that a test can lay out a board and look
// at the plan before a frame has passed.
class EliminationTest : public BoardFixture {
protected:
    // The put's elimination, as the put runs it, on a fresh record.
    const BlockCrush& Crush(BlockGroup* piece = nullptr) {
        // Counts would add up over several calls if the record were not replaced first. The result
        // refers to the field's own record, so the next call overwrites what an earlier reference
        // shows.
        field->_blockCrushes = BlockCrush{};
        field->GoCrush(piece);
        return field->GetBlockCrush();
    }
    // Fills the cells that are still empty.
    void FillEmpty(const std::vector<int>& ids, BlockColorType color = BlockColorType::blue) {
        // Leaves occupied cells alone, so a test can place its special or coloured blocks first
        // and fill the rest of the line around them.
        for (int id : ids)
            if (!Sq(id).block) PlaceBlock(id, BlockType::Normal, color);
    }
    // Changes the stage data and not the live board, so it has an effect only before the level is
    // started.
    void SetIce(int id, ObstacleType type) { stage.data.at(static_cast<size_t>(id)).obstacle.type = type; }
    bool HasBlock(int id) { return static_cast<bool>(Sq(id).block); }
    engine::AudioService& audio() { return app->GetService<engine::AudioService>(); }
};

// One cell at (4, 4) under ice, in a full row and optionally also in a full column.
struct IceCase {
    // The counts are what the record holds right after the put; the last two fields describe the
    // cell once the sweeps are over.
    const char* name;
    ObstacleType ice;
    bool withColumn;
    int iceCounted;
    int blockCounted;
    ObstacleType iceAfter; // None: the ice is gone
    bool blockStays;
};

class EliminationIceTest : public EliminationTest, public ::testing::WithParamInterface<IceCase> {};

// One hit comes from each completed line through cell 40. Double ice with the row alone is
// weakened and not counted. Single ice with row and column loses the ice to one hit and the block
// to the other. Double ice with both lines uses up both hits, so the block stays.
TEST_P(EliminationIceTest, IceAbsorbsHitsUpToItsStrength) {
    const IceCase& c = GetParam();
    SetIce(40, c.ice);
    StartLevel();
    // Pink on a board of blue blocks, so the pink count tells whether this one block was planned
    // for destruction.
    PlaceBlock(40, BlockType::Normal, BlockColorType::pink);
    FillEmpty(RowCells(4));
    if (c.withColumn) FillEmpty(ColCells(4));

    const BlockCrush& rec = Crush();
    EXPECT_EQ(rec.row, 1);
    EXPECT_EQ(rec.col, c.withColumn ? 1 : 0);
    EXPECT_EQ(rec[Target::Ice], c.iceCounted);
    EXPECT_EQ(rec[Target::pinkBlock], c.blockCounted);
    EXPECT_EQ(rec.extraCubeCount, 0);

    // One second at the fixed step, long enough for the sweeps to finish before the board is
    // compared with the plan.
    Frames(60);
    if (c.iceAfter == ObstacleType::None) {
        EXPECT_FALSE(Sq(40).obstacle);
    } else {
        ASSERT_TRUE(Sq(40).obstacle);
        EXPECT_EQ(Sq(40).obstacle->blockType, c.iceAfter);
    }
    EXPECT_EQ(HasBlock(40), c.blockStays);
    EXPECT_FALSE(HasBlock(36)) << "the rest of the row goes";
}

INSTANTIATE_TEST_SUITE_P(Board, EliminationIceTest,
                         ::testing::Values(IceCase{"Ice2RowOnly", ObstacleType::Ice2, false, 0, 0, ObstacleType::Ice1, true},
                                           IceCase{"Ice1RowOnly", ObstacleType::Ice1, false, 1, 0, ObstacleType::None, true},
                                           IceCase{"Ice1RowAndColumn", ObstacleType::Ice1, true, 1, 1, ObstacleType::None, false},
                                           IceCase{"Ice2RowAndColumn", ObstacleType::Ice2, true, 1, 0, ObstacleType::None, true}),
                         CaseName{});

// A wooden board at cell 1 (clods under it) in row 0, next to cell 0 of the full column 0 and, with
// `twoNeighbours`, to cell 2 of the full column 2.
struct BoardCase {
    // `boardCounted` and `clodsCounted` stay 0 as long as a layer of the board is left, because a
    // unit is counted when it is gone and the clods are covered until then.
    const char* name;
    BlockType board;
    bool twoNeighbours;
    int boardCounted;
    int clodsCounted;
    BlockType after; // None: the board is gone
};

class EliminationBoardTest : public EliminationTest, public ::testing::WithParamInterface<BoardCase> {};

// The board is hit from the side: column 0 destroys cell 0, and column 2, when full, destroys cell
// 2. One destroyed neighbour is one hit, so a double board needs both of them to go.
TEST_P(EliminationBoardTest, BoardBreaksOnceFromItsDestroyedNeighbour) {
    const BoardCase& c = GetParam();
    SetCell(1, c.board);
    stage.data[1].bottom.type = BottomType::Clods;
    StartLevel();
    FillEmpty(RowCells(0));
    FillEmpty(ColCells(0));
    if (c.twoNeighbours) FillEmpty(ColCells(2));

    const BlockCrush& rec = Crush();
    EXPECT_EQ(rec.row, 0) << "a bare board never completes its row";
    EXPECT_EQ(rec.col, c.twoNeighbours ? 2 : 1);
    EXPECT_EQ(rec[Target::Board], c.boardCounted);
    EXPECT_EQ(rec[Target::Clods], c.clodsCounted);
    EXPECT_EQ(rec.extraCubeCount, 0);

    Frames(60);
    if (c.after == BlockType::None) {
        EXPECT_FALSE(HasBlock(1));
        EXPECT_FALSE(Sq(1).bottom) << "the clods break with the board's last layer";
    } else {
        ASSERT_TRUE(HasBlock(1));
        EXPECT_EQ(Sq(1).block->blockType, c.after);
        EXPECT_TRUE(Sq(1).bottom);
    }
    // Starts at 3 because cell 2 is destroyed with column 2 in one of the cases. The other cells
    // stay, since the row does not count as complete.
    for (int id = 3; id < 9; ++id) EXPECT_TRUE(HasBlock(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(Board, EliminationBoardTest,
                         ::testing::Values(BoardCase{"Solid", BlockType::Solid, false, 1, 1, BlockType::None},
                                           BoardCase{"Solid2", BlockType::Solid2, false, 0, 0, BlockType::Solid},
                                           BoardCase{"Solid2TwoNeighbours", BlockType::Solid2, true, 1, 1,
                                                     BlockType::None}),
                         CaseName{});

// The contrast to the bare board: with ice on top the cell does complete its row. The ice takes
// the row's hit, and cells 3 and 5, destroyed on either side, break the single board below it
// within the same put.
TEST_F(EliminationTest, BoardUnderIceCompletesItsLine) {
    SetCell(4, BlockType::Solid);
    SetIce(4, ObstacleType::Ice1);
    StartLevel();
    FillEmpty(RowCells(0));

    const BlockCrush& rec = Crush();
    EXPECT_EQ(rec.row, 1);
    EXPECT_EQ(rec[Target::Ice], 1);
    EXPECT_EQ(rec[Target::Board], 1) << "the row breaks the ice, its destroyed neighbours the board";
    Frames(60);
    EXPECT_FALSE(Sq(4).obstacle);
    EXPECT_FALSE(HasBlock(4));
}

// `sharedHits` is the number of completed lines that pass through `sharedCell`; `cells` must
// contain no cell outside those lines unless no line is complete.
struct LinesCase {
    const char* name;
    std::vector<int> cells;
    int row, col, box;
    const char* sound; // empty: none
    int sharedCell;
    int sharedHits;
};

class EliminationLinesTest : public EliminationTest, public ::testing::WithParamInterface<LinesCase> {};

// Separates two numbers that are easily confused: a cell on two lines is hit twice but its block
// counts once. Two rows and box 0 cover 18 + 3 = 21 cells, while cell 0 gets two hits, from its
// row and its box.
TEST_P(EliminationLinesTest, LinesCountSoundAndHitSharedCellsOncePerLine) {
    const LinesCase& c = GetParam();
    StartLevel();
    FillCells(c.cells);
    (void)audio().TakePlayed();

    const BlockCrush& rec = Crush();
    EXPECT_EQ(rec.row, c.row);
    EXPECT_EQ(rec.col, c.col);
    EXPECT_EQ(rec.bomb3x3, c.box);
    EXPECT_EQ(rec.isCrush, rec.Lines() > 0);
    EXPECT_EQ(Sq(c.sharedCell).preCrushCount, c.sharedHits);
    // Holds because the cells given are exactly the cells of the completed lines, all blue and
    // without duplicates.
    const int destroyed = rec.Lines() > 0 ? static_cast<int>(c.cells.size()) : 0;
    EXPECT_EQ(rec[Target::blueBlock], destroyed) << "each cell counts once";

    // Other sounds may play as well, so the list is reduced to the three line sounds. Exactly one
    // of them is expected, chosen by the number of lines.
    std::vector<std::string> lineSounds;
    for (const std::string& s : audio().TakePlayed())
        if (s == "game_eliminate1" || s == "game_eliminate2" || s == "game_eliminate3") lineSounds.push_back(s);
    if (std::string(c.sound).empty()) EXPECT_TRUE(lineSounds.empty());
    else EXPECT_EQ(lineSounds, std::vector<std::string>{c.sound});

    // The next put starts from clean counters.
    Frames(60);
    // The board is empty by now, so this second run finds no lines. The per-cell hit counts must
    // be back at 0, or the next elimination would start with old hits.
    EXPECT_FALSE(Crush().isCrush);
    EXPECT_EQ(Sq(c.sharedCell).preCrushCount, 0);
    EXPECT_EQ(Sq(c.sharedCell).preNormalCrushCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Board, EliminationLinesTest,
    ::testing::Values(LinesCase{"NoneFull", Without(RowCells(0), {8}), 0, 0, 0, "", 0, 0},
                      LinesCase{"OneRow", RowCells(0), 1, 0, 0, "game_eliminate1", 0, 1},
                      LinesCase{"RowAndColumn", Union({RowCells(0), ColCells(8)}), 1, 1, 0, "game_eliminate2", 8, 2},
                      LinesCase{"TwoRowsAndBox", Union({RowCells(0), RowCells(1), BoxCells(0)}), 2, 0, 1,
                                "game_eliminate3", 0, 2}),
    CaseName{});

// The plan is checked in full before the first frame, and the sweeps are then followed cell by
// cell, so counting and timing are tested apart from each other.
TEST_F(EliminationTest, SpecialChainIsCountedAtOnceAndSweepsOutward) {
    // Column 0 is full with a CrushRow at (4, 0); in its row lie two normal blocks and a Crush3x3 at
    // (4, 6), which reaches one block above and one below.
    StartLevel();
    PlaceBlock(36, BlockType::CrushRow);
    FillEmpty(ColCells(0));
    FillCells({38, 39});
    PlaceBlock(42, BlockType::Crush3x3);
    FillCells({33, 51});
    PlaceBlock(53, BlockType::Normal, BlockColorType::green); // outside every area

    const BlockCrush& rec = Crush();
    EXPECT_EQ(rec.col, 1);
    EXPECT_EQ(rec.row, 0);
    // Column 0 has nine blocks, one of them the row block, which has no colour. The four others
    // are 38 and 39 in the row area and 33 and 51 in the 3x3 area; the same four make up the extra
    // count.
    EXPECT_EQ(rec[Target::blueBlock], 8 + 4) << "the column's normal blocks and the four in the areas";
    EXPECT_EQ(rec[Target::greenBlock], 0);
    EXPECT_EQ(rec.extraCubeCount, 4);
    ASSERT_EQ(field->_recursionList.size(), 2u) << "the row area, then the 3x3 it reaches";

    // Column sweeps run bottom-up, 3 frames (0.045 s) a cell: (4, 0) is reached after 4 cells. The row
    // sweep starts one frame later and steps outward 3 frames a step; the 3x3 hits one frame + 9 frames
    // (0.15 s) after the row sweep reaches it.
    const std::map<int, int> expected = {{72, 0},  {63, 3},  {0, 24},  {36, 12}, {38, 19},
                                         {39, 22}, {42, 31}, {33, 41}, {51, 41}};
    // Records the first frame at which a cell is found empty. Cell 38 shows how the times add up:
    // 12 for the column to reach the row block, 1 to start the row, 2 x 3 for two steps outward,
    // 19 in all. Cell 42 follows at 13 + 6 x 3 = 31, and its area at 31 + 1 + 9 = 41.
    std::map<int, int> gone;
    for (int frame = 0; frame <= 60; ++frame) {
        // Frame 0 is looked at without a step, since the column's first cell is destroyed by the
        // put itself.
        if (frame > 0) Frame();
        for (const auto& [id, at] : expected)
            if (!gone.count(id) && !HasBlock(id)) gone[id] = frame;
    }
    EXPECT_EQ(gone, expected);
    EXPECT_TRUE(HasBlock(53));
}

// The area of cell 0 is cut to 0, 1, 9 and 10. Cell 1 already goes with the row, so just the two
// cells below the row count as extra. Cell 18, two rows down, must stay.
TEST_F(EliminationTest, Crush3x3InCornerReachesFourCells) {
    StartLevel();
    PlaceBlock(0, BlockType::Crush3x3);
    FillEmpty(RowCells(0));
    PlaceBlock(9, BlockType::Normal, BlockColorType::pink);
    PlaceBlock(10, BlockType::Normal, BlockColorType::green);
    PlaceBlock(18, BlockType::Normal, BlockColorType::orange);

    const BlockCrush& rec = Crush();
    EXPECT_EQ(rec.row, 1);
    EXPECT_EQ(rec[Target::blueBlock], 8);
    EXPECT_EQ(rec[Target::pinkBlock], 1);
    EXPECT_EQ(rec[Target::greenBlock], 1);
    EXPECT_EQ(rec[Target::orangeBlock], 0);
    EXPECT_EQ(rec.extraCubeCount, 2) << "destroyed by the area alone";

    Frames(60);
    EXPECT_FALSE(HasBlock(9));
    EXPECT_FALSE(HasBlock(10));
    EXPECT_TRUE(HasBlock(18));
}

// The area of B contains A, which has already gone off. If A were set off a second time, the ice
// at 48 would get two hits and break. The three hit counts below therefore tell which area reached
// which cell, and how often.
TEST_F(EliminationTest, SpecialsReachingEachOtherExplodeOnceEach) {
    // Crush3x3 A at (4, 4) in a full row, Crush3x3 B right above it. Bare Ice2 in B's area only (22), in
    // A's area only (48) and in both (30).
    for (int id : {22, 30, 48}) SetIce(id, ObstacleType::Ice2);
    StartLevel();
    PlaceBlock(40, BlockType::Crush3x3);
    PlaceBlock(31, BlockType::Crush3x3);
    FillEmpty(RowCells(4));

    const BlockCrush& rec = Crush();
    EXPECT_EQ(rec[Target::Ice], 1) << "only the ice in both areas takes two hits";
    EXPECT_EQ(Sq(22).preCrushCount, 1);
    EXPECT_EQ(Sq(48).preCrushCount, 1);
    EXPECT_EQ(Sq(30).preCrushCount, 2);

    Frames(60);
    EXPECT_FALSE(HasBlock(31));
    EXPECT_FALSE(Sq(30).obstacle);
    ASSERT_TRUE(Sq(22).obstacle);
    ASSERT_TRUE(Sq(48).obstacle);
    EXPECT_EQ(Sq(22).obstacle->blockType, ObstacleType::Ice1);
    EXPECT_EQ(Sq(48).obstacle->blockType, ObstacleType::Ice1);
}

// Counting and sweeping have to agree: the plan counts the block at 49, so the column blast must
// really happen, although the special block was still under ice when the first hit arrived.
TEST_F(EliminationTest, SpecialUnderIceBrokenByLinesStillBlastsItsArea) {
    // Row 0 and box 1 pass through a CrushCol under Ice1: the ice takes one hit, the block the other. Its
    // column's pink block at (5, 4) is counted, so it must also go.
    SetIce(4, ObstacleType::Ice1);
    StartLevel();
    PlaceBlock(4, BlockType::CrushCol);
    FillEmpty(Union({RowCells(0), BoxCells(1)}));
    PlaceBlock(49, BlockType::Normal, BlockColorType::pink);

    const BlockCrush& rec = Crush();
    EXPECT_EQ(rec.row, 1);
    EXPECT_EQ(rec.bomb3x3, 1);
    EXPECT_EQ(rec[Target::Ice], 1);
    EXPECT_EQ(rec[Target::pinkBlock], 1);
    // Cell 49 alone is outside row 0 and box 1. Cells 13 and 22 are in the column too, but the box
    // already takes them.
    EXPECT_EQ(rec.extraCubeCount, 1);
    Frames(60);
    EXPECT_FALSE(Sq(4).obstacle);
    EXPECT_FALSE(HasBlock(4));
    EXPECT_FALSE(HasBlock(49));
}

// `before` is written into the field's counter ahead of the elimination and `after` is read once
// it has run.
struct CounterCase {
    const char* name;
    int level;
    bool eliminates;
    int before, after;
};

class EliminationCounterTest : public EliminationTest, public ::testing::WithParamInterface<CounterCase> {};

// On level 5 a miss adds one (5 to 6) and a hit resets to 0; on level 11 the counter keeps its
// value either way. Where between these two levels the rule changes is not pinned by the cases.
TEST_P(EliminationCounterTest, GenerationCounterMovesOnlyOnFirstLevels) {
    const CounterCase& c = GetParam();
    StartLevelWithTray({1, 1, 1}, c.level);
    FillCells(c.eliminates ? RowCells(0) : Without(RowCells(0), {8}));
    field->noCrushCount = c.before;
    // Passes a real piece from the tray, unlike the other calls of this helper, which leave it
    // null.
    Crush(Tray(0));
    EXPECT_EQ(field->noCrushCount, c.after);
}

INSTANTIATE_TEST_SUITE_P(Board, EliminationCounterTest,
                         ::testing::Values(CounterCase{"Level5Miss", 5, false, 5, 6},
                                           CounterCase{"Level5Hit", 5, true, 5, 0},
                                           CounterCase{"Level11Miss", 11, false, 5, 5},
                                           CounterCase{"Level11Hit", 11, true, 5, 5}),
                         CaseName{});

// Row 0 is eliminated by a put on cell 0; the next piece lands 10 frames (about 0.17 s) later, when the
// row's sweep has reached cell 3, on `secondCell` with the cells `secondLine` filled first.
struct FastPutCase {
    const char* name;
    std::vector<int> secondLine;
    int secondCell;
    int row, col;
    int blocksCounted; // by the second put
};

// Normal blocks of every colour in `counts` (one entry per target).
template <class Counts>
int ColourBlocks(const Counts& counts) {
    // Works with any container indexed by target number, so the same sum serves the record of one
    // put and the running totals of the attempt.
    int n = 0;
    for (Target t : {Target::blueBlock, Target::greenBlock, Target::orangeBlock, Target::pinkBlock})
        n += counts[static_cast<size_t>(t)];
    return n;
}

class EliminationFastPutTest : public EliminationTest, public ::testing::WithParamInterface<FastPutCase> {};

// The second put has to plan on a board where blocks counted by the first are still standing. They
// complete lines for it, but they are neither counted again nor left behind when the sweeps end.
TEST_P(EliminationFastPutTest, APutDuringTheSweepsLeavesTheEarlierPutsBlocksToItAndCountsThemOnce) {
    const FastPutCase& c = GetParam();
    // A target out of reach keeps the attempt going.
    stage.targets = {TargetData{Target::pinkBlock, 200}};
    StartLevelWithTray({1, 1, 1});
    FillCells(Without(RowCells(0), {0}));
    FillCells(c.secondLine);

    ASSERT_TRUE(DragTo(0, 0));
    // Copied on purpose: the second put replaces the field's record, and a reference would then
    // show the wrong put.
    const BlockCrush first = field->GetBlockCrush();
    EXPECT_EQ(first.row, 1);
    EXPECT_EQ(ColourBlocks(first.blockCrushData), 9);
    Frames(10);
    ASSERT_TRUE(HasBlock(8)) << "the first sweep is still under way";

    ASSERT_TRUE(DragTo(1, c.secondCell));
    const BlockCrush& second = field->GetBlockCrush();
    EXPECT_EQ(second.row, c.row);
    EXPECT_EQ(second.col, c.col);
    // For the column through the row, eight of its nine cells are new. Cell 8 was counted by the
    // first put, so the expected number is 8 and not 9.
    EXPECT_EQ(ColourBlocks(second.blockCrushData), c.blocksCounted) << "a block the first put counted is not counted again";

    Frames(60);
    for (int id = 0; id < 81; ++id) {
        // In the case without a second line the piece on `secondCell` belongs to no line and may
        // stay; in the other cases the whole board must end up empty.
        if (id != c.secondCell || c.row + c.col > 0) {
            EXPECT_FALSE(HasBlock(id)) << "cell " << id << " was counted";
        }
    }
    // The totals of the attempt must match the two records: 9 + 0, 9 + 9 or 9 + 8 blocks.
    EXPECT_EQ(ColourBlocks(rules->gameFieldData->curtargetList), 9 + c.blocksCounted);
}

INSTANTIATE_TEST_SUITE_P(
    Board, EliminationFastPutTest,
    ::testing::Values(FastPutCase{"NoLine", {}, 40, 0, 0, 0},
                      FastPutCase{"AnotherRow", Without(RowCells(8), {72}), 72, 1, 0, 9},
                      // Column 8 is full through cell 8, which the row's sweep has yet to reach.
                      FastPutCase{"ColumnThroughTheRow", Without(ColCells(8), {0 * 9 + 8, 80}), 80, 0, 1, 8}),
    CaseName{});

TEST_F(EliminationTest, HudRefreshesAfterATenthAndFitIsReportedAfterHalfASecond) {
    // Created so that the refresh can be seen: its change counter goes up when the HUD is told
    // about new values.
    auto* ui = engine::GameObject::Create("GameUIManager")->AddComponent<GameUIManager>();
    // An uncollected gem keeps the attempt from being won.
    stage.targets = {TargetData{Target::pinkBlock, 200}};
    stage.data[80].collection.type = CollectionType::Gem;
    StartLevel();
    field->_cubeGroups.clear(); // nothing on offer: the report must end the attempt
    FillCells(RowCells(0));
    Crush();

    // 5 + 1 frames make 0.1 s, and 23 + 1 more make 30 frames, or 0.5 s. Stopping one frame before
    // each point shows that nothing happens early.
    Frames(5);
    const int before = ui->onValueChangeCount;
    Frame();
    EXPECT_EQ(ui->onValueChangeCount, before + 1) << "0.1 s after the put";

    Frames(23);
    EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Gameing);
    Frame();
    EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Fail) << "0.5 s after the put";
}

// `CheckSquareBlock` names the top unit through `temp` and adds what can be destroyed to the list.
// A bare board is named but listed only with `force`. For ice over a board with `force`, the ice
// is named and the board is what gets listed.
TEST_F(EliminationTest, CheckSquareBlockTakesTheTopUnit) {
    SetIce(2, ObstacleType::Ice1);
    SetCell(3, BlockType::Solid);
    SetCell(4, BlockType::Solid2);
    SetIce(4, ObstacleType::Ice2);
    stage.data[1].bottom.type = BottomType::Clods;
    stage.data[1].collection.type = CollectionType::Gem;
    StartLevel();
    PlaceBlock(1);
    PlaceBlock(2);

    struct Case {
        int id;
        bool force;
        ICrush* temp;
        std::vector<ICrush*> list;
    };
    const std::vector<Case> cases = {
        {0, true, nullptr, {}},
        {1, false, Sq(1).block.Get(), {Sq(1).block.Get()}},
        {2, false, Sq(2).obstacle.Get(), {Sq(2).obstacle.Get()}},
        {3, false, Sq(3).block.Get(), {}},
        {3, true, Sq(3).block.Get(), {Sq(3).block.Get()}},
        {4, true, Sq(4).obstacle.Get(), {Sq(4).block.Get()}},
    };
    for (const Case& c : cases) {
        ICrush* temp = nullptr;
        std::vector<engine::Ref<ICrush>> list;
        field->CheckSquareBlock(temp, c.id, list, c.force);
        // Unwraps the references to plain pointers so that the list can be compared with the
        // expected one.
        std::vector<ICrush*> got;
        for (const auto& u : list) got.push_back(u.Get());
        EXPECT_EQ(temp, c.temp) << c.id << " force " << c.force;
        EXPECT_EQ(got, c.list) << c.id << " force " << c.force;
    }

    std::vector<engine::Ref<ICrush>> under;
    // With a block as the top unit, what lies beneath is collected with the bottom first and the
    // collection second. With ice on top nothing is reached, so the list stays empty.
    field->CheckSquareCollection(Sq(1).block.Get(), 1, under);
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0].Get(), Sq(1).bottom.Get());
    EXPECT_EQ(under[1].Get(), Sq(1).collection.Get());
    under.clear();
    field->CheckSquareCollection(Sq(2).obstacle.Get(), 2, under);
    EXPECT_TRUE(under.empty()) << "ice is no block";
}

// Two layers of ice, two of board and two of clods go in a single call, along with the gem. Layer
// strength, which matters for ordinary hits, plays no part in this clear.
TEST_F(EliminationTest, WinClearTakesEveryLayerAtOnce) {
    stage.data[10].bottom.type = BottomType::Clods2;
    stage.data[10].collection.type = CollectionType::Gem;
    SetCell(10, BlockType::Solid2);
    SetIce(10, ObstacleType::Ice2);
    StartLevel();
    // These references are kept to watch the objects after the cell has let go of them: they turn
    // false once the objects are destroyed, which is checked two frames later.
    const engine::Ref<Obstacle> ice = Sq(10).obstacle;
    const engine::Ref<Block> board = Sq(10).block;
    (void)audio().TakePlayed();

    Sq(11).CrushThisSquare();
    EXPECT_TRUE(audio().TakePlayed().empty()) << "an empty cell is silent";

    Sq(10).CrushThisSquare();
    EXPECT_FALSE(Sq(10).obstacle);
    EXPECT_FALSE(Sq(10).block);
    EXPECT_FALSE(Sq(10).collection);
    EXPECT_FALSE(Sq(10).bottom);
    const std::vector<std::string> played = audio().TakePlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "game_eliminateSingle"), played.end());
    Frames(2);
    EXPECT_FALSE(ice) << "a layer left with strength does not linger on the cleared cell";
    EXPECT_FALSE(board);
}

// Needs no fixture because the area is computed from the cell id and block type alone. Cells
// beyond the edge are dropped, not wrapped: cell 4 loses the row above and keeps 6 of 9. The order
// is ascending, as the vectors are compared element by element, and blocks without an effect give
// an empty area.
TEST(EliminationAreaTest, AreasStayOnTheBoard) {
    struct Case {
        int id;
        BlockType type;
        std::vector<int> area;
    };
    const std::vector<Case> cases = {
        {0, BlockType::Crush3x3, {0, 1, 9, 10}},
        {4, BlockType::Crush3x3, {3, 4, 5, 12, 13, 14}},
        {80, BlockType::Crush3x3, {70, 71, 79, 80}},
        {40, BlockType::Crush3x3, {30, 31, 32, 39, 40, 41, 48, 49, 50}},
        {20, BlockType::CrushRow, RowCells(2)},
        {20, BlockType::CrushCol, ColCells(2)},
        {20, BlockType::Normal, {}},
        {20, BlockType::Solid, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(GameField::EffectArea(c.id, c.type), c.area) << c.id;
}
