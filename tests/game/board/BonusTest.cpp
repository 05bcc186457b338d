// The bonuses that go with eliminations: the full-board clear after a put of four lines or more, and the
// special blocks given to the pieces on offer after three lines or a third eliminating put in a row.
#include "fixtures/BoardFixture.h"

#include "board/BlockCrush.h"
#include "board/BlockGroup.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "board/WaterWave.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/Collection.h"
#include "elements/Obstacle.h"
#include "play/GameFieldData.h"
#include "play/GameFieldDataManager.h"
#include "play/GamePlayingUIManager.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Turns the `name` field of a parameter struct into the suffix of the generated test name.
// GoogleTest needs these names to be non-empty, unique within a suite and free of spaces and
// punctuation, so new table rows must follow that too.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The 1x2 piece dropped on cells 0 and 1 completes row 0, columns 0 and 1 and box 0: four lines. One hole
// in every other row, column and box keeps the rest of the board from completing anything.
const std::vector<int> kFourLinePut = {0, 1};
// One hole per row 1 to 8 and per box 1 to 8. For example 42 is row 4, column 6, box 5, and 61 is
// row 6, column 7, box 8. Columns 2 to 8 are covered as well, column 2 twice (29 and 74). Moving a
// hole can complete an extra line and change the four-line count the tests build on.
const std::vector<int> kHoles = {14, 26, 29, 42, 49, 61, 66, 74};

} // namespace

class BonusTest : public BoardFixture {
protected:
    // The base set-up runs first, because the target list is then written over the stage it
    // leaves. A test that wants a clean start in a loop can call this again, as the restart test
    // does.
    void SetUp() override {
        BoardFixture::SetUp();
        // Out of reach, so that the level goes on from put to put.
        stage.targets = {TargetData{Target::pinkBlock, 200}};
    }

    // Writes all three flags at once, so a case in a loop cannot inherit a bonus from the case
    // before it. `fullFire` switches the board clear, `effectCrush` the three-line bonus and
    // `threeSeries` the bonus for a third eliminating put in a row.
    void SetBonuses(bool fullFire, bool effectCrush, bool threeSeries) {
        UConsumableInventory& c = UserDataManager::Inventory().consumable;
        c.isFullFire = fullFire;
        c.isEffectCrush = effectCrush;
        c.isThreeSeriesCrushBonus = threeSeries;
    }
    // A live reference to the running attempt's data: reads follow the game, and writing through
    // it changes the game, as when a test sets the series count to 2 by hand.
    GameFieldData& Counters() { return *rules->gameFieldData; }

    // Every empty cell except `keepEmpty` gets a normal block.
    void FillAllBut(const std::vector<int>& keepEmpty) {
        // Cells that already hold a block are skipped, so whatever the stage data put on the board
        // survives the fill. That makes the order matter: start the level first, then fill.
        for (int id = 0; id < 81; ++id)
            if (!Sq(id).block && !Contains(keepEmpty, id)) PlaceBlock(id);
    }
    // Ten cells in all, eight holes and the two the piece will land on, so a fill that spares them
    // leaves 71 cells with a block before the put.
    std::vector<int> HolesAndPut() const {
        std::vector<int> ids = kHoles;
        ids.insert(ids.end(), kFourLinePut.begin(), kFourLinePut.end());
        return ids;
    }

    // The blocks of the pieces on offer, by type.
    int OfferedOfType(BlockType type) {
        // Null entries in a piece's cube list are skipped. The piece just put no longer counts,
        // which is why two 3x3 pieces give totals out of 18 after a put.
        int n = 0;
        for (BlockGroup* g : field->OfferedGroups())
            for (const auto& b : g->cubes)
                if (b && b->blockType == type) ++n;
        return n;
    }
    int OfferedSpecials() {
        return OfferedOfType(BlockType::CrushRow) + OfferedOfType(BlockType::CrushCol) +
               OfferedOfType(BlockType::Crush3x3);
    }
};

// --- The full-board clear ---------------------------------------------------------------------------------

struct ClearedCell {
    // The expected top state of one cell after the clear. The three enums describe layers that may
    // be there together, such as a block still under weakened ice.
    int id;
    BlockType block; // None: gone
    ObstacleType ice; // None: gone or never there
    BottomType bottom; // None: gone or never there
};

