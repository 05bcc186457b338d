// Where pieces fit, the landing preview while a piece is dragged, and the put with its refill.
#include "fixtures/BoardFixture.h"

#include "board/BlockGroup.h"
#include "board/BlockGroupDataService.h"
#include "board/BoardMask.h"
#include "board/ExtraStorage.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/ChooseItem.h"
#include "elements/ICrush.h"
#include "elements/Obstacle.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Half-open, so `to` itself is left out: Range(0, 81) gives cells 0 to 80, the whole board.
std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int i = from; i < to; ++i) ids.push_back(i);
    return ids;
}

// Cells are numbered row by row as r * 9 + c, and `except` holds those board ids, not column
// numbers. Row(4, {40}) gives 36 to 39 and 41 to 44, a row that one block at 40 would complete.
std::vector<int> Row(int r, std::set<int> except = {}) {
    std::vector<int> ids;
    for (int c = 0; c < 9; ++c)
        if (!except.count(r * 9 + c)) ids.push_back(r * 9 + c);
    return ids;
}

// The ids step by nine and come out ascending. As in Row, `except` takes board ids, so Column(4,
// {40}) leaves a gap at row 4 and yields 4, 13, 22, 31, 49, 58, 67 and 76.
std::vector<int> Column(int c, std::set<int> except = {}) {
    std::vector<int> ids;
    for (int r = 0; r < 9; ++r)
        if (!except.count(r * 9 + c)) ids.push_back(r * 9 + c);
    return ids;
}

// One block at each (r, c) with r mod 3 = 2 and c mod 3 = 2: every 3x3 window holds exactly one of them
// and no line is full.
std::vector<int> GridPoints() { return {20, 23, 26, 47, 50, 53, 74, 77, 80}; }

// The grid points but the first, and three blocks that close every other 3x3 window over the first box.
std::vector<int> OnePlaceFor3x3() { return {3, 27, 30, 23, 26, 47, 50, 53, 74, 77, 80}; }

// A null object counts as inactive, so the checks can ask about a marker or an effect without
// first testing that it exists.
bool Active(const engine::GameObject* o) { return o && o->activeSelf(); }

} // namespace

// Drives pieces through the same pointer handlers a finger would and reads the result back from
// the squares as lists of cell ids. The drag helpers stop before the release, so a test can look
// at the preview while the piece is still held. The cell lists come out in ascending order, which
// lets them be compared directly with sorted expectations.
class PlacementTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // A target no test comes near, so that puts do not win the level.
        stage.targets.push_back(TargetData{Target::pinkBlock, 255});
    }

    // Picks up tray piece `slot` and drags it until its first block is over the centre of `cell`, without
    // lifting the finger.
    BlockGroup* Hover(int slot, int cell) {
        // The press lands on the piece's own position, and the drag starts from there. An empty
        // slot gives null before any event is sent, so callers that use the result need a piece in
        // that slot.
        BlockGroup* group = Tray(slot);
        if (!group) return nullptr;
        engine::PointerEvent e;
        const engine::Vector3 start = group->transform().position();
        e.worldPosition = e.pressWorldPosition = {start.x, start.y};
        group->OnMouseDown(e);
        HoverMore(group, cell);
        return group;
    }
    // Continues a drag that is already under way; the piece must have had its OnMouseDown. `nudge`
    // moves the aim off the cell's centre, for tests that shift the piece without leaving the
    // cell.
    void HoverMore(BlockGroup* group, int cell, engine::Vector2 nudge = {}) {
        const engine::Vector3 target = Sq(cell).transform().position() + engine::Vector3(nudge);
        engine::PointerEvent e;
        engine::Vector2 finger{target.x, target.y};
        // The finger and the first block need not coincide, so the finger's position is corrected
        // step by step. Each pass drags, measures how far the first block still is from the aim
        // and moves the finger by that remainder. If the block ends 0.5 below the aim, the next
        // finger position is 0.5 higher. It stops once both axes are within 1e-4, or after eight
        // drags.
        for (int i = 0; i < 8; ++i) {
            e.worldPosition = finger;
            group->OnMouseDrag(e);
            const engine::Vector3 at = group->cubes.front()->transform().position();
            const float dx = target.x - at.x, dy = target.y - at.y;
            if (std::fabs(dx) < 1e-4f && std::fabs(dy) < 1e-4f) break;
            finger = {finger.x + dx, finger.y + dy};
        }
    }

    std::vector<int> ShadowCells() {
        std::vector<int> ids;
        for (int id = 0; id < 81; ++id)
            if (Active(Sq(id).shadow)) ids.push_back(id);
        return ids;
    }
    // Looks at blocks lying on the board, so an empty landing cell is not listed even when the
    // line through it is about to clear.
    std::vector<int> BrightCells() {
        std::vector<int> ids;
        for (int id = 0; id < 81; ++id)
            if (Sq(id).block && Sq(id).block->spRenderer->look() == engine::MaterialLook::Bright) ids.push_back(id);
        return ids;
    }
    // One entry per cell, indexed by cell id, so a whole board of counts can be compared in one
    // expectation.
    std::vector<int> AfterPutCounts() {
        std::vector<int> counts;
        for (int id = 0; id < 81; ++id) counts.push_back(Sq(id).preCrushCountForAfterPut);
        return counts;
    }
    static std::vector<int> Ids(const std::vector<engine::Ref<Square>>& squares) {
        std::vector<int> ids;
        for (const auto& s : squares) ids.push_back(s->id);
        return ids;
    }
};

// --- The fit test --------------------------------------------------------------------------------------

struct FitCase {
    const char* name;
    int piece;
    std::vector<int> filled;
    std::vector<std::pair<int, BlockType>> special; // blocks of other kinds on the live board
    size_t places;
    BlockGroup::GroupStatus status;
    std::vector<int> firstPlace; // cells of the first place in enumeration order, when there is one
};

