// The rotate item: the mode with its choosers, turning a piece through its shape family, the special block
// carried along, the item charged for a turned placement, and the pieces turned back when the mode ends.
#include "fixtures/BoardFixture.h"

#include "board/BlockGroup.h"
#include "board/BlockGroupDataService.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/ChooseItem.h"
#include "elements/HammerUI.h"
#include "elements/RotateItem.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "progress/TaskData.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::set<std::pair<int, int>>;

// The shape cells of a catalogue record.
Cells ShapeOf(const BlockGroupData& d) {
    // Cells are (row, column) pairs counted from the shape's top left, the same form as the pairs
    // CellsOf makes, so the two sets can be compared directly.
    Cells cells;
    for (int i = 0; i < d.row; ++i)
        for (int j = 0; j < d.column; ++j)
            if (d.IsBlock(i, j)) cells.insert({i, j});
    return cells;
}

// The cells the blocks of a piece stand for.
Cells CellsOf(const BlockGroup& g) {
    // Empty entries of cubes are skipped. Two blocks with the same Delta would merge into one cell
    // of the set, so comparing with ShapeOf also catches blocks stacked on each other.
    Cells cells;
    for (const auto& b : g.cubes)
        if (b) cells.insert({b->Delta.row, b->Delta.col});
    return cells;
}

// The quarter turn clockwise of a shape of `rows` rows.
Cells TurnedClockwise(const Cells& cells, int rows) {
    // Cell (r, c) goes to (c, rows - 1 - r), so the top row becomes the right column. A lying bar
    // has rows 1, and (0,0), (0,1), (0,2) become (0,0), (1,0), (2,0). With two rows, (0,0) goes to
    // (0,1) and (1,0) to (0,0).
    Cells out;
    for (auto [r, c] : cells) out.insert({c, rows - 1 - r});
    return out;
}

} // namespace

// The mode itself lives in static state on RotateItem, so a test reads it through RotateItem::flag
// and RotateItem::isRotate, while each tray piece has a chooser with an isRotate of its own.
class RotateItemTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        button = engine::GameObject::Create("rotateItem")->AddComponent<RotateItem>();
        // Three items in stock are enough for every test here, and a charge of one stays visible
        // as a drop to two.
        UserDataManager::Inventory().consumable.rotateItem = 3;
    }

    // Both chooser helpers dereference the piece in the slot, so they are for slots that still
    // hold one, not for a slot whose piece has been placed.
    ChooseItem& Chooser(int slot) { return *Tray(slot)->rotateChooseItem.Get(); }
    bool ChooserShown(int slot) { return Tray(slot)->rotateChooseItem->gameObject().activeSelf(); }
    int Owned() { return UserDataManager::Inventory().consumable.rotateItem; }
    // A daily task counting rotate uses, as the day's task list would hold it.
    void GiveUseRotateTask() {
        // The id 901 ties the task's definition to the player's progress record. The amount of 10
        // is far above what a case counts, so the task stays unfinished.
        useRotate.id = 901;
        useRotate.taskType = TaskType::UseRotate;
        useRotate.taskAmount = 10;
        // The manager is given the address of the fixture's member, not a copy, which is why
        // useRotate is a field and not a local of this method.
        TaskManager::Instance()->curTasks = {&useRotate};
        UserDataManager::GameData().task.uGameTasks = {UGameTask{901, 0, 0, false}};
    }
    // Reads the first progress record; at(0) throws if GiveUseRotateTask has not filled the list
    // before.
    int UseRotateCount() { return UserDataManager::GameData().task.uGameTasks.at(0).curCount; }

    RotateItem* button = nullptr;
    TaskData useRotate;
};