// Sets up one cell per combination of layers, lets the put's sweeps finish, counts what is left,
// and then compares the clear's record and the final board with that count. A cell hit once loses
// one unit of its top layer. Cells in the row block's area take a second hit.
TEST_F(BonusTest, FourLinesClearTheWholeBoardWithOneHitPerTopUnit) {
    auto cell = [&](int id) -> SquareData& { return stage.data.at(static_cast<size_t>(id)); };
    cell(40).block.type = BlockType::Normal;
    cell(40).collection.type = CollectionType::Gem;
    cell(80).block.type = BlockType::Normal;
    cell(80).obstacle.type = ObstacleType::Ice2;
    cell(76).block.type = BlockType::Normal;
    cell(76).obstacle.type = ObstacleType::Ice1;
    cell(44).block.type = BlockType::Solid2;
    cell(44).bottom.type = BottomType::Clods;
    cell(62).block.type = BlockType::Solid;
    cell(62).bottom.type = BottomType::Clods;
    cell(24).block.type = BlockType::Solid;
    cell(24).obstacle.type = ObstacleType::Ice1;
    // The row block's area reaches a double board the rings reach first and double ice they reach later.
    cell(33).block.type = BlockType::CrushRow;
    // Cell 30 is in ring 1 and the row block at 33 in ring 2, so the ring first turns the double
    // board into a single one and the row then breaks it. Cell 34 is in ring 3: the row weakens
    // its ice and the ring removes it.
    cell(30).block.type = BlockType::Solid2;
    cell(34).block.type = BlockType::Normal;
    cell(34).obstacle.type = ObstacleType::Ice2;
    cell(58).block.type = BlockType::Normal;
    cell(58).bottom.type = BottomType::Clods;
    cell(59).block.type = BlockType::Normal;
    cell(59).bottom.type = BottomType::Clods2;
    StartLevelWithTray({2, 1, 1});
    SetBonuses(true, false, false);
    FillAllBut(HolesAndPut());

    ASSERT_TRUE(DragTo(0, 0));
    ASSERT_EQ(field->GetBlockCrush().Lines(), 4);
    EXPECT_EQ(Counters().seriesCrushCount, 1);

    // The put's own sweeps are over long before the clear decides.
    Frames(60);
    // Counted after the sweeps, so the cells of the four lines are not included. Iced cells are
    // left out because their ice takes the hit for the block, which is then neither counted nor
    // scored.
    int bareBlocks = 0, bareNormals = 0;
    for (int id = 0; id < 81; ++id) {
        if (!Sq(id).block || Sq(id).obstacle) continue;
        ++bareBlocks;
        if (Sq(id).block->blockType == BlockType::Normal) ++bareNormals;
    }
    // The put has already scored by now, so the clear's own points have to be measured as a
    // difference.
    const int scoreBefore = Counters().curScore;

    Frames(90); // 2.5 s after the put
    const BlockCrush& rec = field->GetBlockCrush();
    // The record now describes the clear and not the put: it holds counts but no lines, and
    // `isCrush` is false.
    EXPECT_EQ(rec.Lines(), 0);
    EXPECT_FALSE(rec.isCrush);
    EXPECT_EQ(rec[Target::Board], 2) << "the single board and the double board the area reached";
    // Cells 76 and 24 lose their single ice and cell 34 loses double ice to two hits. The double
    // ice on 80 is merely weakened, so it does not count.
    EXPECT_EQ(rec[Target::Ice], 3);
    EXPECT_EQ(rec[Target::Gem], 1);
    // Cells 58 and 62 lose their last clods. At 59 one of two layers is left, and at 44 the board
    // still covers the clods, so neither is counted.
    EXPECT_EQ(rec[Target::Clods], 2);
    EXPECT_EQ(rec[Target::blueBlock] + rec[Target::greenBlock] + rec[Target::orangeBlock] + rec[Target::pinkBlock],
              bareNormals);
    // Includes the double board at 44, which takes its hit and stays, as well as boards and the
    // row block that belong to no colour. Two points are scored for each of these blocks.
    EXPECT_EQ(rec.extraCubeCount, bareBlocks);
    EXPECT_EQ(Counters().curScore - scoreBefore, 2 * bareBlocks);
    EXPECT_EQ(Counters().seriesCrushCount, 0) << "the clear is no eliminating put";

    const std::vector<ClearedCell> survivors = {
        {80, BlockType::Normal, ObstacleType::Ice1, BottomType::None},
        {76, BlockType::Normal, ObstacleType::None, BottomType::None},
        {34, BlockType::Normal, ObstacleType::None, BottomType::None},
        {44, BlockType::Solid, ObstacleType::None, BottomType::Clods},
        {24, BlockType::Solid, ObstacleType::None, BottomType::None},
        {59, BlockType::None, ObstacleType::None, BottomType::Clods},
    };
    // Walks the whole board, not just the listed cells: a cell missing from `survivors` must have
    // no block, ice or bottom left, and no cell may keep a collection.
    for (int id = 0; id < 81; ++id) {
        const auto expected = std::find_if(survivors.begin(), survivors.end(),
                                           [id](const ClearedCell& c) { return c.id == id; });
        const ClearedCell want = expected != survivors.end() ? *expected : ClearedCell{id, BlockType::None,
                                                                                        ObstacleType::None,
                                                                                        BottomType::None};
        Square& sq = Sq(id);
        EXPECT_EQ(sq.block ? sq.block->blockType : BlockType::None, want.block) << "cell " << id;
        EXPECT_EQ(sq.obstacle ? sq.obstacle->blockType : ObstacleType::None, want.ice) << "cell " << id;
        EXPECT_EQ(sq.bottom ? sq.bottom->blockType : BottomType::None, want.bottom) << "cell " << id;
        EXPECT_FALSE(sq.collection) << "cell " << id;
    }
}

