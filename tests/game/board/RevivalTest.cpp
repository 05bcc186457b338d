/*
 * Plays a level into each kind of failure, calls the matching revival on the game field, and
 * checks the tray, the counters and the play that follows. Tests edit the fixture's stage record
 * before they start the level, then fill cells, drag pieces and step frames by hand. A revival
 * does not put the level back into play by itself, so tests that play on afterwards first set the
 * static gameProcess to Gameing. The last two tests cover the reset of the board's markers and the
 * timed clearing after a win.
 */
#include "fixtures/BoardFixture.h"

#include "board/BlockGroup.h"
#include "board/BlockGroupDataService.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "play/FailType.h"
#include "play/GameFieldDataManager.h"
#include "play/GameconfigDataService.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioService.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Returns a reference into the singleton, so an assignment through it changes the config the game
// code reads.
GameConfig& Config() { return GameconfigDataService::Instance().gameConfig; }

// An id the group table does not know counts as F, so a check for class A fails on it instead of
// dereferencing null.
BlockGroupHardType ClassOf(int id) {
    const BlockGroupData* g = BlockGroupDataService::Instance().GetGroupData(id);
    return g ? g->blockGroupHardType : BlockGroupHardType::F;
}

// One block at each (r, c) with r mod 3 = 2 and c mod 3 = 2: every 3x3 window holds one of them, so the
// full 3x3 piece fits nowhere while every small piece still does.
std::vector<int> GridPoints() { return {20, 23, 26, 47, 50, 53, 74, 77, 80}; }

// Ids of the 9x9 board's cells outside `free`, in ascending order, ready for FillCells. An empty
// set gives all 81, a full board.
std::vector<int> AllCellsBut(const std::set<int>& free) {
    std::vector<int> ids;
    for (int id = 0; id < 81; ++id)
        if (!free.count(id)) ids.push_back(id);
    return ids;
}

// Free on the grid-point board after the first put at cell 0, for every class-A shape started at cell 30.
constexpr int kFreeCell = 30;

} // namespace

class RevivalTest : public BoardFixture {
protected:
    // The base runs first so that the values below replace its own. A test that needs other values
    // sets them after this and before it starts its level.
    void SetUp() override {
        BoardFixture::SetUp();
        // Out of reach, so that puts do not win the level.
        stage.targets = {TargetData{Target::pinkBlock, 200}};
        // Draws always look for a fitting piece and the crowded-board rule never fires, unless a test says
        // otherwise.
        Config().hardMode = {HardMode{1, 100000, CalculateType::Value, 100, "", 0, 0}};
    }

    // Looked up through rules on each call, so a loop that starts several levels does not hold on
    // to the counters of an earlier one.
    GameFieldData& Counters() { return *rules->gameFieldData; }

    // An empty slot gives 0, which keeps index and slot the same: after the piece of slot 0 is
    // put, {2, 3, 4} reads {0, 3, 4}.
    std::vector<int> TrayIds() {
        std::vector<int> ids;
        for (int slot = 0; slot < 3; ++slot) {
            BlockGroup* g = Tray(slot);
            ids.push_back(g && g->Data ? g->Data->id : 0);
        }
        return ids;
    }

    // A kept tray has already lost the piece of slot 0 to the first put, so the answer there is 1;
    // a newly dealt tray gives 0. -1 means no piece is left.
    int FirstFilledSlot() {
        for (int slot = 0; slot < 3; ++slot)
            if (Tray(slot)) return slot;
        return -1;
    }

    // Dropping the result discards the sounds so far, which the win-clear test does before the
    // part it counts.
    std::vector<std::string> Played() { return app->GetService<engine::AudioService>().TakePlayed(); }
};

// ---------------------------------------------------------------------------------------------------------
// The three revivals, each from a real failure of its kind.

struct RevivalCase {
    const char* name;
    LIMIT limit;
    int amount; // moves or seconds of the level
    std::vector<int> tray;
    FailType fail;
    // A member pointer lets one loop body run every row, although each failure has its own revival
    // method.
    void (GameField::*revive)();
    // True when three new pieces must replace the tray, false when the pieces still in it must
    // stay.
    bool newTray;
    // Row one spends its only move and is raised from 0 to 5. Row two keeps what it had, 10 - 1 =
    // 9. The timed row has no moves to count and stays at 0.
    int stepsAfter; // moves left after the revival
};

