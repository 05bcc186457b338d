/*
 * Brings an attempt on level 2 to its end, by failing it through the rules, by letting its time
 * run out or by thinning the tray to one piece, and then answers the dialog that opens. The answer
 * is gold, a video, a key, a refusal or plain waiting, and the tests check what it does to the
 * inventory, the game process, the tray, the failure count and the dialogs showing. Waiting is
 * played frame by frame, so the length of each pause decides whether a countdown is still running.
 * Limits, gold and keys are set after SetUp and before the level is loaded or the dialog opens.
 * The second fixture adds a shop with a single key to the first.
 */
#include "game/play/LevelSceneFixture.h"

#include "board/BlockGroup.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "fixtures/FakePlugin.h"
#include "framework/GameTips.h"
#include "platform/AdManager.h"
#include "platform/AdType.h"
#include "play/CountDownRing.h"
#include "play/LastOneWarnBorderUI.h"
#include "play/RevivalBorderUI.h"
#include "progress/ShopItemDataService.h"

#include "engine/GameObject.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

// The end of an attempt as the level scene plays it: the revival offer after a failure and the warning
// before the last piece fails the attempt.
class RevivalOfferTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        // Written before the base set-up, which likewise fills in its own config values before
        // passing on to its parent. The time revival expects these 25 seconds.
        config.RevivalTime = 25;
        LevelSceneFixture::SetUp();
    }
    // Level 2 once its start banner has gone.
    void Play() {
        LoadLevel(2);
        Seconds(3);
        // The message is built only when the check fails, so front() is never called on an empty
        // list. A failure here ends Play but not the test that called it.
        ASSERT_TRUE(Showing().empty()) << Showing().front();
    }
    // The rules fail the attempt for `why`; the revival offer opens a second later.
    void Fail(FailType why) {
        // The kind of failure goes in before OnFail, so that it is known when the offer picks its
        // text and its reward.
        rules().gameFieldData->failType = why;
        rules().OnFail();
        // This is 63 frames, three more than the second the offer takes to open, so its countdown
        // has hardly begun when the test goes on.
        Seconds(1.05);
    }
    // Null when no such dialog was ever made. A closed one stays in the pool, which lets the tests
    // read its fields after it has gone from the screen.
    RevivalBorderUI* Revival() {
        return dynamic_cast<RevivalBorderUI*>(DialogManager::Instance()->PooledDialog("RevivalBorderUI"));
    }
    LastOneWarnBorderUI* Warning() {
        return dynamic_cast<LastOneWarnBorderUI*>(DialogManager::Instance()->PooledDialog("LastOneWarnBorderUI"));
    }
    std::string Toast() { return GameTips::Instance()->ShowingText(); }
    int TrayCount() { return static_cast<int>(field().OfferedGroups().size()); }
    // These references turn empty when a piece is destroyed, which raw pointers would not show; a
    // test can thus tell a replaced tray from a kept one.
    std::vector<engine::Ref<BlockGroup>> TrayRefs() {
        std::vector<engine::Ref<BlockGroup>> refs;
        for (BlockGroup* g : field().OfferedGroups()) refs.emplace_back(g);
        return refs;
    }
    static engine::Button* ButtonOf(DialogBase& dialog, const std::string& name) {
        // Finds only direct children of the panel by their exact name and gives null for any
        // other, so callers that click the result rely on the name being right.
        engine::GameObject* go = dialog.gameObject().Find("Panel/" + name);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    // Drags tray piece `slot` until its first block is over `cell` and drops it there.
    void Put(int slot, int cell) {
        std::vector<BlockGroup*> tray = field().OfferedGroups();
        ASSERT_LT(static_cast<size_t>(slot), tray.size());
        BlockGroup* group = tray[static_cast<size_t>(slot)];
        // Dragging or dropping may destroy the piece, so the loop and the release ask this
        // reference before touching it again.
        const engine::Ref<BlockGroup> ref(group);
        const engine::Vector3 target = field().SquareAt(cell)->transform().position();
        engine::PointerEvent e;
        const engine::Vector3 start = group->transform().position();
        // The press starts at the piece's own position, as a finger on its middle would.
        e.worldPosition = e.pressWorldPosition = {start.x, start.y};
        group->OnMouseDown(e);
        engine::Vector2 finger{target.x, target.y};
        // The first block need not sit under the finger, so each round moves the finger by the
        // distance still missing: a block two units too high brings the finger two units down.
        // Eight rounds bound the search if the piece never settles.
        for (int i = 0; i < 8 && ref && !group->cubes.empty(); ++i) {
            e.worldPosition = finger;
            group->OnMouseDrag(e);
            const engine::Vector3 at = group->cubes.front()->transform().position();
            finger = {finger.x + target.x - at.x, finger.y + target.y - at.y};
        }
        if (ref) group->OnMouseUp();
        // One frame lets the board take in the drop before the caller looks at it.
        Frame();
    }
};

