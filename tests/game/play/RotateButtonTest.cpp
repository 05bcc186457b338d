// The rotate button on the level's HUD: its badge, and the offer to get items when none is owned.
#include "game/play/LevelSceneFixture.h"

#include "board/BlockGroup.h"
#include "elements/ChooseItem.h"
#include "elements/RotateItem.h"
#include "play/GameconfigDataService.h"
#include "play/NoItemBorderUI.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

// Loads real levels and works the rotate button both by clicks and by direct OnRotate() calls. The
// lesson level is moved to 2, so level 1 lies before it and level 3 after it. The tests set the
// inventory before Play(), so the level starts with those counts.
class RotateButtonTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        GameconfigDataService::Instance().gameConfig.rotateCourseLevel = 2;
    }
    // Level `level` once its banner has gone.
    void Play(int level) {
        LoadLevel(level);
        Seconds(3);
    }
    // Dereferences the instance without a check, so a level has to be loaded first; the first test
    // asserts that on its own.
    RotateItem& button() { return *RotateItem::Get(); }
};

TEST_F(RotateButtonTest, TheButtonShowsFromTheLessonLevelWithItsBadge) {
    inv().rotateItem = 2;
    Play(1);
    ASSERT_NE(RotateItem::Get(), nullptr);
    EXPECT_FALSE(button().gameObject().activeSelf()) << "hidden before the rotate lesson's level";

    Play(3);
    EXPECT_TRUE(button().gameObject().activeSelf());
    EXPECT_TRUE(button().countBadge->activeSelf());
    EXPECT_FALSE(button().plus->activeSelf());

    // The button is a toggle: the first click sets the shared flag and the active mark together,
    // the second clears both.
    button().button->onClick.Invoke();
    EXPECT_TRUE(RotateItem::flag.Get());
    EXPECT_TRUE(button().RotateAcive->activeSelf());
    button().button->onClick.Invoke();
    EXPECT_FALSE(RotateItem::flag.Get());
    EXPECT_FALSE(button().RotateAcive->activeSelf());
}

TEST_F(RotateButtonTest, WithoutItemsTheButtonOffersThemInsteadOfTheMode) {
    inv().rotateItem = 0;
    Play(3);
    EXPECT_TRUE(button().plus->activeSelf());
    button().button->onClick.Invoke();
    Seconds(1);
    EXPECT_FALSE(RotateItem::flag.Get());
    // A fatal check, because the cast below makes sense only for a dialog that has really opened.
    ASSERT_TRUE(IsShowing("NoItemBorderUI"));
    auto* offer = dynamic_cast<NoItemBorderUI*>(DialogManager::Instance()->PooledDialog("NoItemBorderUI"));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->itemType, ItemType::RotateItem);
}

TEST_F(RotateButtonTest, TheParkedPieceTurnsInRotateModeAndComesBackWhenItEnds) {
    inv().rotateItem = 2;
    inv().isUnlockStorage = true;
    inv().storageItem = 2;
    Play(3);
    field().OrderSpawnGroup({4, 1, 1});
    Frame();
    BlockGroup* bar = nullptr;
    // Looked up by id, so the test does not depend on the order in which the ordered pieces are
    // offered.
    for (BlockGroup* g : field().OfferedGroups())
        if (g->Data->id == 4) bar = g;
    ASSERT_NE(bar, nullptr);
    field().SetExtraStorage(bar, bar->transform().parent(), true);
    ASSERT_EQ(field().StoredGroup(), bar);
    // Taken after the parking, so the later comparisons are against the slot's size and not the
    // tray's.
    const engine::Vector3 parkedScale = bar->transform().localScale();

    button().OnRotate();
    ChooseItem* chooser = bar->rotateChooseItem.Get();
    ASSERT_TRUE(chooser->gameObject().activeSelf()) << "the parked piece gets a chooser too";
    // One turn takes the bar from id 4 to id 5. The piece object stays the same and its data
    // changes, which is why bar remains usable below.
    chooser->ChangeBlock();
    EXPECT_EQ(bar->Data->id, 5);
    EXPECT_EQ(bar->transform().localScale().x, parkedScale.x) << "it stays at the slot's size";

    // The second call leaves the mode. The bar was turned but not put on the board, so its id goes
    // from 5 back to 4 while it stays parked.
    button().OnRotate();
    EXPECT_FALSE(chooser->gameObject().activeSelf());
    EXPECT_EQ(bar->Data->id, 4);
    EXPECT_EQ(field().StoredGroup(), bar);
    EXPECT_EQ(bar->transform().localScale().x, parkedScale.x);
}