// The same put at cell 0 leads to a different failure in each row: it uses up the only move, it
// leaves two pieces 41 that the grid points block everywhere, or it starts a two-second clock that
// then runs out.
TEST_F(RevivalTest, EachRevivalRepairsItsFailureAndLeavesAPlayableBoard) {
    Config().RevivalTime = 17;
    const std::vector<RevivalCase> cases = {
        {"no moves", LIMIT::Step, 1, {1, 1, 1}, FailType::NoStep, &GameField::ResetForNoStep, true, 5},
        {"no piece fits", LIMIT::Step, 10, {1, 41, 41}, FailType::NoVaildGroup,
         &GameField::ResetForNovaildGroupRevival, true, 9},
        {"no time", LIMIT::Time, 2, {1, 1, 1}, FailType::NoTime, &GameField::ResetForNoTimeRevival, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage.limit = c.limit;
        stage.step = c.limit == LIMIT::Step ? c.amount : 0;
        stage.time = c.limit == LIMIT::Time ? c.amount : 0;
        StartLevelWithTray(c.tray);
        rules->SetCountDown(true); // as the level-start banner leaves
        // Must follow the level start, which builds the board anew for each row.
        FillCells(GridPoints());
        ASSERT_TRUE(DragTo(0, 0));
        // At 60 frames a second the timed row needs 2 * 60 = 120 frames to run out, and 5 more
        // make sure it has. The other rows only need the put to settle.
        Frames(c.limit == LIMIT::Time ? c.amount * 60 + 5 : 40);
        // Asserted, not just expected: the checks after the revival mean nothing unless the level
        // really failed, and for the reason of this row.
        ASSERT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Fail);
        ASSERT_EQ(Counters().failType, c.fail);

        // A Ref turns false once its object is destroyed, so the old pieces can be examined after
        // the revival, when plain pointers might dangle.
        std::vector<engine::Ref<BlockGroup>> before;
        for (BlockGroup* g : field->OfferedGroups()) before.emplace_back(g);
        (field->*c.revive)();

        if (c.newTray) {
            for (const auto& old : before) EXPECT_FALSE(old) << "the failed tray is destroyed at once";
            ASSERT_EQ(field->OfferedGroups().size(), 3u);
            for (int slot = 0; slot < 3; ++slot) {
                BlockGroup* g = Tray(slot);
                ASSERT_NE(g, nullptr) << slot;
                // The field's own array and the tray look-up must agree on the piece, or later
                // code would act on a different one than the player drags.
                EXPECT_EQ(field->_cubeGroups[static_cast<size_t>(slot)].Get(), g) << slot;
                EXPECT_EQ(ClassOf(g->Data->id), BlockGroupHardType::A) << g->Data->id;
                // Being class A does not make a piece playable, so the field's fit test is asked
                // about the board as it stands.
                EXPECT_TRUE(field->CheckPutBlockForFakeRandom(g->Data)) << g->Data->id;
                EXPECT_NE(g->Status, BlockGroup::GroupStatus::Disable) << g->Data->id;
                const engine::Vector3 p = g->transform().localPosition();
                EXPECT_EQ(p.x, 0);
                EXPECT_EQ(p.y, 0);
            }
        } else {
            // Equal sizes plus each old piece being found again show that nothing was added, lost
            // or replaced, whatever the order.
            std::vector<BlockGroup*> now = field->OfferedGroups();
            ASSERT_EQ(now.size(), before.size());
            for (const auto& old : before)
                EXPECT_NE(std::find(now.begin(), now.end(), old.Get()), now.end()) << "the tray is kept";
        }
        EXPECT_EQ(Counters().curStep, c.stepsAfter);
        EXPECT_TRUE(Counters().hasEnableGroup);
        EXPECT_TRUE(field->isRevival);
        // Stays false until the next put, which is what holds back the clock of a timed level.
        EXPECT_FALSE(GameFieldDataManager::isBegin.Get());

        // The dialog puts the level back into play.
        GameFieldDataManager::gameProcess = GameProcess::Gameing;
        const int slot = FirstFilledSlot();
        ASSERT_GE(slot, 0);
        EXPECT_TRUE(DragTo(slot, kFreeCell));
        Frames(40);
        EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Gameing);
        // The put after the revival costs a move as usual: 5 becomes 4 and 9 becomes 8.
        EXPECT_EQ(Counters().curStep, c.limit == LIMIT::Step ? c.stepsAfter - 1 : 0);
    }
}