// Changes one condition at a time. The first case meets both conditions, the second drops the flag
// and the third drops the fourth line by leaving cell 20, at row 2 and column 2, empty.
TEST_F(BonusTest, ClearNeedsTheFlagAndMoreThanThreeLines) {
    struct Case {
        const char* name;
        bool fullFire;
        std::vector<int> keepEmpty; // besides the holes
        int lines;
        bool cleared;
    };
    // Without box 0's cell 20 the put completes row 0 and columns 0 and 1 only.
    const std::vector<Case> cases = {
        {"FourLinesWithFlag", true, {}, 4, true},
        {"FourLinesWithoutFlag", false, {}, 4, false},
        {"ThreeLinesWithFlag", true, {20}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevelWithTray({2, 1, 1});
        SetBonuses(c.fullFire, false, false);
        std::vector<int> keep = HolesAndPut();
        keep.insert(keep.end(), c.keepEmpty.begin(), c.keepEmpty.end());
        FillAllBut(keep);
        ASSERT_TRUE(DragTo(0, 0));
        EXPECT_EQ(field->GetBlockCrush().Lines(), c.lines);
        // Read before a frame has passed: the put itself decides on the clear and locks the
        // pieces, so there is no gap in which another piece could be dragged.
        EXPECT_EQ(BlockGroup::isLock.Get(), c.cleared);
        Frames(150);
        // Cell 40 lies in row 4, column 4 and box 4, none of which the put completes, so an empty
        // centre can come from the clear alone. After 150 frames the clear is past its release at
        // frame 120.
        EXPECT_EQ(!Sq(40).block, c.cleared) << "the centre, in no line of the put";
        EXPECT_FALSE(BlockGroup::isLock.Get());
    }
}

// What the clear shows and locks, frame by frame from the put.
struct ClearMoment {
    // One row of the timeline. `frame` counts fixed steps from the put, and the other fields are
    // the state expected once that many steps have run.
    const char* name;
    int frame;
    bool locked;
    bool boardSorted;
    const char* hudLayer;
    int waving; // 1 rippling, 0 not, -1 whichever: the ring leaves the screen in well under half a second
    bool centreCleared;
    bool firstEffect, secondEffect;
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const ClearMoment& c, std::ostream* os) { *os << c.name; }

// Derives from `BonusTest` to keep its helpers and from the parameter interface to get
// `GetParam()`.
class BonusClearTimelineTest : public BonusTest, public ::testing::WithParamInterface<ClearMoment> {};

TEST_P(BonusClearTimelineTest, LockSortingAndWaveFollowTheClock) {
    const ClearMoment& m = GetParam();
    // The canvas and the wave are created here and handed to the UI manager and the field before
    // the put, so that the clear finds them when it starts.
    auto* canvasObject = engine::GameObject::Create("HudCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    GamePlayingUIManager::Get()->parentCanvas = canvas;
    auto* wave = engine::GameObject::Create("Camera")->AddComponent<WaterWave>();
    field->waterWaveShader = wave;
    StartLevelWithTray({2, 1, 1});
    SetBonuses(true, false, false);
    FillAllBut(HolesAndPut());
    auto* boardSorting = field->boardField->gameObject().GetComponent<engine::SortingGroup>();
    ASSERT_NE(boardSorting, nullptr);
    // Pins the state before the put, so that an enabled sorting group later on can be put down to
    // the clear.
    ASSERT_FALSE(boardSorting->enabled()) << "off while playing";

    ASSERT_TRUE(DragTo(0, 0));
    Frames(m.frame);
    EXPECT_EQ(BlockGroup::isLock.Get(), m.locked);
    EXPECT_EQ(boardSorting->enabled(), m.boardSorted);
    EXPECT_EQ(canvas->sortingLayerName(), m.hudLayer);
    if (m.waving >= 0) {
        EXPECT_EQ(wave->enabled(), m.waving == 1);
    }
    EXPECT_EQ(!Sq(40).block, m.centreCleared);
    // Looks through the board's direct children by exact name. An effect placed deeper in the
    // hierarchy, or under another name, would count as missing.
    auto onBoard = [&](const std::string& name) {
        const engine::GameObject& board = field->boardField->gameObject();
        for (size_t i = 0; i < board.childCount(); ++i)
            if (board.GetChild(i)->name() == name) return true;
        return false;
    };
    EXPECT_EQ(onBoard("FullFireClear1(Clone)"), m.firstEffect);
    EXPECT_EQ(onBoard("FullFireClear2(Clone)"), m.secondEffect);
}

// At 60 steps a second the changes fall at 0.4 s (frame 24), 1.6 s (frame 96) and 2.0 s (frame
// 120). Each change has a row on its frame and a row one frame earlier, so a shift of one step
// either way fails.
INSTANTIATE_TEST_SUITE_P(
    Board, BonusClearTimelineTest,
    ::testing::Values(ClearMoment{"AtThePut", 0, true, false, "Default", 0, false, false, false},
                      ClearMoment{"JustBeforeTheBoardRises", 23, true, false, "Default", 0, false, false, false},
                      ClearMoment{"BoardOverTheHud", 24, true, true, "OnUI", 0, false, true, false},
                      ClearMoment{"JustBeforeTheClear", 95, true, true, "OnUI", 0, false, true, false},
                      ClearMoment{"ClearAndWave", 96, true, true, "OnUI", 1, true, true, true},
                      ClearMoment{"JustBeforeTheRelease", 119, true, true, "OnUI", -1, true, true, true},
                      ClearMoment{"Released", 120, false, false, "Default", -1, true, true, true}),
    CaseName{});

// The rings leave the centre at 1.6 s and reach the border 0.08 s per ring later.
TEST_F(BonusTest, RingsSpreadFromTheCentre) {
    StartLevelWithTray({2, 1, 1});
    SetBonuses(true, false, false);
    FillAllBut(HolesAndPut());
    ASSERT_TRUE(DragTo(0, 0));

    struct Ring {
        int cell;
        int frame; // first frame at which it is gone
    };
    // Cells 41, 51, 52 and 80 lie in rings 1 to 4.
    const std::vector<Ring> rings = {{40, 96}, {41, 101}, {51, 106}, {52, 111}, {80, 116}};
    int at = 0;
    for (const Ring& r : rings) {
        // Stops one frame short of the expected one and then takes a single step, so both a clear
        // that is early and one that is late are caught. For cell 41 this runs 101 - 1 - 96 = 4
        // frames and then one more.
        Frames(r.frame - 1 - at);
        EXPECT_TRUE(Sq(r.cell).block) << "cell " << r.cell << " a frame early";
        Frame();
        EXPECT_FALSE(Sq(r.cell).block) << "cell " << r.cell;
        at = r.frame;
    }
}

// `isLock` is static and outlives the board that set it. If the lock were not given back when the
// board is destroyed mid-clear, the pieces of the next board could not be moved.
TEST_F(BonusTest, ABoardThatGoesAwayMidClearGivesThePiecesBack) {
    StartLevelWithTray({2, 1, 1});
    SetBonuses(true, false, false);
    FillAllBut(HolesAndPut());
    ASSERT_TRUE(DragTo(0, 0));
    Frames(30);
    ASSERT_TRUE(BlockGroup::isLock.Get());

    // Destroyed at once, about half a second after the put and well before the normal release at
    // 2.0 s, so only the teardown can have freed the lock.
    engine::DestroyImmediate(&field->gameObject());
    EXPECT_FALSE(BlockGroup::isLock.Get());
}

TEST_F(BonusTest, ARestartDuringTheClearReleasesWhatTheClearHolds) {
    // Past 0.4 s the board is sorted over the HUD, past 1.6 s it shakes, past 2.0 s only the shake is left.
    for (int frame : {30, 100, 115, 130}) {
        SCOPED_TRACE("restart at frame " + std::to_string(frame));
        // Sets the stage up again for each restart frame, so one round does not start from what
        // the previous one left behind.
        BonusTest::SetUp();
        auto* canvas = engine::GameObject::Create("HudCanvas")->AddComponent<engine::Canvas>();
        GamePlayingUIManager::Get()->parentCanvas = canvas;
        StartLevelWithTray({2, 1, 1});
        SetBonuses(true, false, false);
        FillAllBut(HolesAndPut());
        auto* boardSorting = field->boardField->gameObject().GetComponent<engine::SortingGroup>();
        // Taken before the put, while nothing moves the board yet; the restart must bring the
        // board back to exactly this position.
        const engine::Vector3 rest = field->boardField->localPosition();
        ASSERT_TRUE(DragTo(0, 0));
        Frames(frame);

        StartLevelWithTray({2, 1, 1});
        EXPECT_FALSE(BlockGroup::isLock.Get());
        EXPECT_FALSE(boardSorting->enabled()) << "a dragged piece would be drawn under the board";
        EXPECT_EQ(canvas->sortingLayerName(), "Default");
        EXPECT_EQ(field->boardField->localPosition(), rest);
        // Runs on for ten frames because a shake that outlived the restart would leave the
        // position right at first and move the board on the next steps.
        Frames(10);
        EXPECT_EQ(field->boardField->localPosition(), rest) << "the shake goes with the clear";
    }
}

TEST_F(BonusTest, BoardReturnsToItsRestAfterTheClear) {
    StartLevelWithTray({2, 1, 1});
    SetBonuses(true, false, false);
    FillAllBut(HolesAndPut());
    const engine::Vector3 rest = field->boardField->localPosition();
    ASSERT_TRUE(DragTo(0, 0));

    Frames(130);
    // Pushes the board away from its rest by hand, so that the return is visible wherever the
    // shake happened to leave it. 130 + 13 = 143 frames is still too early, and frame 144 is 2.4
    // s.
    field->boardField->SetLocalPosition(rest + engine::Vector3{0.3f, -0.2f, 0});
    Frames(13);
    EXPECT_NE(field->boardField->localPosition(), rest) << "not before 2.4 s";
    Frame();
    EXPECT_EQ(field->boardField->localPosition(), rest);
}

// --- Effect hits of the clear -------------------------------------------------------------------------------

struct EffectHitCase {
    // One cell's layers before the hits, the number of hits, and the layers expected afterwards.
    // `None` in an `After` field means the layer is gone or was not there.
    const char* name;
    BlockType block;
    ObstacleType ice;
    BottomType bottom;
    int hits;
    bool iceTakesIt; // what GetCurEffectTargetICrush names
    BlockType blockAfter;
    ObstacleType iceAfter;
    BottomType bottomAfter;
};
void PrintTo(const EffectHitCase& c, std::ostream* os) { *os << c.name; }

class BonusEffectHitTest : public BonusTest, public ::testing::WithParamInterface<EffectHitCase> {};

// The question who takes the hits comes before they are applied, since applying them sets the
// pending count back to 0 and may destroy the units being compared.
TEST_P(BonusEffectHitTest, IceTakesHitsUpToItsStrengthThenTheBlock) {
    const EffectHitCase& c = GetParam();
    SquareData& d = stage.data[40];
    d.block.type = c.block;
    d.obstacle.type = c.ice;
    d.bottom.type = c.bottom;
    StartLevel();
    Square& sq = Sq(40);
    // Written straight into the cell's pending count, which spreading would otherwise build up, so
    // the case tests how hits are shared out and nothing else.
    sq.curEffectCount = c.hits;

    ICrush* named = sq.GetCurEffectTargetICrush();
    // The cast gives both branches a common pointer type, as obstacle and block are separate
    // classes that meet in `ICrush`.
    ICrush* expected = c.iceTakesIt ? static_cast<ICrush*>(sq.obstacle.Get()) : sq.block.Get();
    EXPECT_EQ(named, expected);

    sq.EffectCrush();
    EXPECT_EQ(sq.curEffectCount, 0);
    EXPECT_EQ(sq.block ? sq.block->blockType : BlockType::None, c.blockAfter);
    EXPECT_EQ(sq.obstacle ? sq.obstacle->blockType : ObstacleType::None, c.iceAfter);
    EXPECT_EQ(sq.bottom ? sq.bottom->blockType : BottomType::None, c.bottomAfter);
}

// Ice uses up hits first, then the block. Double ice with three hits spends two on the ice and the
// third on the block, whose clods go with it. A double board under single ice with two hits loses
// the ice and one layer. With no hits the block is named, even under ice, and nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Board, BonusEffectHitTest,
    ::testing::Values(
        EffectHitCase{"Ice2OneHit", BlockType::Normal, ObstacleType::Ice2, BottomType::Clods, 1, true, BlockType::Normal,
                      ObstacleType::Ice1, BottomType::Clods},
        EffectHitCase{"Ice2TwoHits", BlockType::Normal, ObstacleType::Ice2, BottomType::Clods, 2, true,
                      BlockType::Normal, ObstacleType::None, BottomType::Clods},
        EffectHitCase{"Ice2ThreeHits", BlockType::Normal, ObstacleType::Ice2, BottomType::Clods, 3, false,
                      BlockType::None, ObstacleType::None, BottomType::None},
        EffectHitCase{"Clods2UnderBlock", BlockType::Normal, ObstacleType::None, BottomType::Clods2, 1, false,
                      BlockType::None, ObstacleType::None, BottomType::Clods},
        EffectHitCase{"Solid2OneHit", BlockType::Solid2, ObstacleType::None, BottomType::Clods, 1, false,
                      BlockType::Solid, ObstacleType::None, BottomType::Clods},
        EffectHitCase{"Solid2TwoHits", BlockType::Solid2, ObstacleType::None, BottomType::Clods, 2, false,
                      BlockType::None, ObstacleType::None, BottomType::None},
        EffectHitCase{"Solid2UnderIce1", BlockType::Solid2, ObstacleType::Ice1, BottomType::None, 2, false,
                      BlockType::Solid, ObstacleType::None, BottomType::None},
        EffectHitCase{"NoHits", BlockType::Normal, ObstacleType::Ice1, BottomType::Clods, 0, false, BlockType::Normal,
                      ObstacleType::Ice1, BottomType::Clods}),
    CaseName{});

// Spreading first only marks blocks and adds up hits; `CrushEffect` later applies them to the
// whole board. Checking the marks and counts in between shows the chain before anything is
// destroyed.
TEST_F(BonusTest, EffectSpreadingChainsThroughSpecialBlocksOnce) {
    SetCell(9, BlockType::CrushRow);  // row 1
    SetCell(13, BlockType::CrushCol); // column 4, reached by the row
    SetCell(67, BlockType::Crush3x3); // row 7, reached by the column
    SetCell(11, BlockType::Crush3x3); // under double ice in the row: one hit does not reach it
    stage.data[11].obstacle.type = ObstacleType::Ice2;
    StartLevel();

    GameField::CrushList reached;
    // Starts at the row block. Its row reaches 13, the column from 13 reaches 67, and the 3x3 area
    // of 67 ends the chain, so three collections are gathered.
    field->CheckSingleEffectCrush(Sq(9).block.Get(), &reached);
    EXPECT_EQ(reached.size(), 3u) << "one collection per spreading block";
    for (int id : {9, 13, 67}) EXPECT_TRUE(Sq(id).block->IsCrushEffect) << "cell " << id;
    // The single hit on cell 11 is taken by its double ice. A block that is not reached must not
    // spread, or its area would add hits around row 1.
    EXPECT_FALSE(Sq(11).block->IsCrushEffect);

    struct Count {
        int id;
        int hits;
    };
    // 13 lies in the row and the column, 67 in the column and its own area, 58 in the column and 67's area.
    for (const Count& c : std::vector<Count>{{9, 1}, {13, 2}, {22, 1}, {67, 2}, {58, 2}, {66, 1}, {11, 1}, {0, 0}})
        EXPECT_EQ(Sq(c.id).curEffectCount, c.hits) << "cell " << c.id;

    // Spreading again from a block that has spread changes nothing.
    field->CheckSingleEffectCrush(Sq(13).block.Get(), &reached);
    // `IsCrushEffect` marks a block that has spread. Without such a mark two special blocks in
    // each other's areas would set each other off without end.
    EXPECT_EQ(reached.size(), 3u);
    EXPECT_EQ(Sq(13).curEffectCount, 2);

    field->CrushEffect();
    for (int id : {9, 13, 67}) EXPECT_FALSE(Sq(id).block) << "cell " << id;
    ASSERT_TRUE(Sq(11).obstacle);
    EXPECT_EQ(Sq(11).obstacle->blockType, ObstacleType::Ice1);
    EXPECT_TRUE(Sq(11).block);
    // Leftover counts would be added to the next spread and break layers too early, so they must
    // be back at 0 on the whole board.
    for (int id = 0; id < 81; ++id) EXPECT_EQ(Sq(id).curEffectCount, 0) << "cell " << id;
}

// --- Special blocks for the pieces on offer ---------------------------------------------------------------

// One put per letter from a fresh tray of a single block and two full 3x3 pieces: E eliminates row 0,
// N eliminates nothing. After each put, the 3x3 blocks the series bonus gave to the two pieces on offer.
struct SeriesCase {
    const char* name;
    const char* puts;
    std::vector<int> bonusAfter; // 1-based puts after which one 3x3 block was given
};
void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

class BonusSeriesTest : public BonusTest, public ::testing::WithParamInterface<SeriesCase> {};

// The check follows directly on the put, before any frame, so the special block must be given
// during the put itself.
TEST_P(BonusSeriesTest, EveryThirdEliminatingPutInARowGivesA3x3Block) {
    const SeriesCase& c = GetParam();
    StartLevel();
    SetBonuses(false, false, true);
    // Spread over rows 4, 6 and 8 and columns 4 and 6, so that even all six together complete no
    // line. A case with more than six N puts would make `at()` throw.
    const std::vector<int> quietCells = {40, 42, 58, 60, 76, 78};
    size_t quiet = 0;
    const std::string puts = c.puts;
    for (size_t i = 0; i < puts.size(); ++i) {
        SCOPED_TRACE("put " + std::to_string(i + 1));
        // A fresh tray before each put removes special blocks given earlier, so the counts below
        // show the result of this put alone.
        field->OrderSpawnGroup({1, 41, 41});
        int cell = 0;
        if (puts[i] == 'E') {
            // Seven steps of the pattern may reuse row 0 because the 40 frames at the end of the
            // loop let its sweep finish; filling it sooner would meet blocks still waiting to go.
            FillCells({0, 1, 2, 3, 4, 5, 6, 7});
            cell = 8;
        } else {
            cell = quietCells.at(quiet++);
        }
        ASSERT_TRUE(DragTo(0, cell));
        const bool bonus = Contains(c.bonusAfter, static_cast<int>(i) + 1);
        EXPECT_EQ(OfferedOfType(BlockType::Crush3x3), bonus ? 1 : 0);
        // The total is compared too, so that a row or column block given by mistake next to the
        // 3x3 block would fail the case.
        EXPECT_EQ(OfferedSpecials(), bonus ? 1 : 0);
        Frames(40);
    }
}

// In EENEEE the series runs 1, 2, 0, 1, 2, 3, so the bonus comes with put 6 and not with put 3. In
// EEENEEE it comes with put 3, the miss starts over, and put 7 is the third again.
INSTANTIATE_TEST_SUITE_P(Board, BonusSeriesTest,
                         ::testing::Values(SeriesCase{"SixInARow", "EEEEEE", {3, 6}},
                                           SeriesCase{"MissRestartsTheCount", "EENEEE", {6}},
                                           SeriesCase{"MissAfterTheThird", "EEENEEE", {3, 7}},
                                           SeriesCase{"NoEliminations", "NNN", {}}),
                         CaseName{});

// The first two puts clear one line each and bring the series to 2. The last one clears three
// lines as the third in a row, so both bonuses fall due on the same put.
TEST_F(BonusTest, ThreeLinesAsTheThirdInARowGiveTwoDifferentSpecialBlocks) {
    StartLevel();
    SetBonuses(false, true, true);
    for (int row : {0, 1}) {
        field->OrderSpawnGroup({1, 41, 41});
        std::vector<int> cells;
        for (int col = 0; col < 8; ++col) cells.push_back(9 * row + col);
        FillCells(cells);
        ASSERT_TRUE(DragTo(0, 9 * row + 8));
        EXPECT_EQ(OfferedSpecials(), 0) << "one line at a time";
        Frames(40);
    }

    // Row 8, column 8 and box 8 meet at cell 80.
    field->OrderSpawnGroup({1, 41, 41});
    // Fills 20 cells: eight in row 8, eight in column 8 and the four of box 8 that lie in neither.
    // Cell 80 is left out by the loop bound.
    for (int id = 0; id < 80; ++id)
        if (id / 9 == 8 || id % 9 == 8 || (id / 9 >= 6 && id % 9 >= 6)) PlaceBlock(id);
    ASSERT_TRUE(DragTo(0, 80));
    ASSERT_EQ(field->GetBlockCrush().Lines(), 3);
    ASSERT_EQ(Counters().seriesCrushCount, 3);
    EXPECT_EQ(OfferedSpecials(), 2);
    // The series bonus gives a 3x3 block; the three-line bonus may give another kind or a second
    // 3x3, hence at least one.
    EXPECT_GE(OfferedOfType(BlockType::Crush3x3), 1);
    // Two blocks out of 18 have changed. Had both bonuses landed on the same block, 17 would still
    // be normal.
    EXPECT_EQ(OfferedOfType(BlockType::Normal), 18 - 2);
}

TEST_F(BonusTest, SpecialBlockBonusNeedsExactlyThreeLines) {
    struct Case {
        const char* name;
        std::vector<int> fill; // cells filled before the single block goes on cell 80
        int lines;
        int specials;
    };
    // Both lists leave cell 80 free. The first holds the 16 cells of row 8 and column 8, the
    // second adds four cells of box 8, which turns the same put from two lines into three.
    std::vector<int> rowAndCol, rowColBox;
    for (int id = 0; id < 80; ++id) {
        if (id / 9 == 8 || id % 9 == 8) rowAndCol.push_back(id);
        if (id / 9 == 8 || id % 9 == 8 || (id / 9 >= 6 && id % 9 >= 6)) rowColBox.push_back(id);
    }
    const std::vector<Case> cases = {
        {"TwoLines", rowAndCol, 2, 0},
        {"ThreeLines", rowColBox, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevelWithTray({1, 41, 41});
        // The series bonus stays off, so a special block found here comes from the number of
        // lines.
        SetBonuses(false, true, false);
        FillCells(c.fill);
        ASSERT_TRUE(DragTo(0, 80));
        EXPECT_EQ(field->GetBlockCrush().Lines(), c.lines);
        EXPECT_EQ(OfferedSpecials(), c.specials);
        Frames(40);
    }
}

// Two bonuses are due in both cases but there are fewer than two normal blocks to take them. What
// cannot be placed is dropped, and blocks that are already special stay as they are.
TEST_F(BonusTest, OnlyNormalBlocksOfThePiecesOnOfferBecomeSpecial) {
    struct Case {
        const char* name;
        int normalsLeft; // blocks of the two pieces on offer left normal before the put
        int specialsAfter;
    };
    const std::vector<Case> cases = {
        {"OnlySpecialBlocks", 0, 0},
        {"OneNormalBlock", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevelWithTray({1, 10, 2});
        SetBonuses(false, true, true);
        // The tray's other pieces: six blocks, all made row blocks but `normalsLeft`.
        std::vector<Block*> others;
        for (int slot : {1, 2})
            for (const auto& b : Tray(slot)->cubes) others.push_back(b.Get());
        ASSERT_EQ(others.size(), 6u);
        // Starts converting at `normalsLeft`: with 0 all six become row blocks, with 1 the first
        // block is left normal.
        for (size_t i = static_cast<size_t>(c.normalsLeft); i < others.size(); ++i)
            others[i]->SetBlockType(BlockType::CrushRow, true);
        std::vector<int> cells;
        for (int id = 0; id < 80; ++id)
            if (id / 9 == 8 || id % 9 == 8 || (id / 9 >= 6 && id % 9 >= 6)) cells.push_back(id);
        FillCells(cells);
        // Set by hand so that the next put counts as the third in a row, without playing two puts
        // that would change the prepared pieces.
        Counters().seriesCrushCount = 2;

        ASSERT_TRUE(DragTo(0, 80));
        ASSERT_EQ(Counters().seriesCrushCount, 3);
        EXPECT_EQ(OfferedOfType(BlockType::Normal), 0);
        EXPECT_EQ(OfferedSpecials(), 6);
        // With one normal block left, five row blocks must remain, so the block that changed
        // became something other than a row block. That fits the 3x3 block of the series bonus
        // taking the one free place.
        EXPECT_EQ(OfferedOfType(BlockType::CrushRow), 6 - c.specialsAfter);
        Frames(40);
    }
}

// The blocks on cells 3 and 4 are decoys: they are on the board and must not turn up in the list.
// No piece has been put yet, so all three tray slots belong to the expected result.
TEST_F(BonusTest, BonusBlocksComeOnlyFromThePiecesOnOffer) {
    StartLevelWithTray({1, 10, 2});
    FillCells({3, 4});
    const std::vector<Block*> blocks = field->GetAllBlockExceptCollection();
    std::vector<Block*> expected;
    for (int slot : {0, 1, 2})
        for (const auto& b : Tray(slot)->cubes) expected.push_back(b.Get());
    EXPECT_EQ(blocks, expected) << "piece by piece, in tray order";
}
