// The storage slot on the level scene as the game builds it, played through the input service as a finger
// would: parking with its keys, the swap, the offer of keys, the lock, and what a parked piece counts for.
#include "game/play/LevelSceneFixture.h"

#include "board/BlockGroup.h"
#include "board/ExtraStorage.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "framework/GameTips.h"
#include "play/GameconfigDataService.h"
#include "play/LastOneWarnBorderUI.h"
#include "play/NoItemBorderUI.h"
#include "play/StorageUI.h"
#include "progress/ShopItemDataService.h"

#include "engine/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Holds the scene helpers the tests share. Pieces are moved with press, move and release at screen
// points computed from world positions, and frames are run in between so the game can react.
// Parked() looks at the slot and Tray() at the offered pieces, so together they tell where a piece
// is.
class StorageTest : public LevelSceneFixture {
protected:
    // Tests that loop over cases call this again to start each case afresh, which also puts back
    // the two keys, the unlocked slot and the lesson level. Anything a case changes must therefore
    // be set after this call.
    void SetUp() override {
        LevelSceneFixture::SetUp();
        inv().isUnlockStorage = true;
        inv().storageItem = 2;
        // A level of the rules but not of the lesson; a test that wants the lesson level sets it.
        Config().storageCourseLevel = 100;
    }
    static GameConfig& Config() { return GameconfigDataService::Instance().gameConfig; }

    // Level 2 once its banner has gone, with the tray `pieces` (catalogue ids).
    void Play(std::vector<int> pieces = {1, 9, 10}) {
        // Levels are loaded here, so a test sets keys, lock and lesson level before calling Play.
        // The three seconds let the banner go before the tray is replaced, and the last frame lets
        // the new pieces settle in.
        LoadLevel(2);
        Seconds(3);
        field().OrderSpawnGroup(pieces);
        Frame();
    }
    ExtraStorage& slot() { return *field().storageItem.Get(); }
    BlockGroup* Parked() { return slot().GetBlockGroup(); }
    BlockGroup* Tray(int i) {
        // A piece is matched by its parent transform, not by its order in OfferedGroups, so the
        // answer stays right when pieces are missing or have swapped slots. An empty tray slot
        // gives null, and an index out of range throws.
        engine::Transform* t = field().touchFields.at(static_cast<size_t>(i));
        for (BlockGroup* g : field().OfferedGroups())
            if (g->transform().parent() == t) return g;
        return nullptr;
    }
    bool Offered(const BlockGroup* g) {
        const auto offered = field().OfferedGroups();
        return std::find(offered.begin(), offered.end(), g) != offered.end();
    }