TEST_F(RevivalOfferTest, TheOfferCountsDownTenSecondsAndThenCountsAsGivingUp) {
    Play();
    Fail(FailType::NoStep);
    ASSERT_EQ(Showing(), std::vector<std::string>{"RevivalBorderUI"});
    RevivalBorderUI& dialog = *Revival();
    EXPECT_TRUE(dialog.noStepInfo->activeSelf());
    EXPECT_FALSE(dialog.noTimeInfo->activeSelf());
    EXPECT_FALSE(dialog.noVaildInfo->activeSelf());
    EXPECT_EQ(manager().curFailCount, 1);

    Seconds(3.5);
    // The offer had been open for up to 0.05 seconds before this wait, so about 6.45 is left; the
    // tolerance covers that and a few frames more.
    EXPECT_NEAR(dialog.revivalTime, 6.5, 0.11);
    // The label shows whole seconds cut off, so 6.45 reads 6, while the ring is filled by the
    // exact share of ten seconds.
    EXPECT_EQ(dialog.txtCountDown->text(), std::to_string(static_cast<int>(dialog.revivalTime)));
    EXPECT_FLOAT_EQ(dialog.imgCountDown->fillAmount(), dialog.revivalTime / 10);

    // Altogether about 9.95 seconds have passed, just inside the ten. The next wait goes past the
    // end and leaves time for the result to open.
    Seconds(6.4);
    EXPECT_TRUE(IsShowing("RevivalBorderUI")) << "still time to decide";
    Seconds(1.5);
    EXPECT_EQ(Showing(), std::vector<std::string>{"PassBorderUI"});
    EXPECT_FALSE(dialog.isRevival);
    EXPECT_LE(dialog.revivalTime, 0.0f);
    EXPECT_EQ(manager().curFailCount, 2) << "running out is giving up";
    EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Fail);
}

TEST_F(RevivalOfferTest, GoldRevivesForFiveHundredByTheFailuresKind) {
    struct Case {
        const char* name;
        FailType why;
        int gold;
        bool revives;
        const char* reason;
    };
    // 499 and 500 are the two sides of the price. The 650 of the last case shows that 500 is taken
    // and not the whole sum: 150 must remain.
    const Case cases[] = {
        {"one coin short", FailType::NoStep, 499, false, nullptr},
        {"out of moves", FailType::NoStep, 500, true, "RevivalNoStep"},
        {"nothing fits", FailType::NoVaildGroup, 650, true, "RevivalNoVaild"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The limit is set between SetUp and Play, so that the level starts with it and has a step
        // count to add to.
        Level(2).limit = LIMIT::Step;
        Level(2).step = 20;
        inv().gold = c.gold;
        Play();
        const int steps = rules().gameFieldData->curStep;
        // Taken before the failure, so that after the revival each old piece can be seen to be
        // gone and not merely moved.
        const auto trayBefore = TrayRefs();
        Fail(c.why);
        RevivalBorderUI& dialog = *Revival();
        EXPECT_EQ(dialog.txtUserGold->text(), std::to_string(c.gold));
        EXPECT_EQ(dialog.imgNotEnough->activeSelf(), !c.revives);
        dialog.btnGoldRevial->Click();
        Seconds(1);
        if (!c.revives) {
            EXPECT_EQ(Toast(), "金币不足");
            EXPECT_EQ(Showing(), std::vector<std::string>{"RevivalBorderUI"});
            EXPECT_EQ(inv().gold, c.gold);
            EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Fail);
            // The refused case ends here with the offer still open; the rest holds only for a
            // revival.
            continue;
        }
        EXPECT_TRUE(Showing().empty());
        EXPECT_EQ(inv().gold, c.gold - 500);
        ASSERT_EQ(Tracked("gold_consume").size(), 1u);
        EXPECT_NE(Tracked("gold_consume")[0].find(std::string("\"reason\":\"") + c.reason + "\""), std::string::npos)
            << Tracked("gold_consume")[0];
        EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Gameing);
        EXPECT_FALSE(ui().isShowSuccessOrFail) << "a later failure is presented again";
        // Only running out of moves is answered with five more. When nothing fits, the new tray is
        // the help and the count stays.
        EXPECT_EQ(rules().gameFieldData->curStep, steps + (c.why == FailType::NoStep ? 5 : 0));
        EXPECT_TRUE(field().isRevival);
        EXPECT_EQ(TrayCount(), 3);
        for (const auto& old : trayBefore) EXPECT_FALSE(old) << "a fresh tray";
        EXPECT_EQ(manager().curFailCount, 1) << "a revival is no second failure";
        engine::GameObject* banner = hud().gameObject().Find("GameContinue(Clone)");
        ASSERT_NE(banner, nullptr) << "the game goes on, it says";
        // With the second waited after the click this makes 2.5 seconds, past the two the banner
        // stays.
        Seconds(1.5);
        EXPECT_EQ(hud().gameObject().Find("GameContinue(Clone)"), nullptr) << "for two seconds";
    }
}

