// The piece: its blocks and sizes, its fit look and hints, and how it turns touches into pick-up, drag
// and drop.
#include "fixtures/BoardFixture.h"

#include "board/BlockGroup.h"
#include "board/BlockGroupDataService.h"
#include "board/BlockItem.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "framework/DialogBase.h"
#include "framework/DialogManager.h"
#include "play/GameFieldDataManager.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/HitArea2D.h"
#include "engine/input/InputService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include "fixtures/TestDialogs.h"
#include "fixtures/UiBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The tests place pieces in the tray with StartLevelWithTray or build them from a record with
// MakePiece, then call the touch handlers directly and read the piece's state and the board's
// squares. A touch runs as OnMouseDown, OnMouseDrag and OnMouseUp, and the cases that loop release
// the piece before the next one starts. The lock and the game process are static, so a test that
// changes them has to put them back. Positions are compared within this tolerance because they
// come from float arithmetic.
constexpr float kEps = 1e-5f;

void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

bool Active(const engine::GameObject& o) { return o.activeSelf(); }

} // namespace

class BlockGroupTest : public BoardFixture {
protected:
    // A piece of any shape, built from the game's piece template outside the tray.
    BlockGroup* MakePiece(const BlockGroupData& data) {
        engine::GameObject* o = field->blockGroupTemplate->Instantiate();
        auto* g = o->GetComponent<BlockGroup>();
        // The record is passed by address, so callers keep it in a local or take it from the
        // catalogue, where it outlives their use of the piece.
        g->InitWithData(&data);
        return g;
    }
    static engine::PointerEvent At(engine::Vector2 world) {
        engine::PointerEvent e;
        // Press and current position are equal, so the event carries no movement of its own.
        // Screen positions are left at their defaults, and a test that depends on them sets them
        // itself.
        e.worldPosition = e.pressWorldPosition = world;
        return e;
    }
};

TEST_F(BlockGroupTest, BlocksAreLaidOutCentredInBothSizes) {
    struct Case {
        int piece;
        size_t block;
        Block::GroupDelta delta;
        engine::Vector3 small;
        engine::Vector3 large;
    };
    // Blocks lie 0.35 apart in the small size and 0.7 in the large one, centred on the piece with
    // y pointing up. For the T's first block, x is (0 - 1) x 0.35 = -0.35 and y is (0.5 - 0) x
    // 0.35 = 0.175; the large size doubles both. The last block of the upright five is two rows
    // below the centre, giving -0.7 and -1.4.
    const std::vector<Case> cases = {
        {1, 0, {0, 0}, {0, 0, 0}, {0, 0, -0.01f}},
        // 2x3 T: 1 1 1 / 0 1 0
        {11, 0, {0, 0}, {-0.35f, 0.175f, 0}, {-0.7f, 0.35f, -0.01f}},
        {11, 2, {0, 2}, {0.35f, 0.175f, 0}, {0.7f, 0.35f, -0.01f}},
        {11, 3, {1, 1}, {0, -0.175f, 0}, {0, -0.35f, -0.01f}},
        // Upright 1x5.
        {34, 4, {4, 0}, {0, -0.7f, 0}, {0, -1.4f, -0.01f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "piece " << c.piece << " block " << c.block);
        StartLevelWithTray({c.piece});
        BlockGroup* g = Tray(0);
        ASSERT_NE(g, nullptr);
        // The index is checked first because reading past the end of cubes would be undefined.
        ASSERT_GT(g->cubes.size(), c.block);
        Block* b = g->cubes[c.block].Get();
        EXPECT_EQ(b->Delta.row, c.delta.row);
        EXPECT_EQ(b->Delta.col, c.delta.col);
        ExpectNear(b->SmallPos, c.small);
        ExpectNear(b->LargePos, c.large);
        // A piece in the tray starts in the small layout, so the block's actual position has to
        // match SmallPos.
        ExpectNear(b->transform().localPosition(), c.small);
        ExpectNear(b->transform().localScale(), {0.5f, 0.5f, 0});
        EXPECT_EQ(b->blockType, BlockType::Normal);
    }
}

TEST_F(BlockGroupTest, ShapeBuildsOneBlockPerSetByteInShapeOrder) {
    StartLevel();
    const BlockGroupData ring{99, 99, 3, 3, BlockGroupHardType::A, {1, 1, 1, 1, 0, 1, 1, 2, 1}};
    BlockGroup* g = MakePiece(ring);
    // The centre is empty and a byte of 2 makes no block.
    ASSERT_EQ(g->cubes.size(), 7u);
    // Byte i stands for row i / 3 and column i % 3. Byte 4 is (1,1) and byte 7 is (2,1), the two
    // pairs absent from this list.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g->cubes[i]->Delta.row, expected[i].first) << i;
        EXPECT_EQ(g->cubes[i]->Delta.col, expected[i].second) << i;
        // The blocks are children of the piece, so moving or scaling the piece carries them along.
        EXPECT_EQ(g->cubes[i]->gameObject().parent(), &g->gameObject()) << i;
    }
}