// Puts every catalogue record in slot 0 in turn and taps its chooser as often as its family has
// shapes, so that the last tap has to bring the first shape back.
TEST_F(RotateItemTest, EveryFamilyTurnsThroughItsShapesClockwiseAndBack) {
    const auto& catalogue = BlockGroupDataService::Instance().groups;
    ASSERT_FALSE(catalogue.empty());
    // Counts the records of each type first, since the number of shapes in a family decides which
    // half of the loop below applies.
    std::map<int, int> familySize;
    for (const auto& rec : catalogue) ++familySize[rec.type];

    for (const auto& rec : catalogue) {
        SCOPED_TRACE("piece " + std::to_string(rec.id));
        StartLevelWithTray({rec.id, 1, 1});
        // OnRotate switches the mode on and off, and the flag is static, so it may still be on
        // from the previous record. It is switched off first so that the next call surely enters
        // the mode with the new tray.
        if (RotateItem::flag.Get()) button->OnRotate();
        button->OnRotate();
        ASSERT_TRUE(RotateItem::flag.Get());
        BlockGroup* piece = Tray(0);
        if (familySize[rec.type] == 1) {
            EXPECT_FALSE(piece->CheckCanRotate());
            EXPECT_FALSE(ChooserShown(0)) << "a shape without other orientations shows no chooser";
            continue;
        }
        ASSERT_TRUE(ChooserShown(0));
        const BlockColorType color = piece->FirstColor();
        const engine::Vector3 scale = piece->transform().localScale();
        const auto family = BlockGroupDataService::Instance().GetGroupsByType(rec.type);
        // Finds where this record stands in its family, because a turn moves on from there and not
        // from the family's first shape.
        size_t self = 0;
        while (self < family.size() && family[self]->id != rec.id) ++self;
        for (size_t turn = 1; turn <= family.size(); ++turn) {
            // Cells and row count are taken before the tap, since ChangeBlock gives the piece
            // another Data and the expected turn depends on the old height.
            const Cells before = CellsOf(*piece);
            const int rows = piece->Data->row;
            Chooser(0).ChangeBlock();
            const bool home = turn == family.size();
            // The index wraps round the family: with four shapes and self 2 the taps lead to 3, 0,
            // 1 and 2, the last being home.
            EXPECT_EQ(piece->Data->id, family[(self + turn) % family.size()]->id) << "the family's next shape";
            EXPECT_EQ(CellsOf(*piece), ShapeOf(*piece->Data)) << "the blocks are the new shape's";
            // This holds for a family of two as well: a standing bar of three turns (0,0), (1,0),
            // (2,0) into (0,2), (0,1), (0,0), which is the lying bar again.
            EXPECT_EQ(CellsOf(*piece), TurnedClockwise(before, rows)) << "each tap is a quarter turn clockwise";
            EXPECT_EQ(piece->FirstColor(), color);
            EXPECT_EQ(piece->transform().localScale().x, scale.x) << "the family's shapes share their size";
            // All blocks are plain here, so coming back to the first shape is enough to count as
            // not turned. With a special block the position of that block matters too.
            EXPECT_EQ(Chooser(0).isRotate, !home);
            EXPECT_EQ(Chooser(0).imgArrow->activeSelf(), !home);
            EXPECT_EQ(RotateItem::isRotate.Get(), !home);
        }
    }
}