TEST_F(RevivalOfferTest, ATimeRevivalGrantsItsSecondsFromTheNextPut) {
    Level(2).limit = LIMIT::Time;
    Level(2).time = 20;
    inv().gold = 800;
    Play();
    GameFieldDataManager::isBegin = true; // as the first put does
    // One second more than the limit of 20. The rules find the failure themselves here, so Fail is
    // not called.
    Seconds(21);
    EXPECT_EQ(rules().gameFieldData->failType, FailType::NoTime);
    Seconds(1.05);
    RevivalBorderUI& dialog = *Revival();
    ASSERT_TRUE(dialog.noTimeInfo->activeSelf());
    // The number in the text is the configured revival time, not the level's own limit of 20.
    EXPECT_EQ(dialog.txtTimeGain->text(), "复活后增加25秒");
    const auto trayBefore = TrayRefs();
    dialog.btnGoldRevial->Click();
    Seconds(1);
    ASSERT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Gameing);
    EXPECT_EQ(inv().gold, 300);
    EXPECT_EQ(TrayRefs(), trayBefore) << "the tray stays";
    EXPECT_NEAR(rules().RemainingSeconds(), 25, 1e-6);
    // Ten idle seconds must cost nothing: the clock stands until a piece is put, or a player could
    // lose the time just paid for while looking at the board.
    Seconds(10);
    EXPECT_NEAR(rules().RemainingSeconds(), 25, 1e-6) << "the time waits for the next put";
    Put(0, 40);
    ASSERT_TRUE(GameFieldDataManager::isBegin.Get()) << "the piece was put";
    Seconds(5);
    // 25 less 5 leaves 20. The tolerance is three frames, which leaves room for the frame that Put
    // itself runs.
    EXPECT_NEAR(rules().RemainingSeconds(), 20, 0.05);
}

TEST_F(RevivalOfferTest, TheVideoRevivesAndGivingUpLeadsToTheResult) {
    // Both answers are given with no gold, so neither may depend on it. No ad callback is played
    // here; the video pays within the second.
    for (bool video : {true, false}) {
        SCOPED_TRACE(video ? "video" : "give up");
        SetUp();
        inv().gold = 0;
        Play();
        Fail(FailType::NoVaildGroup);
        RevivalBorderUI& dialog = *Revival();
        ButtonOf(dialog, video ? "btnVideoRevial" : "btnGiveUp")->Click();
        Seconds(1);
        EXPECT_EQ(dialog.isRevival, video);
        EXPECT_EQ(Showing(), video ? std::vector<std::string>{} : std::vector<std::string>{"PassBorderUI"});
        EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), video ? GameProcess::Gameing : GameProcess::Fail);
        // The failure itself counts once; giving up adds the second, a revival does not.
        EXPECT_EQ(manager().curFailCount, video ? 1 : 2);
        EXPECT_EQ(inv().gold, 0);
    }
}