// On an empty board the count is the number of anchors that keep the piece's box inside: 7 * 7 =
// 49 for a 3x3 and 9 * 5 = 45 for a 1x5. A 1x1 with eight cells of row 0 filled has 81 - 8 = 73.
// With the grid point at 20 absent, a 3x3 may start in rows 0 to 2 and columns 0 to 2, which makes
// 9.
TEST_F(PlacementTest, FitTestCountsEveryPlaceInAnchorOrder) {
    const std::vector<FitCase> cases = {
        {"3x3 on an empty board", 41, {}, {}, 49, BlockGroup::GroupStatus::Enable, {0, 1, 2, 9, 10, 11, 18, 19, 20}},
        {"1x5 on an empty board", 33, {}, {}, 45, BlockGroup::GroupStatus::Enable, {0, 1, 2, 3, 4}},
        {"5x1 on an empty board", 34, {}, {}, 45, BlockGroup::GroupStatus::Enable, {0, 9, 18, 27, 36}},
        {"L shape with a hole in its box", 29, {}, {}, 49, BlockGroup::GroupStatus::Enable, {0, 9, 18, 19, 20}},
        {"1x1 beside a crowded first row", 1, Row(0, {8}), {}, 73, BlockGroup::GroupStatus::Enable, {8}},
        // A corner the plus shape leaves empty may lie over a filled cell.
        {"plus over a block in its corner", 42, {0}, {}, 49, BlockGroup::GroupStatus::Enable, {1, 9, 10, 11, 19}},
        {"3x3 in a single place", 41, OnePlaceFor3x3(), {}, 1, BlockGroup::GroupStatus::OnlyOne,
         {0, 1, 2, 9, 10, 11, 18, 19, 20}},
        {"1x1 on a full board", 1, Range(0, 81), {}, 0, BlockGroup::GroupStatus::Disable, {}},
        {"3x3 only in the grid point's box", 41, {23, 26, 47, 50, 53, 74, 77, 80}, {}, 9,
         BlockGroup::GroupStatus::Enable, {0, 1, 2, 9, 10, 11, 18, 19, 20}},
        {"3x3 nowhere among grid points", 41, GridPoints(), {}, 0, BlockGroup::GroupStatus::Disable, {}},
        {"a wooden board blocks the last cell", 1, {}, {{40, BlockType::Solid}}, 80, BlockGroup::GroupStatus::Enable,
         {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevelWithTray({c.piece});
        FillCells(c.filled);
        for (const auto& [id, type] : c.special) PlaceBlock(id, type);
        BlockGroup* g = Tray(0);
        ASSERT_NE(g, nullptr);
        // The blocks went down after the level started, so the piece is tested again here against
        // the board as it now stands. This call fills in the list of places, the status, the
        // target and the put status that are checked below.
        field->CheckPutBlock(g);
        EXPECT_EQ(g->canPutGroup.size(), c.places);
        EXPECT_EQ(g->Status, c.status);
        EXPECT_EQ(g->TargetSquares.has_value(), c.places > 0);
        EXPECT_EQ(g->_putStatus, c.places > 0 ? PutStatus::Vaild : PutStatus::NoVaild);
        if (!c.firstPlace.empty()) {
            ASSERT_FALSE(g->canPutGroup.empty());
            EXPECT_EQ(g->canPutGroup.front(), c.firstPlace);
        }
    }
}

TEST_F(PlacementTest, ExactlyOnePlaceIsOnlyOneWithThatPlaceAsTarget) {
    // The 1x5 fits only along the start of the top row: a block in column 4 of every other row and one at
    // the sixth cell of the top row.
    StartLevelWithTray({33});
    // Every run of five in a row of nine covers column 4, so a block there shuts rows 1 to 8. In
    // row 0 the block at 5 is covered by the runs that start at 1 to 4, which leaves the run from
    // 0.
    std::vector<int> blockers = {5};
    for (int r = 1; r < 9; ++r) blockers.push_back(r * 9 + 4);
    FillCells(blockers);
    BlockGroup* g = Tray(0);
    field->CheckPutBlock(g);
    EXPECT_EQ(g->Status, BlockGroup::GroupStatus::OnlyOne);
    ASSERT_TRUE(g->TargetSquares);
    EXPECT_EQ(Ids(*g->TargetSquares), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PlacementTest, TargetOfManyPlacesIsOneOfThem) {
    StartLevelWithTray({41});
    // Nine of the 49 anchors would cover cell 40, which leaves 40 places to draw from. Twenty
    // draws that all gave the same place would be practically impossible if the choice is random.
    FillCells({40});
    BlockGroup* g = Tray(0);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 20; ++i) {
        field->CheckPutBlock(g);
        ASSERT_TRUE(g->TargetSquares);
        const auto ids = Ids(*g->TargetSquares);
        // The target has to be one of the places listed by the same call, as a complete set of
        // cells in the same order.
        EXPECT_NE(std::find(g->canPutGroup.begin(), g->canPutGroup.end(), ids), g->canPutGroup.end());
        seen.insert(ids);
    }
    // Drawn from the shared generator, not always the first place.
    EXPECT_GT(seen.size(), 1u);
}

// The grid points touch every 3x3 window once, so a single kind of block wrongly taken for free
// would give the 3x3 a place. Boards come from the level data and are set before the start; blasts
// are put on the running board afterwards.
TEST_F(PlacementTest, NothingFitsOnWoodenBoardsAndSpecialBlocks) {
    struct Case {
        const char* name;
        BlockType type;
        bool preset;
    };
    const std::vector<Case> cases = {
        {"wooden board of the level", BlockType::Solid, true},
        {"double wooden board of the level", BlockType::Solid2, true},
        {"row blast", BlockType::CrushRow, false},
        {"column blast", BlockType::CrushCol, false},
        {"3x3 blast", BlockType::Crush3x3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stage is shared by all cases of the loop, so the cells of the previous case are
        // wiped first. Without this, the boards of an earlier case would still block the piece and
        // hide a failure in a later one.
        stage.data.assign(StageData::kCellCount, SquareData{});
        if (c.preset)
            for (int id : GridPoints()) SetCell(id, c.type);
        StartLevelWithTray({41});
        if (!c.preset)
            for (int id : GridPoints()) PlaceBlock(id, c.type);
        field->CheckPutBlock(Tray(0));
        EXPECT_EQ(Tray(0)->Status, BlockGroup::GroupStatus::Disable);
        EXPECT_FALSE(Tray(0)->TargetSquares);
    }
}

// UpdateGroupStatus takes a flag that decides whether a tray without any fitting piece is logged.
// The first half calls it twice on the same board, so the flag alone makes the difference.
TEST_F(PlacementTest, NoPieceFittingIsReportedOnlyWhenAsked) {
    StartLevelWithTray({41, 41});
    FillCells(GridPoints());
    engine::LogCapture::Clear();
    field->UpdateGroupStatus(false);
    EXPECT_FALSE(engine::LogCapture::Contains("no valid group!"));
    field->UpdateGroupStatus(true);
    EXPECT_TRUE(engine::LogCapture::Contains("no valid group!"));

    // One piece that fits is enough.
    StartLevelWithTray({41, 1});
    FillCells(GridPoints());
    engine::LogCapture::Clear();
    field->UpdateGroupStatus(true);
    EXPECT_FALSE(engine::LogCapture::Contains("no valid group!"));
}

// --- Pick-up and the landing preview -------------------------------------------------------------------

TEST_F(PlacementTest, OnlyOnePieceShowsItsPlaceInItsColourAtPickUp) {
    StartLevelWithTray({41});
    FillCells(OnePlaceFor3x3());
    BlockGroup* g = Tray(0);
    // The colour is set before the pick-up because the marker's sprite is checked against it: a
    // pink piece must show the square's pink sprite.
    g->SetTargetColor(BlockColorType::pink);
    field->UpdateGroupStatus(false);
    ASSERT_EQ(g->Status, BlockGroup::GroupStatus::OnlyOne);
    const auto target = Ids(*g->TargetSquares);

    // Pressed but not dragged. The markers seen here therefore come from the pick-up itself, and
    // checkPutList stays empty because no landing preview has run yet.
    engine::PointerEvent e;
    g->OnMouseDown(e);
    for (int id = 0; id < 81; ++id) {
        SCOPED_TRACE(id);
        const bool inTarget = std::find(target.begin(), target.end(), id) != target.end();
        EXPECT_EQ(Active(Sq(id).selected), inTarget);
        if (inTarget) {
            EXPECT_EQ(Sq(id).selected->GetComponent<engine::SpriteRenderer>()->sprite().name, Sq(id).spritePink);
        }
    }
    EXPECT_TRUE(field->checkPutList.empty());

    // The markers go when the piece is dropped.
    g->OnMouseUp();
    for (int id = 0; id < 81; ++id) EXPECT_FALSE(Active(Sq(id).selected)) << id;
}

// On an empty board the 3x3 has 49 places. A target is still drawn among them, but the markers are
// kept for a piece with a single place, so none may appear.
TEST_F(PlacementTest, PickUpOfAPieceWithManyPlacesShowsNoTargetMarkers) {
    StartLevelWithTray({41});
    engine::PointerEvent e;
    Tray(0)->OnMouseDown(e);
    for (int id = 0; id < 81; ++id) EXPECT_FALSE(Active(Sq(id).selected)) << id;
}

// With its first block over 30, the 3x3 covers rows 3 to 5 and columns 3 to 5. checkPutList holds
// the same cells as the markers and EnablePut agrees, so what is shown is also what a release
// would use.
TEST_F(PlacementTest, PreviewOverFreeCellsShowsLandingMarkers) {
    StartLevelWithTray({41});
    BlockGroup* g = Hover(0, 30);
    EXPECT_EQ(ShadowCells(), (std::vector<int>{30, 31, 32, 39, 40, 41, 48, 49, 50}));
    EXPECT_EQ(field->checkPutList, (std::vector<int>{30, 31, 32, 39, 40, 41, 48, 49, 50}));
    EXPECT_TRUE(g->EnablePut());

    // Moved on, the old markers go.
    HoverMore(g, 0);
    EXPECT_EQ(ShadowCells(), (std::vector<int>{0, 1, 2, 9, 10, 11, 18, 19, 20}));
}

TEST_F(PlacementTest, NoPreviewWhenABlockIsOffTheBoardOrOverAFilledCell) {
    struct Case {
        const char* name;
        int piece;
        int cell;
        std::vector<int> filled;
        std::vector<int> closed; // cells that refuse pieces, as during a lesson
    };
    const std::vector<Case> cases = {
        // The upright 1x5 from row 7 down reaches past the bottom edge.
        {"off the bottom edge", 34, 63, Row(8, {72}), {}},
        {"over a filled cell", 41, 30, {40, 0, 1, 2, 3, 4, 5, 6, 7}, {}},
        {"over a cell that refuses pieces", 41, 30, {}, {50}},
    };
    // Each case first hovers at 36, where the piece fits, and then moves to a cell where it does
    // not. In the first case the upright 1x5 at 36 reaches 72 and completes row 8, so the bright
    // look of that row has to be undone too. From 63 the piece still covers 72 but runs off the
    // board, and one block outside must cancel the preview for all of them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevelWithTray({c.piece});
        FillCells(c.filled);
        for (int id : c.closed) Sq(id).SetCanPut(false);
        // An earlier preview over free cells, so that the test sees it go.
        BlockGroup* g = Hover(0, 36);
        ASSERT_FALSE(ShadowCells().empty());
        HoverMore(g, c.cell);
        EXPECT_TRUE(ShadowCells().empty());
        EXPECT_TRUE(BrightCells().empty());
        EXPECT_TRUE(field->checkPutList.empty());
        EXPECT_FALSE(g->EnablePut());
        // Released without a valid landing, the piece must be back in its slot as the same object,
        // and the attempt must not count as a step.
        g->OnMouseUp();
        EXPECT_EQ(Tray(0), g);
        EXPECT_EQ(field->totalStep, 0);
    }
}

TEST_F(PlacementTest, MovingWithinTheSameCellsDoesNotRedoThePreview) {
    StartLevelWithTray({1});
    BlockGroup* g = Hover(0, 40);
    // A mark the preview would wipe if it ran again.
    Sq(0).preCrushCountForAfterPut = 7;
    // A shift of 0.2 on each axis leaves the block over cell 40. The planted 7 survives if the
    // preview is skipped for unchanged cells; the move to 41 then shows that a real change resets
    // the count to 0.
    HoverMore(g, 40, {0.2f, -0.2f});
    EXPECT_EQ(Sq(0).preCrushCountForAfterPut, 7);
    EXPECT_EQ(field->checkPutList, std::vector<int>{40});

    HoverMore(g, 41);
    EXPECT_EQ(Sq(0).preCrushCountForAfterPut, 0);
    EXPECT_EQ(field->checkPutList, std::vector<int>{41});
}

// Each filled cell lies in one of the two completed lines and counts 1, while the crossing at 40
// lies in both and counts 2. Cell 40 is absent from the bright list because the dragged block is
// not on the board yet.
TEST_F(PlacementTest, RowAndColumnThroughOneCellAreBothPreviewed) {
    StartLevelWithTray({1});
    std::vector<int> filled = Row(4, {40});
    for (int id : Column(4, {40})) filled.push_back(id);
    FillCells(filled);
    Hover(0, 40);

    std::vector<int> expected(81, 0);
    for (int id : filled) expected[static_cast<size_t>(id)] = 1;
    expected[40] = 2;
    EXPECT_EQ(AfterPutCounts(), expected);

    std::vector<int> bright = filled;
    std::sort(bright.begin(), bright.end());
    EXPECT_EQ(BrightCells(), bright);
}

TEST_F(PlacementTest, PreviewBrightensTheAreaOfASpecialBlockInALine) {
    StartLevelWithTray({1});
    // Row 0 is completed by the piece at 8; a row blast at 3 in it reaches nothing more, a column blast at
    // 5 reaches its column, where a 3x3 blast at 50 chains on.
    FillCells(Row(0, {8, 3, 5}));
    PlaceBlock(3, BlockType::CrushRow);
    PlaceBlock(5, BlockType::CrushCol);
    PlaceBlock(50, BlockType::Crush3x3);
    // Cell 60 lies outside column 5, so it can brighten only through the 3x3 blast at 50, which
    // itself is reached by the column blast. Cell 80 is outside row 0, column 5 and that 3x3 area,
    // and serves as the counterexample.
    FillCells({23, 41, 59, 60, 80});
    Hover(0, 8);

    const std::vector<int> bright = BrightCells();
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 50, 41, 59, 60}) EXPECT_NE(std::find(bright.begin(), bright.end(), id), bright.end()) << id;
    // Neither in a previewed line nor in an area.
    for (int id : {80}) EXPECT_EQ(std::find(bright.begin(), bright.end(), id), bright.end()) << id;
    // The counts are those of full lines only.
    EXPECT_EQ(Sq(50).preCrushCountForAfterPut, 0);
    // The blast at 3 counts once for row 0. The block at 50 brightens but stays at 0, since being
    // caught in a blast area is not the same as lying in a full line.
    EXPECT_EQ(Sq(3).preCrushCountForAfterPut, 1);
}