TEST_F(BlockGroupTest, LongShapesAreScaledDown) {
    struct Case {
        const char* name;
        BlockGroupData data;
        float scale;
    };
    // The longer side decides the scale, whichever way it runs: up to 3 gives 1, 4 gives 0.93 and
    // 5 gives 0.83. The 4x5 therefore takes the factor for 5.
    const std::vector<Case> cases = {
        {"1x1", {1, 1, 1, 1, BlockGroupHardType::A, {1}}, 1.0f},
        {"3x3", {2, 2, 3, 3, BlockGroupHardType::A, std::vector<uint8_t>(9, 1)}, 1.0f},
        {"1x4", {3, 3, 1, 4, BlockGroupHardType::A, {1, 1, 1, 1}}, 0.93f},
        {"4x4", {4, 4, 4, 4, BlockGroupHardType::A, std::vector<uint8_t>(16, 1)}, 0.93f},
        {"5x1", {5, 5, 5, 1, BlockGroupHardType::A, {1, 1, 1, 1, 1}}, 0.83f},
        {"4x5", {6, 6, 4, 5, BlockGroupHardType::A, std::vector<uint8_t>(20, 1)}, 0.83f},
    };
    StartLevel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BlockGroup* g = MakePiece(c.data);
        EXPECT_NEAR(g->transform().localScale().x, c.scale, kEps);
        // The drag size is the board's pitch; back in the tray the correction returns.
        g->Larger();
        EXPECT_NEAR(g->transform().localScale().x, 1.0f, kEps);
        ExpectNear(g->cubes.front()->transform().localScale(), {0.95f, 0.95f, 0});
        g->Smaller();
        EXPECT_NEAR(g->transform().localScale().x, c.scale, kEps);
        ExpectNear(g->cubes.front()->transform().localScale(), {0.5f, 0.5f, 0});
        ExpectNear(g->cubes.front()->transform().localPosition(), g->cubes.front()->SmallPos);
    }
}

TEST_F(BlockGroupTest, HandSettingDecidesTheLift) {
    // Habit 0 lifts the 3x3 by 0.3 x 3 + 1 = 1.9 and adds 1 more through tempUpAddPos. Habits 1
    // and -1 both give the fixed 0.35 with nothing added.
    struct Case {
        int habit;
        float tempUpPos;
        float tempUpAddPos;
    };
    // The template lifts by upPos 1 and upAddPos 1; the 3x3 rises 0.3 per row plus 1 when picked up.
    for (const Case c : {Case{0, 0.3f * 3 + 1, 1.0f}, Case{1, 0.35f, 0.0f}, Case{-1, 0.35f, 0.0f}}) {
        SCOPED_TRACE(c.habit);
        UserDataManager::Inventory().consumable.operationHabit = c.habit;
        StartLevelWithTray({41});
        BlockGroup* g = Tray(0);
        g->SetHandMode();
        EXPECT_FLOAT_EQ(g->tempUpAddPos, c.tempUpAddPos);
        g->OnMouseDown(At({0, 0}));
        EXPECT_TRUE(g->isDown);
        // The pick-up lift depends on the piece's rows and is read after the press, while
        // tempUpAddPos is already settled before it.
        EXPECT_FLOAT_EQ(g->tempUpPos, c.tempUpPos);
        g->OnMouseUp();
    }
}