TEST_F(RevivalTest, GrantedSecondsRunOnlyFromTheNextPut) {
    Config().RevivalTime = 17;
    stage.limit = LIMIT::Time;
    stage.time = 2;
    StartLevelWithTray({1, 1, 1});
    rules->SetCountDown(true);
    ASSERT_TRUE(DragTo(0, 0));
    Frames(2 * 60 + 5);
    ASSERT_EQ(Counters().failType, FailType::NoTime);

    field->ResetForNoTimeRevival();
    GameFieldDataManager::gameProcess = GameProcess::Gameing;
    // The remaining time equals RevivalTime exactly, as the old two seconds were used up.
    EXPECT_DOUBLE_EQ(rules->RemainingSeconds(), 17);
    EXPECT_EQ(GameFieldData::curTotalTime.Get(), 17);
    // Two seconds' worth of frames without a put must not take anything off the 17.
    Frames(120);
    EXPECT_DOUBLE_EQ(rules->RemainingSeconds(), 17) << "the countdown waits for a put";

    ASSERT_TRUE(DragTo(1, 40));
    EXPECT_TRUE(GameFieldDataManager::isBegin.Get());
    Frames(60);
    // Sixty frames take one second off 17. The tolerance allows for rounding as the frame times
    // add up.
    EXPECT_NEAR(rules->RemainingSeconds(), 16, 1e-3);
}

TEST_F(RevivalTest, ATimeRevivalOffersTheLevelsPresetsAgainAtTheNextRefill) {
    stage.limit = LIMIT::Time;
    stage.time = 2;
    stage.presetGroups = {{2, 4, false}};
    // Only the last class has weight, so random draws would not bring back the small class-A
    // pieces 2, 3 and 4; seeing them again points to the presets.
    stage.blockHardList = {0, 0, 0, 0, 0, 1};
    StartLevel();
    rules->SetCountDown(true);
    ASSERT_EQ(TrayIds(), (std::vector<int>{2, 3, 4}));
    ASSERT_TRUE(DragTo(0, 0));
    Frames(2 * 60 + 5);
    ASSERT_EQ(Counters().failType, FailType::NoTime);

    field->ResetForNoTimeRevival();
    // The preset position goes back to the start, but the tray is kept, so the effect shows only
    // once pieces 3 and 4 are put and the empty tray is refilled.
    EXPECT_EQ(field->_presetGroup, 0);
    EXPECT_EQ(TrayIds(), (std::vector<int>{0, 3, 4}));
    GameFieldDataManager::gameProcess = GameProcess::Gameing;
    ASSERT_TRUE(DragTo(1, 18));
    ASSERT_TRUE(DragTo(2, 36));
    EXPECT_EQ(TrayIds(), (std::vector<int>{2, 3, 4}));
}

// ---------------------------------------------------------------------------------------------------------
// The revival tray.

struct CrowdedCase {
    const char* name;
    std::set<int> free;
    std::set<int> allowed; // every revival piece is one of these; empty: anything
};