// With the piece at 8 all nine cells of row 0 would be occupied, yet the board at 4 stops the row
// from counting as complete. The landing marker at 8 still appears, because the piece itself fits.
TEST_F(PlacementTest, WoodenBoardsKeepALineFromCompleting) {
    StartLevelWithTray({1});
    FillCells(Row(0, {8, 4}));
    PlaceBlock(4, BlockType::Solid);
    Hover(0, 8);
    EXPECT_TRUE(BrightCells().empty());
    EXPECT_EQ(Sq(0).preCrushCountForAfterPut, 0);
    EXPECT_EQ(ShadowCells(), std::vector<int>{8});
}

// What the second tray piece should show while the first is held over `dragTo`. The status is
// expected before the hover and during it; a hint belongs to a change between fitting and not
// fitting.
struct HintCase {
    const char* name;
    std::vector<int> filled;
    int dragTo;
    BlockGroup::GroupStatus statusBefore;
    BlockGroup::GroupStatus statusDuring;
    bool noFitHint;
    bool crushHint;
};

TEST_F(PlacementTest, AfterPutHintsFlashOnPiecesWhoseFitTheMoveChanges) {
    std::vector<int> onlyTopRow = {5};
    for (int r = 1; r < 9; ++r) onlyTopRow.push_back(r * 9 + 4);
    // Row 0 holds 8 blocks, column 4 down to row 7, and row 8 is blocked at 3 and 5: no 1x5 place until the
    // top row is cleared.
    std::vector<int> noPlace = Row(0, {8});
    for (int r = 1; r < 8; ++r) noPlace.push_back(r * 9 + 4);
    // Blocks at columns 3 and 5 shut row 8 in place of one at 76. With column 4 already filled
    // from row 0 to row 7, a block at 76 would complete that column. Every run of five in row 8
    // still covers 75 or 77.
    noPlace.push_back(75);
    noPlace.push_back(77);

    const std::vector<HintCase> cases = {
        {"the move takes the only place", onlyTopRow, 2, BlockGroup::GroupStatus::OnlyOne,
         BlockGroup::GroupStatus::Disable, true, false},
        {"the move clears a row for it", noPlace, 8, BlockGroup::GroupStatus::Disable,
         BlockGroup::GroupStatus::Enable, false, true},
        {"the move changes nothing for it", onlyTopRow, 80, BlockGroup::GroupStatus::OnlyOne,
         BlockGroup::GroupStatus::OnlyOne, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevelWithTray({1, 33});
        FillCells(c.filled);
        // Gives the waiting piece its status for the board just filled, so that the hover has a
        // correct starting point to change.
        field->UpdateGroupStatus(false);
        BlockGroup* other = Tray(1);
        ASSERT_EQ(other->Status, c.statusBefore);

        // In the first case the held 1x1 takes cell 2 of the run 0 to 4, so the 1x5 loses its
        // place. In the second it completes row 0 at 8, and the 1x5 is judged as if that row were
        // already gone. Nothing has been put yet, so these statuses are provisional.
        BlockGroup* g = Hover(0, c.dragTo);
        EXPECT_EQ(other->Status, c.statusDuring);
        EXPECT_EQ(Active(&other->noVaildHint->gameObject()), c.noFitHint);
        EXPECT_EQ(Active(&other->crushHint->gameObject()), c.crushHint);
        if (c.noFitHint || c.crushHint) {
            const auto& hint = c.noFitHint ? other->noVaildHint : other->crushHint;
            EXPECT_EQ(hint->animationName(), "animation");
        }
        // The dragged piece is left alone.
        EXPECT_FALSE(Active(&g->noVaildHint->gameObject()));

        // Lifting over the tray returns the piece, hides the hints and restores the real fit.
        engine::PointerEvent e;
        // The drag to this point leaves the board, so the release is no put. The hints, counts and
        // bright looks must go, and the other piece's status must return to that of the real
        // board.
        e.worldPosition = {0, -5};
        g->OnMouseDrag(e);
        g->OnMouseUp();
        EXPECT_FALSE(Active(&other->noVaildHint->gameObject()));
        EXPECT_FALSE(Active(&other->crushHint->gameObject()));
        EXPECT_EQ(other->Status, c.statusBefore);
        EXPECT_EQ(AfterPutCounts(), std::vector<int>(81, 0));
        EXPECT_TRUE(BrightCells().empty());
    }
}

// --- The put -------------------------------------------------------------------------------------------

TEST_F(PlacementTest, PutMovesTheBlocksOntoTheSquares) {
    StartLevelWithTray({41, 1, 1});
    BlockGroup* g = Tray(0);
    g->SetTargetColor(BlockColorType::orange);
    // Watches the piece itself. Its nine blocks change parent to the squares and live on, while
    // the emptied group must be gone after the next frame.
    const engine::Ref<BlockGroup> ref(g);
    // Across four boxes, so that nothing is eliminated.
    ASSERT_TRUE(DragTo(0, 10));

    for (int id : {10, 11, 12, 19, 20, 21, 28, 29, 30}) {
        SCOPED_TRACE(id);
        Block* b = Sq(id).block.Get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Index, id);
        EXPECT_EQ(b->gameObject().parent(), &Sq(id).gameObject());
        EXPECT_EQ(b->transform().localPosition(), engine::Vector3::zero());
        EXPECT_EQ(b->transform().localScale(), engine::Vector3::one());
        EXPECT_EQ(b->blockColorType, BlockColorType::orange);
        EXPECT_TRUE(b->IsInGameField());
        EXPECT_FALSE(Active(Sq(id).shadow));
    }
    EXPECT_EQ(field->totalStep, 1);
    EXPECT_EQ(field->OfferedGroups().size(), 2u);
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(PlacementTest, DropOverAFilledCellReturnsThePieceToItsSlot) {
    StartLevelWithTray({41});
    FillCells({40});
    BlockGroup* g = Tray(0);
    EXPECT_FALSE(DragTo(0, 30));
    EXPECT_EQ(Tray(0), g);
    EXPECT_FALSE(g->isDown);
    EXPECT_FALSE(g->isDrag);
    // Twenty frames give the return to the slot time to finish. At rest the piece sits at its
    // slot's origin and its blocks have the smaller tray scale of 0.5.
    Frames(20);
    EXPECT_EQ(g->transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(g->cubes.front()->transform().localScale(), engine::Vector3(0.5f, 0.5f, 0));
    EXPECT_FALSE(Sq(30).block);
    EXPECT_EQ(field->totalStep, 0);
}

// The bomb is part of the level data, so it is set before the start. A lone block at 40 completes
// no line, which leaves the changed block on the board to be examined.
TEST_F(PlacementTest, PutOnABombCellBecomesA3x3BlockBeforeTheElimination) {
    stage.data[40].changeBlock.type = ChangeBlockType::Board_bomb;
    StartLevelWithTray({1, 1});
    ASSERT_TRUE(DragTo(0, 40));
    ASSERT_TRUE(Sq(40).block);
    EXPECT_EQ(Sq(40).block->blockType, BlockType::Crush3x3);
}

// The tray starts with a single piece, so this put empties it. All three slots are checked without
// running a frame in between, which pins the refill to the put itself.
TEST_F(PlacementTest, LastPutRefillsTheTrayAtOnce) {
    StartLevelWithTray({1});
    ASSERT_EQ(field->OfferedGroups().size(), 1u);
    ASSERT_TRUE(DragTo(0, 40));
    EXPECT_EQ(field->OfferedGroups().size(), 3u);
    for (int slot = 0; slot < 3; ++slot) EXPECT_NE(Tray(slot), nullptr) << slot;
}

TEST_F(PlacementTest, NoFitIsReportedHalfASecondAfterThePut) {
    // The 3x3 never fits among the grid points; once the 1x1 is put nothing on offer fits.
    StartLevelWithTray({1, 41});
    FillCells(GridPoints());
    engine::LogCapture::Clear();
    ASSERT_TRUE(DragTo(0, 0));
    EXPECT_FALSE(engine::LogCapture::Contains("no valid group!"));
    // At 60 frames per second, 20 frames are about 0.33 s and the 15 after them bring the total to
    // about 0.58 s, so the two checks lie on either side of the half second.
    Frames(20);
    EXPECT_FALSE(engine::LogCapture::Contains("no valid group!"));
    Frames(15);
    EXPECT_TRUE(engine::LogCapture::Contains("no valid group!"));
}

TEST_F(PlacementTest, QuickRefillRefillsEachSlotAtOnceWhileItLasts) {
    UserDataManager::Inventory().consumable.isHighSpeedFlush = true;
    StartLevelWithTray({1, 1, 1});
    // Set after the level has started, so that the test knows the exact count. The puts take it
    // from 3 to 2, 1 and 0, and each refills the slot it emptied. The effect is on while refills
    // remain, so it is already off after the third put, although that put was still refilled.
    rules->gameFieldData->flushCount = 3;
    // Corners for the 1x1 pieces, then a cell any refilled shape can start from.
    const std::vector<int> cells = {0, 8, 72, 30};
    for (int put = 0; put < 3; ++put) {
        SCOPED_TRACE(put);
        ASSERT_TRUE(DragTo(put, cells[static_cast<size_t>(put)]));
        EXPECT_EQ(field->OfferedGroups().size(), 3u);
        EXPECT_NE(Tray(put), nullptr);
        EXPECT_EQ(rules->gameFieldData->flushCount, 2 - put);
        EXPECT_EQ(Active(field->quickFlushEffect), put < 2);
        Frame();
    }
    // Over: the next put leaves its slot empty.
    ASSERT_TRUE(DragTo(0, cells[3]));
    EXPECT_EQ(field->OfferedGroups().size(), 2u);
    EXPECT_EQ(rules->gameFieldData->flushCount, 0);
}

TEST_F(PlacementTest, PutCountsAsAMoveInTheRules) {
    stage.limit = LIMIT::Step;
    stage.step = 10;
    StartLevelWithTray({1, 1, 1});
    const int before = rules->gameFieldData->curStep;
    ASSERT_TRUE(DragTo(0, 40));
    // The check is that a put changes the step counter under a step limit, whichever way it runs.
    // The same put also marks the level as begun.
    EXPECT_NE(rules->gameFieldData->curStep, before);
    EXPECT_TRUE(GameFieldDataManager::isBegin.Get());
}

TEST_F(PlacementTest, PutOfARotatedPieceCountsTheRotateItem) {
    StartLevelWithTray({1, 1, 1}, 7);
    // The turned state is set directly on the piece's rotate item. The use is counted and logged
    // when the piece is put, and the second put shows that the count stays at 1 for a piece that
    // was not turned.
    Tray(0)->rotateChooseItem->isRotate = true;
    engine::LogCapture::Clear();
    ASSERT_TRUE(DragTo(0, 40));
    EXPECT_EQ(rules->gameFieldData->rotateCount, 1);
    EXPECT_TRUE(engine::LogCapture::Contains(R"("level_prop_use",{"level_index":7,"prop_type":"rotate","use_count":1})"));

    // An unturned piece uses no item.
    ASSERT_TRUE(DragTo(1, 0));
    EXPECT_EQ(rules->gameFieldData->rotateCount, 1);
}

// --- Put analytics -------------------------------------------------------------------------------------

TEST_F(PlacementTest, PutAnalyticsGoOutOnLevelsTwoAndThreeAndNeverFromLevelEleven) {
    struct Case {
        int level;
        bool advancesTarget;
        bool sent;
    };
    // Levels 2 and 3 report even a put that clears nothing. Level 5 reports when the put advances
    // a target and stays silent otherwise. Levels 11 and 12 stay silent even though a target
    // advances.
    const Case cases[] = {{2, false, true}, {3, false, true}, {5, false, false}, {5, true, true},
                          {11, true, false}, {12, true, false}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.advancesTarget ? ", a pink row" : ""));
        StartLevelWithTray({1, 1, 1}, c.level);
        // The rest of row 4 in pink: the put then advances the level's pink target.
        if (c.advancesTarget) FillCells({36, 37, 38, 39, 41, 42, 43, 44}, BlockColorType::pink);
        engine::LogCapture::Clear();
        ASSERT_TRUE(DragTo(0, 40));
        EXPECT_EQ(engine::LogCapture::Contains("level_block_put"), c.sent);
        // Lets what the put started play on before the next case starts its level.
        Frames(40);
    }
}