TEST_F(BlockGroupTest, StatusSetsTheLookAndTheFitBeforeTheDrag) {
    using S = BlockGroup::GroupStatus;
    struct Case {
        S status;
        engine::MaterialLook look;
        PutStatus origin;
    };
    // Only Disable counts as not fitting. OnlyOne is drawn grey and faded but still records a fit,
    // so the look alone does not tell whether a piece can be put.
    const std::vector<Case> cases = {
        {S::Enable, engine::MaterialLook::Normal, PutStatus::Vaild},
        {S::Disable, engine::MaterialLook::Grey, PutStatus::NoVaild},
        {S::OnlyOne, engine::MaterialLook::GreyFaded, PutStatus::Vaild},
        {S::Bright, engine::MaterialLook::Bright, PutStatus::Vaild},
    };
    StartLevelWithTray({11});
    BlockGroup* g = Tray(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // The field is first set to the opposite of the expected value, so the two calls can be
        // told apart: SetStatusForAfterPut changes the status but must leave the recorded fit
        // alone, and SetStatus must overwrite it.
        g->_originPutStatus = c.origin == PutStatus::Vaild ? PutStatus::NoVaild : PutStatus::Vaild;
        g->SetStatusForAfterPut(c.status);
        EXPECT_EQ(g->Status, c.status);
        EXPECT_NE(g->_originPutStatus, c.origin);
        g->SetStatus(c.status);
        EXPECT_EQ(g->_originPutStatus, c.origin);
        for (const auto& b : g->cubes) EXPECT_EQ(b->spRenderer->look(), c.look);
    }
}

TEST_F(BlockGroupTest, FitHintsFlashOnlyForAChangeAgainstTheFitBeforeTheDrag) {
    struct Case {
        const char* name;
        PutStatus origin;
        PutStatus current;
        PutStatus trigger;
        bool crush;
        bool noFit;
    };
    // A hint needs the new fit to differ from both the current one and the one before the drag. In
    // the third case it differs from the current fit but equals the original, and in the fourth it
    // differs from the original but equals the current, so neither shows anything.
    const std::vector<Case> cases = {
        {"fitted, would not", PutStatus::Vaild, PutStatus::Vaild, PutStatus::NoVaild, false, true},
        {"did not fit, would", PutStatus::NoVaild, PutStatus::NoVaild, PutStatus::Vaild, true, false},
        {"back to the fit before", PutStatus::Vaild, PutStatus::NoVaild, PutStatus::Vaild, false, false},
        {"no change", PutStatus::NoVaild, PutStatus::Vaild, PutStatus::Vaild, false, false},
    };
    StartLevelWithTray({1});
    BlockGroup* g = Tray(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without a change leaves the hints as they are, so a hint from the case before
        // would otherwise still be showing.
        g->CloseHint();
        g->_originPutStatus = c.origin;
        g->_putStatus = c.current;
        g->TriggerHint(c.trigger);
        EXPECT_EQ(g->_putStatus, c.trigger);
        EXPECT_EQ(Active(g->crushHint->gameObject()), c.crush);
        EXPECT_EQ(Active(g->noVaildHint->gameObject()), c.noFit);
    }

    // A shown hint goes when the fit returns; an unchanged fit leaves it up.
    g->CloseHint();
    g->_originPutStatus = PutStatus::Vaild;
    // Traced from here, the first NoVaild shows the no-fit hint, the second equals the current fit
    // and leaves it, and Vaild hides it. No crush hint follows, because Vaild is also the fit
    // before the drag.
    g->_putStatus = PutStatus::Vaild;
    g->TriggerHint(PutStatus::NoVaild);
    g->TriggerHint(PutStatus::NoVaild);
    EXPECT_TRUE(Active(g->noVaildHint->gameObject()));
    g->TriggerHint(PutStatus::Vaild);
    EXPECT_FALSE(Active(g->noVaildHint->gameObject()));
    EXPECT_FALSE(Active(g->crushHint->gameObject()));
}