TEST_F(RotateButtonTest, ParkingTheLastPieceInRotateModeBringsATrayWithItsChoosers) {
    inv().rotateItem = 2;
    inv().isUnlockStorage = true;
    inv().storageItem = 2;
    Play(3);
    // A tray of one piece, so that parking it leaves the tray empty and a refill has to follow
    // while the mode is on.
    field().OrderSpawnGroup({4});
    Frame();
    button().OnRotate();
    ASSERT_TRUE(RotateItem::flag.Get());
    BlockGroup* bar = field().OfferedGroups().front();
    field().SetExtraStorage(bar, bar->transform().parent(), true);
    ASSERT_EQ(field().StoredGroup(), bar);

    const auto tray = field().OfferedGroups();
    ASSERT_EQ(tray.size(), 3u) << "parking the last piece brings a new tray";
    EXPECT_TRUE(RotateItem::flag.Get()) << "parking is no put: the mode stays on";
    for (BlockGroup* g : tray) {
        SCOPED_TRACE(g->Data->id);
        ChooseItem* chooser = g->rotateChooseItem.Get();
        ASSERT_NE(chooser, nullptr);
        // The test does not fix which pieces the refill brings, so the expected state is asked of
        // the piece itself: a chooser shows exactly where the piece can rotate.
        EXPECT_EQ(chooser->gameObject().activeSelf(), g->CheckCanRotate());
    }
    button().OnRotate();
    // Read anew from the field after the mode ends. Here the expectation is the same for pieces
    // that can rotate and pieces that cannot.
    for (BlockGroup* g : field().OfferedGroups()) EXPECT_FALSE(g->rotateChooseItem->gameObject().activeSelf());
}

TEST_F(RotateButtonTest, EveryChooserHasOneSizeAndTheParkedOneFitsTheSlot) {
    inv().rotateItem = 2;
    inv().isUnlockStorage = true;
    inv().storageItem = 2;
    Play(3);
    // A three-long, a four-long and a five-long bar: three size classes drawn at three scales.
    field().OrderSpawnGroup({4, 24, 34});
    Frame();
    const auto tray = field().OfferedGroups();
    ASSERT_EQ(tray.size(), 3u);
    button().OnRotate();
    Frame();
    const auto frameWidth = [](BlockGroup* g) {
        // The lossy scale includes the scales of the parents, so frames under pieces drawn at
        // different scales can be compared directly.
        return g->rotateChooseItem->ChooseBox->transform().lossyScale().x;
    };
    const auto markerOffset = [](BlockGroup* g) {
        // The horizontal distance in world units from the chooser to the marker. If the marker
        // followed its piece's own scale, this would differ between the three bars.
        return g->rotateSpine->transform().position().x - g->rotateChooseItem->transform().position().x;
    };
    for (BlockGroup* g : tray) {
        SCOPED_TRACE(g->Data->id);
        EXPECT_NEAR(frameWidth(g), frameWidth(tray.front()), 1e-4f) << "one frame size for every class";
        EXPECT_NEAR(markerOffset(g), markerOffset(tray.front()), 1e-4f) << "the marker on the frame's corner";
    }
    const float trayFrame = frameWidth(tray.front());
    // Off and on again, so the parking below happens in a newly entered mode, after the tray's
    // frame width has been noted.
    button().OnRotate();

    // Parked while the mode is on, the three-long bar's frame shrinks with it to the slot's size.
    button().OnRotate();
    BlockGroup* bar = tray.front();
    field().SetExtraStorage(bar, bar->transform().parent(), true);
    ASSERT_EQ(field().StoredGroup(), bar);
    Frame();
    // The expected width is the tray's frame times the parking factor: the frame keeps its
    // proportion to the parked piece instead of the common tray size.
    EXPECT_NEAR(frameWidth(bar), trayFrame * BlockGroup::kParkedScale, 1e-4f);
}

TEST_F(RotateButtonTest, TheButtonStatusPicksOneBadge) {
    inv().rotateItem = 4;
    Play(3);
    struct Case {
        int status;
        bool plus, count, unlimited;
    };
    // One button goes through the three cases in turn, so a call must also switch off the badge
    // left by the case before it.
    for (const Case& c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true}}) {
        SCOPED_TRACE(c.status);
        button().SetButtonStatus(c.status);
        EXPECT_EQ(button().plus->activeSelf(), c.plus);
        EXPECT_EQ(button().countBadge->activeSelf(), c.count);
        EXPECT_EQ(button().infinity->activeSelf(), c.unlimited);
    }
    // Status 1 showed the count badge with four items owned. With none owned the same status hides
    // it, so the badge depends on the inventory as well as on the status.
    inv().rotateItem = 0;
    button().SetButtonStatus(1);
    EXPECT_FALSE(button().countBadge->activeSelf()) << "no count is shown for none owned";
}