TEST_F(RevivalOfferTest, OnThePhoneTheVideoIsAskedForByTheFailuresKindAndPaysOnlyWhileTheOfferRuns) {
    struct Case {
        FailType why;
        const char* situation;
        int moreSteps;
    };
    // Each kind of failure asks for the video under its own name, but only the one for moves adds
    // steps. The other two must leave the count alone.
    const Case cases[] = {{FailType::NoVaildGroup, "NoVaildRevival", 0},
                          {FailType::NoTime, "NoTimeRevival", 0},
                          {FailType::NoStep, "NoStepRevival", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        SetUp();
        // Installed again after each SetUp and before the level loads, so the calls counted below
        // belong to this case alone.
        auto plugin = FakePlugin::Install();
        plugin->bools["IsVideoReady"] = true;
        Play();
        const int steps = rules().gameFieldData->curStep;
        Fail(c.why);
        ButtonOf(*Revival(), "btnVideoRevial")->Click();
        // This also guarantees that there is a last call to look at in the next line.
        ASSERT_EQ(plugin->Count("ShowVideo"), 1);
        EXPECT_EQ(plugin->calls.back().args, std::vector<std::string>{c.situation});
        // The start and the end of the video are played by hand, so the test can look at the offer
        // in between. Two seconds stay well inside its ten.
        AdManager::Instance()->OnAdShow(AdType::Video);
        Seconds(2);
        EXPECT_TRUE(IsShowing("RevivalBorderUI")) << "nothing paid before the video's end";
        AdManager::Instance()->OnAdShowEnd(AdType::Video);
        Seconds(1);
        EXPECT_TRUE(Revival()->isRevival);
        EXPECT_TRUE(Showing().empty());
        EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Gameing);
        EXPECT_EQ(rules().gameFieldData->curStep, steps + c.moreSteps);
        EXPECT_TRUE(field().isRevival);
    }

    // The offer runs out while the video plays: the reward coming back later revives nothing.
    SetUp();
    auto plugin = FakePlugin::Install();
    plugin->bools["IsVideoReady"] = true;
    Play();
    Fail(FailType::NoStep);
    ButtonOf(*Revival(), "btnVideoRevial")->Click();
    AdManager::Instance()->OnAdShow(AdType::Video);
    // The countdown goes on under the video: after 11 seconds the offer has closed as given up and
    // the result is showing.
    Seconds(11);
    ASSERT_EQ(Showing(), std::vector<std::string>{"PassBorderUI"});
    // The reward now finds no running offer. It must not bring back an attempt whose result the
    // player already sees.
    AdManager::Instance()->OnAdShowEnd(AdType::Video);
    Seconds(1);
    EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Fail);
    EXPECT_EQ(Showing(), std::vector<std::string>{"PassBorderUI"});
    EXPECT_FALSE(field().isRevival);
}

class LastOneWarningTest : public RevivalOfferTest {
protected:
    // The shop holds only a key at 300, the price that the gold cases of the warning are worked
    // out from.
    void SetUp() override {
        RevivalOfferTest::SetUp();
        ShopItemBaseData key;
        key.itemType = ItemType::StorageItem;
        key.itemPriceCount = 300;
        ShopItemDataService::Instance().shopItemBaseDatas = {key};
    }
    // Level 2 with one piece left in the tray and the storage slot open: the board reports that nothing
    // fits and the rules offer the warning.
    void Warn() {
        // Opened before the level loads, because the warning is only of use when there is a slot
        // to park the piece in.
        inv().isUnlockStorage = true;
        Play();
        std::vector<BlockGroup*> tray = field().OfferedGroups();
        // Starts at 1 to keep the first piece. The field's own reference is cleared before the
        // object is destroyed, so the field does not go on holding a piece that is gone.
        for (size_t i = 1; i < tray.size(); ++i) {
            for (auto& g : field()._cubeGroups)
                if (g.Get() == tray[i]) g = engine::Ref<BlockGroup>();
            engine::DestroyObject(&tray[i]->gameObject());
        }
        Frame();
        ASSERT_EQ(TrayCount(), 1);
        // Stands in for the board's report, so the test needs no board that is really full.
        rules().OnValueChange(false);
        Seconds(1);
        ASSERT_EQ(Showing(), std::vector<std::string>{"LastOneWarnBorderUI"});
        EXPECT_TRUE(BlockGroup::isLock.Get());
    }
};