TEST_F(PlacementTest, PutAnalyticsListTheTargetsThePutAdvanced) {
    StartLevelWithTray({1, 1, 1}, 5);
    // The rules' lists and the record of what the put took are filled by hand, so the report can
    // be tested without playing an elimination. A target is listed when the level requires it and
    // this put took some of it; Ice fails the second condition and Gem the first.
    GameFieldData& data = *rules->gameFieldData;
    data.targetList[static_cast<size_t>(Target::Clods)] = 4;
    data.curtargetList[static_cast<size_t>(Target::Clods)] = 3;
    data.targetList[static_cast<size_t>(Target::Ice)] = 2; // required, but this put took none
    data.curtargetList[static_cast<size_t>(Target::Ice)] = 1;
    data.targetList[static_cast<size_t>(Target::blueBlock)] = 9;
    data.curtargetList[static_cast<size_t>(Target::blueBlock)] = 5;
    field->_blockCrushes = BlockCrush{};
    field->_blockCrushes[Target::Clods] = 1;
    field->_blockCrushes[Target::blueBlock] = 2;
    field->_blockCrushes[Target::Gem] = 1; // taken, but not a target of the level

    engine::LogCapture::Clear();
    const auto tracks = field->TrackHelperForPut(4, true, Tray(0));
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].target, "Clods");
    EXPECT_EQ(tracks[0].targetCount, 4);
    // The current count is the value in curtargetList, 3, not the single one this put took.
    EXPECT_EQ(tracks[0].curCount, 3);
    EXPECT_EQ(tracks[1].target, "blueBlock");
    EXPECT_EQ(tracks[1].targetCount, 9);
    EXPECT_EQ(tracks[1].curCount, 5);
    // The index is the first argument of the call, and the ID is that of the tray piece handed in,
    // here piece 1.
    EXPECT_TRUE(engine::LogCapture::Contains("\"block_index\":4"));
    EXPECT_TRUE(engine::LogCapture::Contains("\"block_ID\":1"));

    // Nothing advanced on level 5: nothing to report.
    field->_blockCrushes = BlockCrush{};
    engine::LogCapture::Clear();
    EXPECT_TRUE(field->TrackHelperForPut(5, false, Tray(0)).empty());
    EXPECT_FALSE(engine::LogCapture::Contains("level_block_put"));
}