TEST_F(RevivalTest, OnACrowdedBoardTheRevivalTrayHoldsClassAPiecesThatFit) {
    // The allowed ids depend on the shape of the gap as well as its size: piece 4 fits the row of
    // three but not the L, pieces 3 and 7 the other way round.
    const std::vector<CrowdedCase> cases = {
        {"one free cell: only the single block", {40}, {1}},
        {"three free cells in a row", {0, 1, 2}, {1, 2, 4}},
        {"an L of free cells", {30, 31, 39}, {1, 2, 3, 7}},
        {"no free cell: the generator fills the tray", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevelWithTray({41});
        FillCells(AllCellsBut(c.free));
        // Pieces are drawn at random, so one good tray could be luck. Nothing is put between
        // rounds, so the free cells stay the same.
        for (int round = 0; round < 5; ++round) {
            field->ResetForNovaildGroupRevival();
            const std::vector<int> ids = TrayIds();
            for (int id : ids) {
                EXPECT_NE(id, 0);
                if (!c.allowed.empty()) {
                    EXPECT_TRUE(c.allowed.count(id)) << id;
                }
            }
        }
    }
}

TEST_F(RevivalTest, TheRevivalTraysTopUpFollowsTheLevelOnlyUntilTheFirstRevival) {
    // Nothing fits on a full board, so no class-A piece is dealt and the generator fills the whole tray;
    // with nothing fitting its third piece is always piece 1.
    stage.blockHardList = {0, 0, 0, 0, 0, 1};
    StartLevelWithTray({41});
    FillCells(AllCellsBut({}));

    // The level's list still decides this top-up, and it gives weight to class F alone.
    field->ResetForNovaildGroupRevival();
    std::vector<int> ids = TrayIds();
    EXPECT_EQ(ClassOf(ids[0]), BlockGroupHardType::F) << ids[0];
    EXPECT_EQ(ClassOf(ids[1]), BlockGroupHardType::F) << ids[1];
    EXPECT_EQ(ids[2], 1);

    // The first revival has marked the field as revived, so the same full board and the same list
    // now give class A throughout.
    field->ResetForNovaildGroupRevival();
    ids = TrayIds();
    for (int id : ids) EXPECT_EQ(ClassOf(id), BlockGroupHardType::A) << id;
}

// The list asks for class F and the board is empty, so neither the level's weights nor a lack of
// room explains class A here; only the earlier revival does.
TEST_F(RevivalTest, AfterARevivalEveryRefillDrawsFromClassA) {
    stage.blockHardList = {0, 0, 0, 0, 0, 1};
    StartLevelWithTray({41});
    field->ResetForNovaildGroupRevival();
    for (int t = 0; t < 10; ++t) {
        field->SpawnGroups();
        for (int id : TrayIds()) EXPECT_EQ(ClassOf(id), BlockGroupHardType::A) << id;
    }
}

TEST_F(RevivalTest, RevivalPiecesTakeTheLevelsColours) {
    // The second and fourth switches are on, which are green and pink.
    stage.vaildColor = VaildColor{false, true, false, true};
    StartLevelWithTray({41});
    for (int round = 0; round < 5; ++round) {
        field->ResetForNoStep();
        for (BlockGroup* g : field->OfferedGroups()) {
            const BlockColorType c = g->FirstColor();
            EXPECT_TRUE(c == BlockColorType::green || c == BlockColorType::pink) << static_cast<int>(c);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// The board's markers.

TEST_F(RevivalTest, ResettingTheBoardHidesMarkersAndRestoresTheBlocks) {
    StartLevelWithTray({1, 1, 1});
    FillCells({10, 11, 12});
    Sq(5).ShowShadow(true);
    Sq(6).ShowTargetPos(true);
    Sq(10).block->SetStatus(BlockGroup::GroupStatus::Disable);
    Sq(11).block->SetStatus(BlockGroup::GroupStatus::Bright);
    Sq(12).block->SetFade(true);
    // Fading takes several frames. The assertion after it proves the block had really faded, since
    // otherwise the final alpha of 1 would show nothing.
    Frames(20);
    ASSERT_LT(Sq(12).block->spRenderer->color().a, 1.0f);

    field->ResetGameField();
    Frames(20);
    for (int id = 0; id < 81; ++id) {
        EXPECT_FALSE(Sq(id).shadow->activeSelf()) << id;
        EXPECT_FALSE(Sq(id).selected->activeSelf()) << id;
    }
    for (int id : {10, 11, 12}) {
        EXPECT_EQ(Sq(id).block->spRenderer->look(), engine::MaterialLook::Normal) << id;
        EXPECT_FLOAT_EQ(Sq(id).block->spRenderer->color().a, 1.0f) << id;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The win clear.

TEST_F(RevivalTest, TheWinClearEmptiesOccupiedCellsFromTheLastOneEveryFiftiethOfASecond) {
    // Set before the level starts, because the board is built from this record. With the blocks
    // added later, cell 60 has only a bottom, 40 and 80 only a block, and 3 both.
    stage.data[60].bottom.type = BottomType::Clods; // a clod without a block is cleared too
    stage.data[3].bottom.type = BottomType::Clods;  // and one under a block
    StartLevelWithTray({1, 1, 1});
    FillCells({3, 40, 80});
    Played();

    float waitTime = 0;
    field->ClearAllForSuccess(waitTime);
    // The wait grows by 0.03 s for each of the three blocks, giving 0.29 s; the lone clod at 60 is
    // cleared but adds nothing.
    EXPECT_FLOAT_EQ(waitTime, 0.2f + 0.03f * 3);

    const std::vector<int> order = {80, 60, 40, 3};
    // Holds the first frame at which a cell has neither block nor bottom. Expected are 80 at 3, 60
    // at 6, 40 at 9 and 3 at 12, well inside the 20 frames. A cell that never clears reads as 0
    // and fails.
    std::map<int, int> clearedAt;
    for (int frame = 1; frame <= 20; ++frame) {
        Frame();
        for (int id : order)
            if (!clearedAt.count(id) && !Sq(id).block && !Sq(id).bottom) clearedAt[id] = frame;
    }
    // 0.05 s is three frames.
    for (size_t k = 0; k < order.size(); ++k)
        EXPECT_EQ(clearedAt[order[k]], 3 * static_cast<int>(k + 1)) << "cell " << order[k];

    const std::vector<std::string> played = Played();
    // One sound for each block, so the clod without a block is cleared silently.
    EXPECT_EQ(std::count(played.begin(), played.end(), "game_eliminateSingle"), 3);
}