TEST_F(LastOneWarningTest, DecliningGoesStraightToTheResultWithoutARevivalOffer) {
    Warn();
    ButtonOf(*Warning(), "btnGiveUp")->Click();
    // Half a second is enough for the failure to be set and the lock released; the result dialog
    // gets another second below.
    Seconds(0.5);
    EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Fail);
    EXPECT_EQ(rules().gameFieldData->failType, FailType::NoVaildGroup);
    EXPECT_TRUE(rules().gameFieldData->isNoValid);
    EXPECT_FALSE(BlockGroup::isLock.Get());
    Seconds(1);
    EXPECT_EQ(Showing(), std::vector<std::string>{"PassBorderUI"});
    // The pool would still hold the offer if it had opened and closed in between, so null says
    // more than a look at the dialogs showing.
    EXPECT_EQ(DialogManager::Instance()->PooledDialog("RevivalBorderUI"), nullptr) << "never offered";
    // Declining is the failure itself and counts once, whereas giving up a revival offer counts a
    // second time.
    EXPECT_EQ(manager().curFailCount, 1);
}

TEST_F(LastOneWarningTest, OffersOneWayToParkTheLastPiece) {
    struct Case {
        const char* name;
        int keys;
        int gold;
        const char* offered;
        int goldAfter;
        int keysAfter;
        const char* pay; // the analytics payment, none for a key owned
    };
    // A key already owned comes first, whatever the gold. Without one, gold is offered if it
    // covers the price of 300, leaving 0 and one key; otherwise a video gives three keys and
    // leaves the gold alone.
    const Case cases[] = {
        {"no keys, 150 gold", 0, 150, "btnVideo", 150, 3, "Ad"},
        {"no keys, 300 gold", 0, 300, "btnGold", 0, 1, "gold"},
        // Offered from 200 gold, the key would leave the gold below zero: the video instead.
        {"no keys, 250 gold for a key of 300", 0, 250, "btnVideo", 250, 3, "Ad"},
        {"a key owned", 1, 900, "btnKey", 900, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Set before the warning opens, since the dialog chooses its one offer from the keys and
        // the gold at that time.
        inv().storageItem = c.keys;
        inv().gold = c.gold;
        Warn();
        LastOneWarnBorderUI& dialog = *Warning();
        // Compares all three buttons with the expected name, so a second offer showing beside the
        // right one fails as well.
        for (const auto* button : {dialog.btnKey.Get(), dialog.btnGold.Get(), dialog.btnVideo.Get()})
            EXPECT_EQ(button->gameObject().activeSelf(), button->gameObject().name() == c.offered)
                << button->gameObject().name();
        EXPECT_EQ(dialog.txtGold->text(), std::to_string(c.gold));

        engine::Button* offer = ButtonOf(dialog, c.offered);
        ASSERT_NE(offer, nullptr);
        offer->Click();
        offer->Click(); // a second press while the dialog closes buys nothing more
        EXPECT_TRUE(dialog.isPut);
        EXPECT_EQ(inv().gold, c.goldAfter);
        EXPECT_EQ(inv().storageItem, c.keysAfter) << "before the piece is parked";
        const auto bought = Tracked("level_prop_buy");
        if (c.pay) {
            ASSERT_EQ(bought.size(), 1u);
            // Gold and video both report a count of 1 here, so this purchase is included in either
            // case.
            EXPECT_NE(bought[0].find(std::string("\"prop_type\":\"storage\",\"prop_pay_type\":\"") + c.pay +
                                     "\",\"buy_count\":1"),
                      std::string::npos)
                << bought[0];
        } else {
            EXPECT_TRUE(bought.empty());
        }
        // After the closing the board must be free again and the attempt still running, as the
        // warning came before any failure.
        Seconds(1);
        EXPECT_TRUE(Showing().empty());
        EXPECT_FALSE(BlockGroup::isLock.Get());
        EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Gameing);
    }
}