// --- Placement on cell masks against the walk over the squares ------------------------------------------

namespace {

using Cells = std::vector<std::vector<int>>;

bool IsWoodenType(BlockType t) { return t == BlockType::Solid || t == BlockType::Solid2; }
bool IsBreakable(BlockType t) { return t >= BlockType::Normal && t <= BlockType::Crush3x3; }

// The fit test as it walks the squares: every place, in anchor order, whose covered cells pass `isFree`.
Cells WalkPlaces(GameField& field, const BlockGroup& group, const std::function<bool(const Square&)>& isFree) {
    Cells places;
    if (!group.Data || group.cubes.empty()) return places;
    for (int i = 0; i <= 9 - group.Data->row; ++i)
        for (int j = 0; j <= 9 - group.Data->column; ++j) {
            std::vector<int> place;
            bool fits = true;
            for (const auto& b : group.cubes) {
                const int r = i + b->Delta.row, c = j + b->Delta.col;
                Square* sq = r >= 0 && r < 9 && c >= 0 && c < 9 ? field.SquareAt(r * 9 + c) : nullptr;
                if (!sq || !isFree(*sq)) {
                    fits = false;
                    break;
                }
                place.push_back(sq->id);
            }
            if (fits) places.push_back(place);
        }
    return places;
}

// What a preview of blocks on the empty cells `covered` finds, walking each line's cells and then the areas
// of the special blocks those lines reach, chain by chain.
struct Walked {
    int lines = 0;
    int areas = 0;                           // areas that reach at least one block other than a wooden board
    std::vector<int> counts = std::vector<int>(81, 0); // previewed lines through each cell
    std::vector<int> cells;                  // the lines' cells and the areas' cells
};

Walked WalkPreview(GameField& field, const std::vector<int>& covered) {
    Walked w;
    const auto counts = [&](int id) {
        const Square* sq = field.SquareAt(id);
        return sq->block && !IsWoodenType(sq->block->blockType);
    };
    // The cells whose top unit a line or an area collects, one list per line or area.
    std::vector<std::vector<int>> pass;
    for (int kind = 0; kind < 3; ++kind)
        for (int k = 0; k < 9; ++k) {
            const auto line = GameField::LineCells(kind, k);
            int n = 0, m = 0;
            std::vector<int> units;
            for (int id : line) {
                if (!field.SquareAt(id)->block) {
                    if (std::find(covered.begin(), covered.end(), id) != covered.end()) ++n;
                } else if (counts(id)) {
                    ++m;
                    units.push_back(id);
                }
            }
            if (n + m != 9) continue;
            ++w.lines;
            pass.push_back(units);
            for (int id : line) {
                ++w.counts[static_cast<size_t>(id)];
                w.cells.push_back(id);
            }
        }
    // A unit is a block only where no ice lies over it; each special block blasts once.
    std::vector<int> handled;
    while (!pass.empty()) {
        std::vector<std::vector<int>> next;
        std::vector<int> blasted;
        for (const auto& units : pass)
            for (int id : units) {
                const Square* sq = field.SquareAt(id);
                if (sq->obstacle || !sq->block) continue;
                if (std::count(handled.begin(), handled.end(), id) || std::count(blasted.begin(), blasted.end(), id))
                    continue;
                blasted.push_back(id);
                const int r = id / 9, c = id % 9;
                std::vector<int> area;
                for (int a = 0; a < 81; ++a) {
                    const int ar = a / 9, ac = a % 9;
                    const bool in = (sq->block->blockType == BlockType::CrushRow && ar == r) ||
                                    (sq->block->blockType == BlockType::CrushCol && ac == c) ||
                                    (sq->block->blockType == BlockType::Crush3x3 && std::abs(ar - r) <= 1 &&
                                     std::abs(ac - c) <= 1);
                    if (in && a != id) area.push_back(a);
                }
                std::vector<int> reached;
                for (int a : area) {
                    w.cells.push_back(a);
                    if (counts(a)) reached.push_back(a);
                }
                if (!reached.empty()) ++w.areas;
                next.push_back(reached);
            }
        handled.insert(handled.end(), blasted.begin(), blasted.end());
        pass = std::move(next);
    }
    return w;
}

// After the previewed move a cell is free when it is not under the dragged piece unless a previewed line
// passes it, and holds no block or one those lines destroy once they have broken its ice.
bool FreeAfterPreview(const Square& sq, const std::vector<int>& under, const Walked& w) {
    const int lines = w.counts[static_cast<size_t>(sq.id)];
    if (std::find(under.begin(), under.end(), sq.id) != under.end() && lines <= 0) return false;
    const Block* b = sq.block.Get();
    if (!b) return true;
    int h = lines;
    if (sq.obstacle && h > 0) h -= static_cast<int>(sq.obstacle->blockType);
    return h > 0 && IsBreakable(b->blockType);
}

Cells PlacesOfAnchors(const BlockGroup& group, BoardMask anchors) {
    Cells places;
    while (anchors.Any()) {
        const int a = anchors.First();
        anchors.Set(a, false);
        std::vector<int> place;
        for (const auto& b : group.cubes) place.push_back(a + b->Delta.row * 9 + b->Delta.col);
        places.push_back(place);
    }
    return places;
}

// Nine rows of nine. Blocks: '.' none, 'x' plain, 'W' wooden board, 'D' double board, 'R' row blaster,
// 'C' column blaster, 'B' 3x3 blaster. Ice: '1', '2'; change cells: 'r' row, 'c' column, 'b' bomb.
struct MaskBoard {
    const char* name;
    std::vector<std::string> blocks;
    std::vector<std::string> layers;
    // Single blocks put one after the other, each followed by this many frames of its sweeps; a put whose
    // frames are too few for its sweeps leaves cells pending destruction.
    std::vector<std::pair<int, int>> puts;
    // A cell whose block must still wait for its sweep when the comparison runs (-1: none).
    int pendingCell = -1;
};

void PrintTo(const MaskBoard& board, std::ostream* os) { *os << board.name; }

BlockType BlockOf(char c) {
    switch (c) {
    case 'x': return BlockType::Normal;
    case 'W': return BlockType::Solid;
    case 'D': return BlockType::Solid2;
    case 'R': return BlockType::CrushRow;
    case 'C': return BlockType::CrushCol;
    case 'B': return BlockType::Crush3x3;
    default: return BlockType::None;
    }
}

const std::vector<std::string> kNoBlocks(9, ".........");
const std::vector<std::string> kNoLayers(9, ".........");

const MaskBoard kMaskBoards[] = {
    {"empty", kNoBlocks, kNoLayers, {}},
    {"crowded, one empty diagonal in three",
     {".xx.xx.xx", "x.xx.xx.x", "xx.xx.xx.", ".xx.xx.xx", "x.xx.xx.x", "xx.xx.xx.", ".xx.xx.xx", "x.xx.xx.x",
      "xx.xx.xx."},
     kNoLayers,
     {}},
    {"lines one or two short, specials, ice and boards",
     {"..xRxxxxx", "xxxxxxxx.", "xxx.x.xxx", "x..xxx..x", "x..x.x..x", "xxxxBxWx.", ".........", "xxxDxxxx.",
      "xxxxCxxx."},
     {"...1.....", "........2", ".........", "...2.....", ".........", "......1..", ".........", ".........",
      "........."},
     {}},
    {"a full row from the start and chained specials under and beside ice",
     {"xxxxxxxxx", "xRx.x.xB.", ".x.....x.", "...C.....", ".........", "...x.....", "......B..", "......x..",
      "........."},
     {".........", ".1.......", ".........", "...2.....", ".........", ".........", "......1..", ".........",
      "........."},
     {}},
    {"change cells and ice on empty cells, a put on the bomb cell",
     {"xxxxxxxx.", ".........", "..x......", ".........", "....x....", ".........", "......x..", ".........",
      "xxxxxxx.."},
     {".........", "..r......", "....c....", "..1......", ".....2...", "..b......", ".........", ".........",
      "........."},
     {{5 * 9 + 2, 90}}},
    {"a put that clears a row through ice and a board beside it",
     {"xxxxxxxx.", "W........", "...x.....", "...x.....", ".........", ".........", ".........", ".........",
      "........."},
     {"..2......", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
      "........."},
     {{8, 90}}},
    {"3x3 blasters on the left and right edges, other blasters just across them",
     {".........", ".........", "xxxxxxx.B", "R..x.....", ".........", "........C", "B.xxxxxxx", "........x",
      "........."},
     kNoLayers,
     {}},
    {"a row half swept, a column and a blaster through its pending cells",
     {"......xx.", "......xx.", "......x..", "......xx.", "xxxxxxCx.", "......xx.", "......xx.", ".......x.",
      "......xx."},
     {".........", ".........", ".........", ".........", "..1......", ".........", ".........", ".........",
      "........."},
     {{4 * 9 + 8, 6}},
     4 * 9 + 6},
    {"a column put while a row through its top is still being swept",
     {"xxxxxxxx.", "........x", "........x", "........x", "........x", ".........", "........x", "........x",
      "....xxxxx"},
     kNoLayers,
     {{8, 4}, {5 * 9 + 8, 3}},
     4},
};

} // namespace