// Follows one special block by position through a turn and then onto the board, which a comparison
// of cell sets alone could not do.
TEST_F(RotateItemTest, ATurnedSpecialBlockLandsOnTheCellTheQuarterTurnCarriesItTo) {
    // Piece 15's shape, a bent piece of four; its block in shape row 0 becomes a row blaster.
    StartLevelWithTray({15, 1, 1});
    BlockGroup* piece = Tray(0);
    Block* special = nullptr;
    for (const auto& b : piece->cubes)
        if (b->Delta.row == 0) special = b.Get();
    ASSERT_NE(special, nullptr);
    // Position and height are copied before the turn, because the piece has other Data and other
    // Delta values afterwards.
    const int r = special->Delta.row, c = special->Delta.col, rows = piece->Data->row;
    special->SetBlockType(BlockType::CrushRow, true);

    button->OnRotate();
    Chooser(0).ChangeBlock();
    // Looks the special block up again over all blocks instead of trusting the old pointer, and
    // counts, so a blaster that was doubled or lost in the turn fails the test.
    int specials = 0;
    Block* moved = nullptr;
    for (const auto& b : piece->cubes)
        if (b->blockType != BlockType::Normal) {
            ++specials;
            moved = b.Get();
        }
    ASSERT_EQ(specials, 1);
    EXPECT_EQ(moved->blockType, BlockType::CrushRow);
    // The same rule as in TurnedClockwise, for one cell: in a shape of three rows, (0,1) would go
    // to (1,2).
    EXPECT_EQ(moved->Delta.row, c);
    EXPECT_EQ(moved->Delta.col, rows - 1 - r);

    // Placed with its first block on cell 30, each block lands at its shape offset from it.
    const Block* first = piece->cubes.front().Get();
    // A board row has 9 cells, so one row down adds 9 and one column left takes 1 away: offset
    // (1,-1) from cell 30 is cell 38. It is worked out before the drop, while both blocks are
    // still in the tray piece.
    const int expected = 30 + (moved->Delta.row - first->Delta.row) * 9 + (moved->Delta.col - first->Delta.col);
    ASSERT_TRUE(DragTo(0, 30));
    ASSERT_NE(Sq(expected).block.Get(), nullptr);
    EXPECT_EQ(Sq(expected).block->blockType, BlockType::CrushRow);
}

// Uses two pieces that can turn and a single block, and checks both ways a turned piece goes back:
// another piece being turned, and the mode being left.
TEST_F(RotateItemTest, LeavingTheModeTurnsUnplacedPiecesBackWithTheirSpecialBlock) {
    StartLevelWithTray({4, 6, 1});
    Block* blaster = Tray(1)->cubes.back().Get();
    // The place is kept as a value, since the block's own Delta changes with the turn.
    const auto home = std::make_pair(blaster->Delta.row, blaster->Delta.col);
    blaster->SetBlockType(BlockType::Crush3x3, true);

    button->OnRotate();
    EXPECT_TRUE(ChooserShown(0));
    EXPECT_FALSE(ChooserShown(2)) << "a single block has no other orientation";
    Chooser(0).ChangeBlock();
    EXPECT_EQ(Tray(0)->Data->id, 5);

    // One piece is turned at a time: turning the second turns the first back.
    Chooser(1).ChangeBlock();
    EXPECT_EQ(Tray(0)->Data->id, 4);
    EXPECT_FALSE(Chooser(0).isRotate);
    EXPECT_NE(Tray(1)->Data->id, 6);

    // The second call leaves the mode with piece 1 still turned and not placed, so the way back
    // has to be made here.
    button->OnRotate();
    EXPECT_FALSE(RotateItem::flag.Get());
    EXPECT_FALSE(ChooserShown(0));
    EXPECT_FALSE(ChooserShown(1));
    EXPECT_EQ(Tray(1)->Data->id, 6);
    EXPECT_EQ(CellsOf(*Tray(1)), ShapeOf(*Tray(1)->Data));
    std::vector<std::pair<int, int>> specials;
    for (const auto& b : Tray(1)->cubes)
        if (b->blockType != BlockType::Normal) specials.push_back({b->Delta.row, b->Delta.col});
    // Comparing the whole list checks two things at once: there is exactly one special block, and
    // it is at its old place.
    EXPECT_EQ(specials, (std::vector<std::pair<int, int>>{home}));
    EXPECT_FALSE(Chooser(1).isRotate);
    EXPECT_FALSE(RotateItem::isRotate.Get());
    // Untouched by the mode, the pieces can be picked up again.
    EXPECT_TRUE(DragTo(0, 0));
}