    engine::InputService& input() { return app->GetService<engine::InputService>(); }
    static engine::Vector2 Screen(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A finger presses on `piece`, moves to `to` in steps, one frame each, and lifts there.
    void Drag(BlockGroup* piece, engine::Vector3 to) {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers that
        // use the piece afterwards still need a check of their own.
        ASSERT_NE(piece, nullptr);
        // The start is copied before the press, because the piece moves with the finger and the
        // path must stay a straight line.
        const engine::Vector3 from = piece->transform().position();
        input().Press(Screen(from));
        Frame();
        for (int i = 1; i <= 6; ++i) {
            // t runs from 1/6 to 1, so the last move is already at the target and the release adds
            // no jump.
            const float t = static_cast<float>(i) / 6;
            input().Move(Screen(from + (to - from) * t));
            Frame();
        }
        input().Release(Screen(to));
        Frame();
    }
    void DragToSlot(BlockGroup* piece) { Drag(piece, slot().transform().position()); }
    // Drags `piece` until its first block is over `cell`, and lifts there.
    void DragOnto(BlockGroup* piece, int cell) {
        ASSERT_NE(piece, nullptr);
        // The loop below stops if the piece is destroyed while it is being dragged, because the
        // Ref then turns false.
        const engine::Ref<BlockGroup> ref(piece);
        const engine::Vector3 target = field().SquareAt(cell)->transform().position();
        engine::Vector3 finger = piece->transform().position();
        input().Press(Screen(finger));
        Frame();
        finger = target;
        for (int i = 0; i < 8 && ref; ++i) {
            input().Move(Screen(finger));
            Frame();
            // The first block need not lie under the finger, so the gap is measured after each
            // frame and the finger is moved by it. If the block ends up 1 unit above the cell, the
            // next finger position is 1 unit lower. Eight rounds at most, ending early once both
            // axes are within 0.01.
            const engine::Vector3 at = piece->cubes.front()->transform().position();
            if (std::fabs(target.x - at.x) < 0.01f && std::fabs(target.y - at.y) < 0.01f) break;
            finger = finger + (target - at);
        }
        input().Release(Screen(finger));
        Frame();
    }
    std::string Toast() { return GameTips::Instance()->ShowingText(); }
    // A block on cell `id`, as a put leaves it, without elimination.
    void PlaceBlock(int id) {
        Square& sq = *field().SquareAt(id);
        // The block is made from the square's own template as a child of the square, and the local
        // reset puts it on the square's origin.
        engine::GameObject* go = sq.blockTemplate->Instantiate(&sq.gameObject());
        go->transform().ResetLocal(engine::Vector3::zero());
        auto* block = go->GetComponent<Block>();
        block->SetBlockType(BlockType::Normal, true);
        // Block and square must point at each other: this is one half of the link and sq.block the
        // other. LayersChanged comes last, when the square already holds the block. Nothing here
        // looks at whether pieces still fit, so tests call UpdateGroupStatus afterwards.
        block->ParentSquare = &sq;
        block->Index = id;
        block->SetIfIsInGameField(true);
        sq.block = block;
        sq.LayersChanged();
    }
};

TEST_F(StorageTest, DroppingOnTheSlotParksThePieceForOneKeyUnlessTheLevelMakesItFree) {
    struct Case {
        const char* name;
        int keys;
        bool unlimited;   // the level started with the unlimited-key bonus
        bool lessonLevel; // the level is the storage lesson's
        int keysAfter;
    };
    const Case cases[] = {
        {"a key is used", 2, false, false, 1},
        {"the last key is used", 1, false, false, 0},
        {"unlimited keys", 2, true, false, 2},
        {"unlimited keys with none owned", 0, true, false, 0},
        {"the lesson level, with none owned", 0, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Play loads level 2, so this makes it the lesson level. It has to follow SetUp, which
        // sets 100.
        if (c.lessonLevel) Config().storageCourseLevel = 2;
        inv().storageItem = c.keys;
        Play();
        field().isCurInfinityKey = c.unlimited;
        // Cleared once the level is running, so that the single use event expected below comes
        // from the drop alone.
        engine::LogCapture::Clear();
        BlockGroup* piece = Tray(1);
        DragToSlot(piece);

        EXPECT_EQ(Parked(), piece);
        EXPECT_TRUE(piece->IsExtra);
        EXPECT_FALSE(Offered(piece));
        EXPECT_EQ(piece->transform().parent(), slot().blockItem);
        EXPECT_EQ(inv().storageItem, c.keysAfter);
        // The count of uses goes up even when the parking is free: with unlimited keys the player
        // still has 2, yet keyCount is 1.
        EXPECT_EQ(rules().gameFieldData->keyCount, 1);
        EXPECT_TRUE(Showing().empty());
        const auto used = Tracked("level_prop_use");
        ASSERT_EQ(used.size(), 1u);
        EXPECT_NE(used[0].find("\"prop_type\":\"storage\",\"use_count\":1"), std::string::npos) << used[0];
        // The button shows what is left.
        StorageUI& button = *hud().storageUI.Get();
        // The button shows the number of owned keys even in the free cases, so with unlimited keys
        // and none owned it reads 0 beside the unlimited mark.
        EXPECT_EQ(button.txtCount->text(), std::to_string(c.keysAfter));
        EXPECT_EQ(button.imgLimitLess->activeSelf(), c.unlimited || c.lessonLevel);
    }
}

TEST_F(StorageTest, DroppingOnTheSlotWhileAPieceIsParkedSwapsThem) {
    Play();
    BlockGroup* first = Tray(0);
    BlockGroup* second = Tray(2);
    DragToSlot(first);
    ASSERT_EQ(Parked(), first);
    DragToSlot(second);
    // Gives the swapped piece time to travel, since its resting position and scale are checked
    // below.
    Seconds(0.5);

    EXPECT_EQ(Parked(), second);
    EXPECT_TRUE(Offered(first));
    EXPECT_FALSE(first->IsExtra);
    // The first piece took the second's tray slot, at tray size.
    EXPECT_EQ(Tray(2), first);
    EXPECT_NEAR(first->transform().localPosition().x, 0, 1e-4f);
    EXPECT_NEAR(first->transform().localPosition().y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(first->cubes.front()->transform().localScale().x, 0.5f);
    // A swap costs a key like a first parking does: 2 keys, one for each drop, leave 0.
    EXPECT_EQ(inv().storageItem, 0);
    EXPECT_EQ(rules().gameFieldData->keyCount, 2);
}

TEST_F(StorageTest, DroppingTheParkedPieceOnTheSlotAgainChangesNothing) {
    Play();
    DragToSlot(Tray(0));
    BlockGroup* parked = Parked();
    ASSERT_NE(parked, nullptr);
    DragToSlot(parked);
    Seconds(0.5);
    EXPECT_EQ(Parked(), parked);
    // Only the first drop was paid for, so 2 keys became 1 and stay at 1.
    EXPECT_EQ(inv().storageItem, 1);
    EXPECT_EQ(rules().gameFieldData->keyCount, 1);
    EXPECT_NEAR(parked->transform().localPosition().x, 0, 1e-4f);
}

TEST_F(StorageTest, WithoutAKeyTheOfferOpensAndParksThePieceOnceAKeyIsBought) {
    inv().storageItem = 0;
    Play();
    ShopItemBaseData key;
    key.itemType = ItemType::StorageItem;
    key.itemPriceCount = 300;
    // The shop table is replaced by this one entry, so the price is known: 310 gold less 300
    // leaves the 10 checked at the end.
    ShopItemDataService::Instance().shopItemBaseDatas = {key};
    inv().gold = 310;
    BlockGroup* piece = Tray(1);
    DragToSlot(piece);

    ASSERT_TRUE(IsShowing("NoItemBorderUI"));
    EXPECT_EQ(Parked(), nullptr);
    EXPECT_EQ(Tray(1), piece);
    // Opening the offer must not count as a use; the count moves only once the piece is parked
    // after the purchase.
    EXPECT_EQ(rules().gameFieldData->keyCount, 0);

    auto* offer = dynamic_cast<NoItemBorderUI*>(DialogManager::Instance()->PooledDialog("NoItemBorderUI"));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->itemType, ItemType::StorageItem);
    // Calls the purchase handler directly instead of pressing a button. The drop is not repeated,
    // so the offer itself has to finish the parking that was held up.
    offer->OnGoldGetItem();
    Seconds(1);
    EXPECT_FALSE(IsShowing("NoItemBorderUI"));
    EXPECT_EQ(Parked(), piece);
    EXPECT_EQ(inv().storageItem, 0) << "the key bought is the key used";
    EXPECT_EQ(inv().gold, 10);
    EXPECT_EQ(rules().gameFieldData->keyCount, 1);
}

TEST_F(StorageTest, ALockedSlotTakesNoPieceAndSaysWhereItOpens) {
    inv().isUnlockStorage = false;
    Play();
    StorageUI& button = *hud().storageUI.Get();
    EXPECT_TRUE(button.imgLock->activeSelf());
    EXPECT_FALSE(button.imgBg->activeSelf());

    BlockGroup* piece = Tray(0);
    DragToSlot(piece);
    EXPECT_EQ(Parked(), nullptr);
    EXPECT_EQ(Tray(0), piece);
    // The player owns 2 keys here, so it is the lock and not a lack of keys that refuses the
    // piece.
    EXPECT_EQ(inv().storageItem, 2);

    // A tap on the slot, without a piece, brings up the message. The level it names is the
    // storageCourseLevel of 100 from SetUp.
    const engine::Vector2 at = Screen(slot().transform().position());
    input().Press(at);
    input().Release(at);
    Frame();
    EXPECT_EQ(Toast(), "第100关解锁");
}

TEST_F(StorageTest, TheParkedPieceKeepsTheLevelGoingWhenNoTrayPieceFits) {
    struct Case {
        const char* name;
        std::vector<int> tray;
        bool parkFirst;
        GameProcess after;
    };
    const Case cases[] = {
        {"a single block parked", {1, 10, 10}, true, GameProcess::Gameing},
        {"nothing parked", {10, 10, 10}, false, GameProcess::Fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Play(c.tray);
        // Parking happens while the board is still empty; the cells are filled afterwards, leaving
        // two 2x2 squares in the tray and the single block in the slot.
        if (c.parkFirst) DragToSlot(Tray(0));
        // Every cell but one is taken: the 2x2 squares fit nowhere, a single block does.
        for (int id = 0; id < 81; ++id)
            if (id != 40) PlaceBlock(id);
        // PlaceBlock sets blocks without any check, so the board has to be judged explicitly
        // before gameProcess is read.
        field().UpdateGroupStatus(true);
        Frame();
        EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), c.after);
        if (c.parkFirst) {
            // Cell 40 is the one free cell, so the single block has exactly one place left. With
            // nothing parked there is no piece to ask, hence the condition.
            EXPECT_EQ(Parked()->Status, BlockGroup::GroupStatus::OnlyOne);
        }
    }
}

TEST_F(StorageTest, AForcedParkingTakesTheFirstPieceAndSwapsIntoItsOwnSlotWithoutAParent) {
    // The last-piece warning's closing parks the tray's first piece with no tray slot given.
    Play();
    BlockGroup* first = Tray(0);
    // Goes straight to the field without a finger. The null parent is the case of interest: the
    // swap below must work out by itself which tray slot to use.
    field().SetExtraStorage(first, nullptr, true);
    EXPECT_EQ(Parked(), first);
    EXPECT_EQ(inv().storageItem, 1);

    BlockGroup* next = Tray(1);
    field().SetExtraStorage(next, nullptr, true);
    Seconds(0.5);
    EXPECT_EQ(Parked(), next);
    EXPECT_EQ(Tray(1), first) << "the parked piece goes to the forced piece's own slot";
    // Forced parking is paid for too: 2 keys become 1 after the first call and 0 after the swap.
    EXPECT_EQ(inv().storageItem, 0);
    EXPECT_EQ(rules().gameFieldData->keyCount, 2);
}

TEST_F(StorageTest, ParkingTheLastTrayPieceBringsANewTray) {
    Play({1, 1, 1});
    DragOnto(Tray(0), 0);
    DragOnto(Tray(1), 20);
    // Makes sure both puts succeeded; otherwise the piece parked next would not be the last and no
    // new tray would be due.
    ASSERT_EQ(field().OfferedGroups().size(), 1u);
    BlockGroup* last = Tray(2);
    DragToSlot(last);
    EXPECT_EQ(Parked(), last);
    EXPECT_EQ(field().OfferedGroups().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NE(Tray(i), nullptr) << i;
}

TEST_F(StorageTest, TheParkedPiecePutOnTheBoardEmptiesTheSlotAndLeavesTheTrayAsItIs) {
    Play({1, 9, 10});
    DragToSlot(Tray(0));
    // Taken after the parking, so it holds the two pieces left, and the same two are expected once
    // the parked piece is on the board.
    const auto tray = field().OfferedGroups();
    ASSERT_EQ(tray.size(), 2u);
    BlockGroup* parked = Parked();
    ASSERT_NE(parked, nullptr);
    const engine::Ref<BlockGroup> ref(parked);

    const engine::Vector3 target = field().SquareAt(40)->transform().position();
    input().Press(Screen(parked->transform().position()));
    Frame();
    engine::Vector3 finger = target;
    // Aims as DragOnto does, but is written out here because the slot has to be inspected between
    // the release and the next frame, which DragOnto runs together.
    for (int i = 0; i < 8; ++i) {
        input().Move(Screen(finger));
        Frame();
        const engine::Vector3 at = parked->cubes.front()->transform().position();
        finger = finger + (target - at);
    }
    // The slot is empty as soon as the piece is put, before its object goes at the end of the frame.
    input().Release(Screen(finger));
    const bool emptyAtPut = field().StoredGroup() == nullptr;
    Frame();

    EXPECT_TRUE(emptyAtPut);
    // The piece's object is gone by now, so the raw pointer must not be used any more; the Ref
    // reports this without touching it.
    EXPECT_FALSE(ref);
    EXPECT_NE(field().SquareAt(40)->block.Get(), nullptr);
    EXPECT_EQ(field().OfferedGroups(), tray) << "a parked piece never refills the tray";
    // Putting the parked piece counts as a step, while parking it before did not.
    EXPECT_EQ(field().totalStep, 1);
}

TEST_F(StorageTest, TheLastPieceWarningParksTheLastPieceWithAKey) {
    Play({10});
    BlockGroup* last = Tray(0);
    ASSERT_NE(last, nullptr);
    // The 2x2 square fits nowhere; single cells stay free for the tray that follows.
    for (int id = 0; id < 81; ++id)
        if ((id / 9) % 2 == 0 && (id % 9) % 2 == 0) PlaceBlock(id);
    field().UpdateGroupStatus(true);
    Frame();
    ASSERT_TRUE(IsShowing("LastOneWarnBorderUI"));

    auto* warning = dynamic_cast<LastOneWarnBorderUI*>(DialogManager::Instance()->PooledDialog("LastOneWarnBorderUI"));
    ASSERT_NE(warning, nullptr);
    // Chooses the key by calling the handler, then waits a second for the dialog to close and the
    // piece to be parked.
    warning->OnKey();
    Seconds(1);
    EXPECT_FALSE(IsShowing("LastOneWarnBorderUI"));
    EXPECT_EQ(Parked(), last);
    EXPECT_EQ(inv().storageItem, 1);
    EXPECT_EQ(rules().gameFieldData->keyCount, 1);
    EXPECT_EQ(field().OfferedGroups().size(), 3u) << "parking the last piece brings a new tray";
}

TEST_F(StorageTest, HoveringOverTheSlotPreviewsTheDropAndLeavingItPutsTheParkedPieceBack) {
    Play();
    BlockGroup* parked = Tray(0);
    DragToSlot(parked);
    Seconds(0.5);
    BlockGroup* held = Tray(2);
    ASSERT_NE(held, nullptr);
    // Both places are noted before the drag, so the checks compare against fixed points while the
    // pieces move.
    const engine::Vector3 slotAt = slot().transform().position();
    const engine::Vector3 traySlotAt = field().touchFields[2]->position();

    input().Press(Screen(held->transform().position()));
    Frame();
    input().Move(Screen(slotAt));
    // The finger stays down and rests on the slot for 20 frames, enough for both pieces to reach
    // their preview places. Nothing is parked yet, which is why leaving the slot can undo it all.
    Frames(20);
    EXPECT_TRUE(held->isPreSetStorage);
    EXPECT_NEAR(held->transform().position().x, slotAt.x, 1e-3f);
    EXPECT_NEAR(held->transform().position().y, slotAt.y, 1e-3f);
    EXPECT_FLOAT_EQ(held->cubes.front()->spRenderer->color().a, 0.5f);
    EXPECT_NEAR(parked->transform().position().x, traySlotAt.x, 1e-3f) << "the parked piece makes way";
    EXPECT_NEAR(parked->transform().position().y, traySlotAt.y, 1e-3f);
    EXPECT_FLOAT_EQ(parked->cubes.front()->spRenderer->color().a, 0.5f);

    input().Move(Screen(field().SquareAt(40)->transform().position()));
    Frames(20);
    EXPECT_FALSE(held->isPreSetStorage);
    EXPECT_FLOAT_EQ(held->cubes.front()->transform().localScale().x, 0.95f) << "drag size again";
    // Local position zero means the parked piece is back at its own parent's origin, and its
    // colour is opaque again.
    EXPECT_NEAR(parked->transform().localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(parked->transform().localPosition().y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(parked->cubes.front()->spRenderer->color().a, 1);
    // Ends the touch without a release, as the finger is over cell 40 and lifting there would be a
    // drop on the board.
    input().Cancel();
    Frame();
}

TEST_F(StorageTest, TheKeyChipOffersKeysWithoutParkingAnything) {
    Play();
    const auto tray = field().OfferedGroups();
    engine::GameObject* chip = hud().storageUI->imgBg.Get();
    ASSERT_NE(chip, nullptr);
    const auto corners = engine::RectTransform::Of(*chip).ScreenCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the chip.
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    input().Press(centre);
    input().Release(centre);
    Frame();
    ASSERT_TRUE(IsShowing("NoItemBorderUI"));
    // The offer is closed without buying, so no parking may follow and both keys must still be
    // there.
    DialogManager::Instance()->CloseDialog("NoItemBorderUI");
    Seconds(1);
    EXPECT_EQ(Parked(), nullptr);
    EXPECT_EQ(field().OfferedGroups(), tray);
    EXPECT_EQ(inv().storageItem, 2);
}