class MaskPlacementTest : public PlacementTest, public ::testing::WithParamInterface<MaskBoard> {
protected:
    void Build(const MaskBoard& board) {
        for (int id = 0; id < 81; ++id) {
            const char b = board.blocks[static_cast<size_t>(id / 9)][static_cast<size_t>(id % 9)];
            const char l = board.layers[static_cast<size_t>(id / 9)][static_cast<size_t>(id % 9)];
            SquareData& d = stage.data[static_cast<size_t>(id)];
            // Plain blocks come through the put path, the rest with the level.
            if (b != 'x') d.block.type = BlockOf(b);
            if (l == '1') d.obstacle.type = ObstacleType::Ice1;
            if (l == '2') d.obstacle.type = ObstacleType::Ice2;
            if (l == 'r') d.changeBlock.type = ChangeBlockType::Board_lightingRow;
            if (l == 'c') d.changeBlock.type = ChangeBlockType::Board_lightingCol;
            if (l == 'b') d.changeBlock.type = ChangeBlockType::Board_bomb;
        }
        StartLevel();
        for (int id = 0; id < 81; ++id)
            if (board.blocks[static_cast<size_t>(id / 9)][static_cast<size_t>(id % 9)] == 'x') PlaceBlock(id);
        for (const auto& [cell, frames] : board.puts) {
            field->OrderSpawnGroup({1});
            ASSERT_TRUE(DragTo(0, cell)) << "put on " << cell;
            // The masks follow every block the sweeps take, frame by frame.
            for (int f = 0; f < frames; ++f) {
                Frame();
                ASSERT_TRUE(field->CellMasksMatchSquares()) << "frame " << f << " after the put on " << cell;
            }
        }
        if (board.pendingCell >= 0) {
            ASSERT_TRUE(Sq(board.pendingCell).block) << "the sweeps ran out already";
        }
    }