TEST_F(RotateItemTest, ABarTurnedRoundToItsFirstShapeGetsItsSpecialBlockBackWhenTheModeEnds) {
    // A bar has two shapes: two quarter turns bring back its shape but carry its end block to the other end.
    StartLevelWithTray({4, 1, 1});
    BlockGroup* bar = Tray(0);
    Block* end = nullptr;
    for (const auto& b : bar->cubes)
        if (b->Delta.row == 0 && b->Delta.col == 0) end = b.Get();
    ASSERT_NE(end, nullptr);
    end->SetBlockType(BlockType::CrushCol, true);
    // Takes the piece by reference and reads its blocks afresh on each call, so it can be used
    // again after every turn.
    const auto specialsOf = [](const BlockGroup& g) {
        std::vector<std::pair<int, int>> at;
        for (const auto& b : g.cubes)
            if (b->blockType == BlockType::CrushCol) at.push_back({b->Delta.row, b->Delta.col});
        return at;
    };

    button->OnRotate();
    Chooser(0).ChangeBlock();
    Chooser(0).ChangeBlock();
    ASSERT_EQ(bar->Data->id, 4);
    // The blaster starts at (0,0). The first turn, from one row, leaves it at (0,0) as the top of
    // the standing bar; the second, from three rows, takes it to (0,2).
    ASSERT_EQ(specialsOf(*bar), (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_TRUE(Chooser(0).isRotate) << "its blaster is at the other end: still turned, and charged when placed";
    // Four quarter turns bring the blaster home too.
    Chooser(0).ChangeBlock();
    // From (0,2) the third turn leads to (2,0) and the fourth back to (0,0), so both the shape and
    // the blaster are home.
    Chooser(0).ChangeBlock();
    EXPECT_EQ(specialsOf(*bar), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_FALSE(Chooser(0).isRotate);
    // Two more taps put the blaster at the far end again while the shape's id is already 4, so
    // going back by comparing ids alone would leave the blaster where it is.
    Chooser(0).ChangeBlock();
    Chooser(0).ChangeBlock();

    button->OnRotate();
    EXPECT_EQ(bar->Data->id, 4);
    EXPECT_EQ(specialsOf(*bar), (std::vector<std::pair<int, int>>{{0, 0}})) << "back in its first orientation";
}

// Each case starts a new level with its own stock, so charge, refresh event, task count and log
// entry can be checked apart from the other cases.
TEST_F(RotateItemTest, PlacingATurnedPieceChargesOneItemAndEndsTheMode) {
    struct Case {
        bool unlimited;
        bool turn;
        int owned;
        int charged;
        int counted;
    };
    const Case cases[] = {
        {false, true, 3, 1, 1},  // a turned piece uses one item
        {true, true, 3, 0, 1},   // under the unlimited bonus it is free, but still counts for the task
        {false, false, 3, 0, 0}, // an unturned piece placed in the mode uses nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.unlimited) + std::to_string(k.turn));
        StartLevelWithTray({4, 4, 1}, 7);
        GiveUseRotateTask();
        UserDataManager::Inventory().consumable.rotateItem = k.owned;
        field->isCurInfinityRotate = k.unlimited;
        int refreshed = 0;
        // The handler holds a reference to the local counter, and it is kept in a variable so that
        // the same handler can be removed again after the drop.
        const engine::Event<>::Handler onUse = [&refreshed] { ++refreshed; };
        GamePlayingUIManager::OnUseItem->Add(onUse);
        // Drops what earlier cases logged; otherwise the entry of the first case would still be
        // found in the one that expects none.
        engine::LogCapture::Clear();

        button->OnRotate();
        if (k.turn) Chooser(0).ChangeBlock();
        ASSERT_TRUE(DragTo(0, 0));
        GamePlayingUIManager::OnUseItem->Remove(onUse);

        EXPECT_EQ(Owned(), k.owned - k.charged);
        // The event goes with the charge and not with the use: the free turn under the bonus
        // raises none.
        EXPECT_EQ(refreshed, k.charged);
        EXPECT_EQ(UseRotateCount(), k.counted);
        // Counts the turned placement even when it was free, unlike the stock.
        EXPECT_EQ(rules->gameFieldData->rotateCount, k.turn ? 1 : 0);
        EXPECT_EQ(engine::LogCapture::Contains(R"("level_prop_use",{"level_index":7,"prop_type":"rotate","use_count":1})"),
                  k.turn);
        EXPECT_FALSE(RotateItem::flag.Get()) << "any put made in the mode ends it";
        // Slot 1 is asked because the piece of slot 0 has just been placed.
        EXPECT_FALSE(ChooserShown(1));
    }
}

// The hindrances are tried one after the other and each is taken away before the next, so a
// refusal can have just one cause.
TEST_F(RotateItemTest, TheButtonDoesNothingWhenBannedOrOutOfPlayAndPutsTheHammerAway) {
    StartLevelWithTray({4, 4, 4}, 7);
    RotateItem::isBanRotate = true;
    button->OnRotate();
    EXPECT_FALSE(RotateItem::flag.Get());
    RotateItem::isBanRotate = false;

    GameFieldDataManager::gameProcess = GameProcess::Fail;
    button->OnRotate();
    EXPECT_FALSE(RotateItem::flag.Get());
    GameFieldDataManager::gameProcess = GameProcess::Gameing;

    // An armed hammer is no hindrance: the mode opens and disarms it.
    HammerUI::isReady = true;
    button->OnRotate();
    EXPECT_TRUE(RotateItem::flag.Get());
    EXPECT_FALSE(HammerUI::isReady.Get()) << "rotate mode and the armed hammer exclude each other";
}

TEST_F(RotateItemTest, TheFitTestSeesTheTurnedShape) {
    // Only column 0's top three cells are free: a bar of three fits there standing, never lying.
    std::vector<int> filled;
    // Fills 78 of the 81 cells and leaves 0, 9 and 18 free, which are rows 0 to 2 of column 0.
    for (int id = 0; id < 81; ++id)
        if (id != 0 && id != 9 && id != 18) filled.push_back(id);
    StartLevelWithTray({4, 1, 1});
    FillCells(filled);
    field->UpdateGroupStatus(false);
    // The bar starts lying down and needs three free cells in one row, but the free cells are one
    // to a row.
    ASSERT_EQ(Tray(0)->Status, BlockGroup::GroupStatus::Disable);

    button->OnRotate();
    Chooser(0).ChangeBlock();
    // The status is read straight after the tap without another UpdateGroupStatus, so the turn
    // itself has to bring the fit up to date. Standing, the bar has a single place.
    EXPECT_EQ(Tray(0)->Status, BlockGroup::GroupStatus::OnlyOne);
    ASSERT_TRUE(Tray(0)->TargetSquares.has_value());
    std::vector<int> at;
    for (const auto& sq : *Tray(0)->TargetSquares) at.push_back(sq->id);
    EXPECT_EQ(at, (std::vector<int>{0, 9, 18}));
    ASSERT_TRUE(DragTo(0, 0));
    EXPECT_NE(Sq(18).block.Get(), nullptr);
}

TEST_F(RotateItemTest, AHeldChooserPicksThePieceUpAndATapTurnsIt) {
    StartLevelWithTray({4, 1, 1});
    button->OnRotate();
    ChooseItem& chooser = Chooser(0);
    engine::PointerEvent e;
    const engine::Vector3 at = chooser.transform().position();
    // Press point and pointer are the same, so the chooser sees no movement and the pick-up
    // further down comes from the time held alone.
    e.worldPosition = e.pressWorldPosition = {at.x, at.y};

    // A quick tap turns.
    chooser.OnMouseDown(e);
    // One frame between press and release keeps the press well short of the hold time, so it
    // counts as a tap.
    Frame();
    chooser.OnMouseUp();
    EXPECT_EQ(Tray(0)->Data->id, 5);
    EXPECT_FALSE(Tray(0)->isDown);

    // A press held for the hold time picks the piece up and hides the frame.
    chooser.OnMouseDown(e);
    // Fifteen frames are a quarter of a second at 60 frames a second, which has to be longer than
    // the hold time.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_TRUE(chooser._beginDrag);
    EXPECT_TRUE(Tray(0)->isDown);
    EXPECT_FALSE(chooser.ChooseBox->activeSelf());
    // Ends the drag where it began: the piece keeps the turn from the earlier tap, and the frame
    // comes back.
    chooser.OnMouseUp();
    EXPECT_EQ(Tray(0)->Data->id, 5) << "a drag does not turn the piece";
    EXPECT_TRUE(chooser.ChooseBox->activeSelf());
    EXPECT_TRUE(chooser.isRotate);
}

TEST_F(RotateItemTest, ACrushHintFollowsTheTurnedShape) {
    // Row 0 lacks cells 0 to 2 (a lying bar of three completes it); column 8 lacks its bottom three cells
    // (a standing bar completes it).
    std::vector<int> filled;
    // Row 0 gets cells 3 to 8. Cell 8 belongs to column 8 too, so the second loop starts at row 1
    // and adds 17, 26, 35, 44 and 53.
    for (int id = 3; id < 9; ++id) filled.push_back(id);
    for (int r = 1; r < 6; ++r) filled.push_back(r * 9 + 8);
    StartLevelWithTray({4, 1, 1}, 5);
    FillCells(filled);
    field->UpdateGroupStatus(false);
    // The fit status is brought up to date before the hint is asked for, as the hint is about a
    // piece that can be placed.
    field->OnCheckBlockCrushHintMax();
    ASSERT_TRUE(Tray(0)->IsCourse);
    ASSERT_EQ(Sq(1).squareStatus, Square::SquareStatus::Course);

    button->OnRotate();
    EXPECT_FALSE(Tray(0)->IsCourse) << "entering the mode takes the hint down";
    // Asks for the hint again inside the mode, so that there is one to take down when the piece
    // turns.
    field->OnCheckBlockCrushHintMax();
    ASSERT_TRUE(Tray(0)->IsCourse);
    Chooser(0).ChangeBlock();
    EXPECT_FALSE(Tray(0)->IsCourse) << "the hint was for the lying bar";
    EXPECT_EQ(Sq(1).squareStatus, Square::SquareStatus::Normal);

    field->OnCheckBlockCrushHintMax();
    EXPECT_TRUE(Tray(0)->IsCourse);
    // The three cells are rows 6, 7 and 8 of column 8: 6 * 9 + 8 = 62, then 71 and 80.
    for (int id : {62, 71, 80}) EXPECT_EQ(Sq(id).squareStatus, Square::SquareStatus::Course) << id;
    EXPECT_EQ(Sq(1).squareStatus, Square::SquareStatus::Normal);
}

TEST_F(RotateItemTest, ALockUnderAHeldChooserEndsThePressWithoutAPickUpOrATurn) {
    StartLevelWithTray({4, 1, 1});
    button->OnRotate();
    ChooseItem& chooser = Chooser(0);
    engine::PointerEvent e;
    const engine::Vector3 at = chooser.transform().position();
    e.worldPosition = e.pressWorldPosition = {at.x, at.y};
    chooser.OnMouseDown(e);
    // One frame passes before the lock, so the lock falls into a press that has already begun.
    Frame();
    BlockGroup::isLock = true;
    // The same fifteen frames that pick the piece up when nothing is locked.
    for (int i = 0; i < 15; ++i) Frame();
    // The lock is gone before the release, so a turn that fails to come shows that the press
    // itself was ended, not that the release was blocked.
    BlockGroup::isLock = false;
    chooser.OnMouseUp();
    EXPECT_FALSE(Tray(0)->isDown);
    EXPECT_EQ(Tray(0)->Data->id, 4);
}