TEST_F(BlockGroupTest, PressStartsNoDragWhenThePieceMayNotBePickedUp) {
    struct Case {
        const char* name;
        bool overControl;
        bool locked;
        GameProcess process;
    };
    // Each case after the first breaks a single condition, so a failure names the check that let
    // the press through.
    const std::vector<Case> cases = {
        {"allowed", false, false, GameProcess::Gameing},
        {"over a screen control", true, false, GameProcess::Gameing},
        {"locked", false, true, GameProcess::Gameing},
        {"level failed", false, false, GameProcess::Fail},
        {"level won", false, false, GameProcess::Success},
        {"out of the level", false, false, GameProcess::OutOfGame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevelWithTray({1, 1});
        engine::GameObject* cover = nullptr;
        if (c.overControl) {
            engine::Canvas* canvas = uitest::MakeCanvas();
            cover = &canvas->gameObject();
            // The image covers the whole 720 x 1280 screen, so the press at (360, 200) below lands
            // on it.
            uitest::Box(cover, {0, 0}, {720, 1280})->gameObject().AddComponent<engine::Image>();
            app->GetService<engine::InputService>();
        }
        BlockGroup::isLock = c.locked;
        GameFieldDataManager::gameProcess = c.process;
        int touched = 0;
        const BlockGroup::GroupEvent::Handler count = [&touched](BlockGroup*) { ++touched; };
        BlockGroup::GroupTouchedEvent->Add(count);

        BlockGroup* g = Tray(0);
        engine::PointerEvent e = At({0, -4});
        // The world position alone does not say which screen control lies under the finger, so the
        // screen position is filled in as well.
        e.screenPosition = e.pressScreenPosition = {360, 200};
        g->OnMouseDown(e);
        const bool allowed = !c.overControl && !c.locked && c.process == GameProcess::Gameing;
        EXPECT_EQ(g->isDown, allowed);
        EXPECT_EQ(g->isDrag, allowed);
        // The touched event is raised once for an accepted press and not at all for a refused one.
        EXPECT_EQ(touched, allowed ? 1 : 0);

        // The event outlives this loop pass and the handler holds a reference to the local
        // counter, so it must be removed before the counter goes out of scope.
        BlockGroup::GroupTouchedEvent->Remove(count);
        GameFieldDataManager::gameProcess = GameProcess::Gameing;
        BlockGroup::isLock = false;
        g->OnMouseUp();
        // The cover is destroyed at once, since it would block the presses of the cases that
        // follow.
        if (cover) engine::DestroyImmediate(cover);
    }
}

// A held piece whose finger never lifted (a second finger picks up another piece, the press is lost)
// goes back to its slot even where it would fit: one press never puts two pieces.
TEST_F(BlockGroupTest, PickingUpAPieceReturnsTheHeldOneWithoutPuttingIt) {
    struct Case {
        const char* name;
        bool secondPiece; // else the held piece's press is cancelled
    };
    for (const Case& c : {Case{"another piece picked up", true}, Case{"the press is cancelled", false}}) {
        SCOPED_TRACE(c.name);
        StartLevelWithTray({1, 1, 1});
        BlockGroup* first = Tray(0);
        BlockGroup* second = Tray(1);
        first->OnMouseDown(At({0, -4}));
        const engine::Vector3 cell = Sq(40).transform().position();
        engine::Vector2 finger{cell.x, cell.y};
        // The block need not sit right under the finger, so each pass measures how far it is from
        // square 40 and moves the finger by that amount. A block found 0.2 too high brings the
        // finger 0.2 down for the next drag.
        for (int i = 0; i < 4; ++i) {
            first->OnMouseDrag(At(finger));
            const engine::Vector3 at = first->cubes.front()->transform().position();
            finger = {finger.x + cell.x - at.x, finger.y + cell.y - at.y};
        }
        // These two checks make the rest meaningful: the piece fits and its shadow is shown, so a
        // release now would put it, and an empty square afterwards can only mean it was sent back.
        ASSERT_TRUE(first->EnablePut()) << "held over a free cell";
        ASSERT_TRUE(Sq(40).shadow->activeSelf());

        if (c.secondPiece) second->OnMouseDown(At({0, -4}));
        else first->blockGroupBox2D->SendPointerCancel();
        EXPECT_FALSE(first->isDown);
        EXPECT_FALSE(first->isDrag);
        EXPECT_EQ(second->isDown, c.secondPiece);
        EXPECT_EQ(Tray(0), first) << "back in its slot";
        EXPECT_FALSE(Sq(40).block);
        EXPECT_FALSE(Sq(40).shadow->activeSelf());
        // No step is counted, so the return is not mistaken for a move.
        EXPECT_EQ(field->totalStep, 0);
        // Its finger lifting at last changes nothing.
        first->OnMouseUp();
        EXPECT_FALSE(Sq(40).block);
        if (c.secondPiece) second->OnMouseUp();
        // The way back to the slot takes some frames, and local position zero is the piece's place
        // in its slot.
        Frames(20);
        ExpectNear(first->transform().localPosition(), engine::Vector3::zero());
    }
}

// A piece's centre stops half its size short of an edge, at 0.7 per block. The 3x3 has a half size
// of 1.05, so x ends at 3.2 - 1.05 = 2.15 and y at 3.85 - 1.05 = 2.8; a row of five has 1.75 and
// stops at x = 1.45. Downwards the limit is -10 whatever the size, and a finger inside the limits
// is followed exactly.
TEST_F(BlockGroupTest, DragKeepsThePieceOnScreenAndBelowTheBoardTop) {
    struct Case {
        int piece;
        engine::Vector2 finger;
        engine::Vector2 expected;
    };
    // Without a hand setting the piece floats 0.35 above the finger: the top limit is 3.85 - 0.35 x row.
    const std::vector<Case> cases = {
        {41, {100, 100}, {3.2f - 1.05f, 3.85f - 1.05f}},
        {41, {-100, -100}, {-3.2f + 1.05f, -10}},
        {33, {100, 0}, {3.2f - 1.75f, 0}},
        {34, {0, 100}, {0, 3.85f - 1.75f}},
        {1, {1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        StartLevelWithTray({c.piece});
        BlockGroup* g = Tray(0);
        g->OnMouseDown(At({0, -4}));
        g->OnMouseDrag(At(c.finger));
        const engine::Vector3 p = g->transform().position();
        EXPECT_NEAR(p.x, c.expected.x, kEps);
        EXPECT_NEAR(p.y, c.expected.y, kEps);
        // Dragged at the board's pitch.
        ExpectNear(g->cubes.front()->transform().localScale(), {0.95f, 0.95f, 0});
        g->OnMouseUp();
    }
}

TEST_F(BlockGroupTest, DialogOpeningMidDragReturnsThePiece) {
    StartLevelWithTray({1, 1});
    BlockGroup* g = Tray(0);
    g->OnMouseDown(At({0, -4}));
    const engine::Vector3 cell = Sq(40).transform().position();
    g->OnMouseDrag(At({cell.x, cell.y}));
    // The drag has to have reached the board, or there would be no squares and shadows for the
    // dialog to clear.
    ASSERT_FALSE(field->checkPutList.empty());

    // ShowDialog needs the template to be registered first.
    AddProbeTemplate<ProbeDialog>(ResManager::Instance(), "ProbeDialog", false);
    ProbeDialog* dialog = DialogManager::Instance()->ShowDialog<ProbeDialog>();
    ASSERT_NE(dialog, nullptr);
    // Opening the dialog ends the drag and shrinks the piece, but the press itself stays recorded:
    // isDown remains true through a release made while the dialog is showing.
    EXPECT_FALSE(g->isDrag);
    ExpectNear(g->cubes.front()->transform().localScale(), {0.5f, 0.5f, 0});
    // No further drag or drop while the dialog is up.
    g->OnMouseDrag(At({cell.x, cell.y}));
    g->OnMouseUp();
    EXPECT_TRUE(g->isDown);
    Frames(20);
    ExpectNear(g->transform().localPosition(), engine::Vector3::zero());

    // Lifting the finger after the dialog has gone only releases the piece.
    dialog->Close();
    // A release is ignored while a dialog is up, so the next check would fail for the wrong reason
    // if this one were still showing.
    ASSERT_FALSE(DialogManager::IsShowing());
    g->OnMouseUp();
    EXPECT_FALSE(g->isDown);
    EXPECT_EQ(Tray(0), g);
    EXPECT_FALSE(Sq(40).block);
    EXPECT_EQ(field->totalStep, 0);
    // All 81 squares are checked, since a shadow left anywhere would suggest a put that is no
    // longer pending.
    for (int id = 0; id < 81; ++id) EXPECT_FALSE(Sq(id).shadow->activeSelf()) << id;
}

TEST_F(BlockGroupTest, CourseHighlightPulsesAndIsRewound) {
    StartLevelWithTray({41});
    BlockGroup* g = Tray(0);
    g->SetCourseBlock(true);
    for (const auto& b : g->cubes) EXPECT_EQ(b->spRenderer->look(), engine::MaterialLook::Bright);
    // Piece 41 is a 3x3 and has no length correction, so its scale rests at exactly 1 and anything
    // above that comes from the pulse.
    Frames(15);
    EXPECT_GT(g->transform().localScale().x, 1.0f);
    g->SetCourseBlock(false);
    EXPECT_NEAR(g->transform().localScale().x, 1.0f, kEps);
    for (const auto& b : g->cubes) EXPECT_EQ(b->spRenderer->look(), engine::MaterialLook::Normal);
    // Running more frames shows that the pulse has really stopped; a scale that was only reset
    // would start growing again.
    Frames(15);
    EXPECT_NEAR(g->transform().localScale().x, 1.0f, kEps);
}

TEST_F(BlockGroupTest, OnlyShapesWithASiblingCanRotate) {
    StartLevel();
    const BlockGroupDataService& catalogue = BlockGroupDataService::Instance();
    struct Case {
        int id;
        bool can;
    };
    // A single block and the full 3x3 look the same after a turn, so 1 and 41 have no sibling.
    // Shapes 2 and 3 both answer true, so the check works from either of them.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{10, false}, Case{41, false},
                         Case{29, true}}) {
        SCOPED_TRACE(c.id);
        const BlockGroupData* record = catalogue.GetGroupData(c.id);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(MakePiece(*record)->CheckCanRotate(), c.can);
    }
}

TEST_F(BlockGroupTest, ShapeButtonRebuildsThePieceInItsColour) {
    StartLevelWithTray({2});
    BlockGroup* g = Tray(0);
    // A colour is set before the change so that the rebuilt blocks can be seen to inherit it.
    g->SetTargetColor(BlockColorType::pink);
    // The reference tests false once its block is destroyed, which shows below that the old blocks
    // are gone and not merely dropped from the list.
    const engine::Ref<Block> old = g->cubes.front();
    int changed = 0;
    BlockItem::GroupChangeEvent->Add([&changed] { ++changed; });

    auto* item = engine::GameObject::Create("item")->AddComponent<BlockItem>();
    item->Init(3, g);
    item->ChangeInit();
    EXPECT_FALSE(old);
    ASSERT_EQ(g->cubes.size(), 2u);
    EXPECT_EQ(g->Data->id, 3);
    for (const auto& b : g->cubes) {
        EXPECT_EQ(b->blockColorType, BlockColorType::pink);
        EXPECT_EQ(b->gameObject().parent(), &g->gameObject());
    }
    // The second block lies one row down, so the layout was built from record 3.
    EXPECT_EQ(g->cubes[1]->Delta.row, 1);
    EXPECT_EQ(changed, 1);

    // A shape the catalogue lacks leaves the piece alone.
    item->Init(9999, g);
    item->ChangeInit();
    EXPECT_EQ(g->Data->id, 3);
    EXPECT_EQ(g->cubes.size(), 2u);
    // The failed lookup raises no event either, so the count stays at the 1 from the first change.
    EXPECT_EQ(changed, 1);
}