    void Park(int pieceId) {
        ASSERT_TRUE(field->storageItem);
        engine::GameObject* go = field->blockGroupTemplate->Instantiate(&field->storageItem->gameObject());
        auto* group = go->GetComponent<BlockGroup>();
        group->InitWithData(BlockGroupDataService::Instance().GetGroupData(pieceId));
        field->storageItem->blockGroup = group;
    }

    std::vector<BlockGroup*> Pieces() {
        std::vector<BlockGroup*> pieces = field->OfferedGroups();
        if (BlockGroup* stored = field->StoredGroup()) pieces.push_back(stored);
        return pieces;
    }

    void ClearPreview() {
        for (const auto& sq : field->GetSquares()) sq->preCrushCountForAfterPut = 0;
        field->ResetBoardBlockStatus();
    }

    void ExpectFitsAsWalked() {
        field->UpdateGroupStatus(false);
        for (BlockGroup* g : Pieces())
            EXPECT_EQ(g->canPutGroup, WalkPlaces(*field, *g, [](const Square& sq) { return !sq.block; }))
                << "piece " << g->Data->id;
    }

    void ExpectHintsAsWalked() {
        for (BlockGroup* g : field->OfferedGroups()) {
            // A place kept from before stays when no place completes anything.
            const std::vector<int> previous = {-7};
            int best = 0;
            std::vector<int> bestPlace = previous;
            for (const auto& place : g->canPutGroup) {
                const Walked w = WalkPreview(*field, place);
                if (w.lines + w.areas > best) {
                    best = w.lines + w.areas;
                    bestPlace = place;
                }
            }
            g->canPutGroupResult.result = previous;
            g->canPutGroupResult.resultCrush = -1;
            field->OnCheckBlockCrushHint(g);
            EXPECT_EQ(g->canPutGroupResult.resultCrush, best) << "piece " << g->Data->id;
            EXPECT_EQ(g->canPutGroupResult.result, bestPlace) << "piece " << g->Data->id;
        }
    }

    // Every place of every piece on offer as a preview: its lines, bright cells and the others' fit after it.
    void ExpectPreviewsAsWalked() {
        for (BlockGroup* g : field->OfferedGroups()) ExpectPreviewsAsWalked(g);
    }
    void ExpectPreviewsAsWalked(BlockGroup* dragged) {
        const Cells places = dragged->canPutGroup;
        for (const auto& place : places) {
            SCOPED_TRACE("dragged piece " + std::to_string(dragged->Data->id) + " at " + std::to_string(place.front()));
            const Walked w = WalkPreview(*field, place);
            std::set<int> bright;
            for (int id : w.cells)
                if (Sq(id).block) bright.insert(id);
            dragged->isDrag = true;
            std::vector<Cells> walkedAfter;
            for (BlockGroup* g : Pieces())
                if (!g->isDrag)
                    walkedAfter.push_back(WalkPlaces(
                        *field, *g, [&](const Square& sq) { return FreeAfterPreview(sq, place, w); }));

            ClearPreview();
            field->checkPutList = place;
            for (size_t i = 0; i < place.size(); ++i) dragged->cubes[i]->ParentSquare = &Sq(place[i]);
            field->OnCheckShowBlockCrush(dragged);
            EXPECT_EQ(AfterPutCounts(), w.counts);
            const std::vector<int> lit = BrightCells();
            EXPECT_EQ(std::set<int>(lit.begin(), lit.end()), bright);
            size_t n = 0;
            for (BlockGroup* g : Pieces()) {
                if (g->isDrag) continue;
                EXPECT_EQ(PlacesOfAnchors(*g, field->FitAnchors(*g, field->AfterPutBlockedCells())), walkedAfter[n++])
                    << "after-put fit of piece " << g->Data->id;
            }
            for (const auto& b : dragged->cubes) b->ParentSquare = nullptr;
            dragged->isDrag = false;
            field->checkPutList.clear();
        }
        ClearPreview();
    }
};

TEST_P(MaskPlacementTest, PlacesPreviewsAndHintsAreThoseOfTheWalkOverTheSquares) {
    Build(GetParam());
    if (HasFatalFailure()) return;
    const std::vector<std::vector<int>> trays = {{1, 4, 5}, {10, 31, 33}, {24, 37, 2}};
    for (size_t t = 0; t < trays.size(); ++t) {
        SCOPED_TRACE("tray " + std::to_string(t));
        field->OrderSpawnGroup(trays[t]);
        if (t == 1) Park(24);
        ExpectFitsAsWalked();
        ExpectHintsAsWalked();
        ExpectPreviewsAsWalked();
    }
    // Nothing of the comparison moved a block past the masks.
    EXPECT_TRUE(field->CellMasksMatchSquares());

    // What was worked out for the board before is not reused once it changes: the sweeps run out, a block
    // comes on the first empty cell.
    SCOPED_TRACE("after the board changed");
    Frames(60);
    for (int id = 0; id < 81; ++id)
        if (!Sq(id).block) {
            PlaceBlock(id, BlockType::CrushRow);
            break;
        }
    ExpectFitsAsWalked();
    ExpectHintsAsWalked();
    EXPECT_TRUE(field->CellMasksMatchSquares());
}

INSTANTIATE_TEST_SUITE_P(Boards, MaskPlacementTest, ::testing::ValuesIn(kMaskBoards),
                         [](const ::testing::TestParamInfo<MaskBoard>& board) {
                             std::string name;
                             for (const char* c = board.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                                 else if (!name.empty() && name.back() != '_') name += '_';
                             }
                             return std::to_string(board.index) + "_" + name.substr(0, 40);
                         });
