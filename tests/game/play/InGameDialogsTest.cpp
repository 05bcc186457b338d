/*
 * Drives the dialogs that open over a running level, and the row of running bonuses, inside the
 * scene the fixture builds. A test loads a level, waits for its banner to pass, opens a dialog
 * directly or through the button that leads to it, calls the dialog's handlers and then lets
 * frames run. The outcome is read from the inventory, the level's data, the stored record, the
 * toast and the captured analytics lines. Dialogs come from a pool and the pause, lock and rotate
 * flags are static, so several tests also check that nothing is left over from the dialog before.
 * Loops that call SetUp themselves do so to give each case a fresh record and log.
 */
#include "game/play/LevelSceneFixture.h"

#include "framework/GameTips.h"
#include "framework/SoundManager.h"
#include "fixtures/FakePlugin.h"
#include "platform/AndroidHelper.h"
#include "play/PauseBorderUI.h"
#include "elements/RotateItem.h"
#include "play/BuffAreaUI.h"
#include "play/BuffItem.h"
#include "play/NoItemBorderUI.h"
#include "tutorial/HabitChoose.h"
#include "progress/TaskManager.h"
#include "progress/ShopItemDataService.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fields other than the type and the price keep their defaults; a test that needs more, such as
// the description, fills it in on the returned copy.
ShopItemBaseData Row(ItemType type, int price) {
    ShopItemBaseData row;
    row.itemType = type;
    row.itemPriceCount = price;
    return row;
}

} // namespace

class InGameDialogsTest : public LevelSceneFixture {
protected:
    // The two prices differ so that an offer reading the wrong row shows up at once, both in the
    // label and in the gold that is left.
    static constexpr int kRotatePrice = 200;
    static constexpr int kKeyPrice = 300;

    void SetUp() override {
        LevelSceneFixture::SetUp();
        // Assigned after the base set-up so that these two rows replace whatever the table held.
        // The expected gold in the tests is worked out from them.
        ShopItemDataService::Instance().shopItemBaseDatas = {Row(ItemType::RotateItem, kRotatePrice),
                                                              Row(ItemType::StorageItem, kKeyPrice)};
    }
    // Level `level` once its banner has gone.
    void Play(int level) {
        LoadLevel(level);
        // Seconds turns time into frames at sixty a second, so this is 180 frames. The bonus test
        // counts these three seconds in its remaining times.
        Seconds(3);
    }
    NoItemBorderUI& OpenNoItem(ItemType type) {
        auto* dialog = DialogManager::Instance()->ShowDialog<NoItemBorderUI>();
        // The dialog is shown first and then told which item it offers. Init can also run again on
        // an open dialog, which the gold test uses to refresh it.
        dialog->Init(type);
        Seconds(1);
        return *dialog;
    }
    // The button returns nothing, so the dialog is fetched from the pool by name. The cast result
    // is dereferenced unchecked: call this only while a level is running and its pause button
    // works.
    PauseBorderUI& OpenPause() {
        // Through the HUD's own pause button.
        hud().btnPause->onClick.Invoke();
        Seconds(1);
        return *dynamic_cast<PauseBorderUI*>(DialogManager::Instance()->PooledDialog("PauseBorderUI"));
    }
    // Looked up through the rules on each call, so after a new SetUp and Play it gives the data of
    // the new scene and not of the old one.
    GameFieldData& data() { return *rules().gameFieldData; }
    std::string Toast() { return GameTips::Instance()->ShowingText(); }
};

// Pause, countdown and board lock have to change together: a level that pauses but keeps counting
// down, or stays locked after the dialog, could not be played on.
TEST_F(InGameDialogsTest, TheItemOfferPausesTheLevelWhileItIsUp) {
    Play(2);
    // Without this check a pause left on from the start would make the later expectation pass for
    // nothing.
    ASSERT_FALSE(GameManager::isPause.Get());
    NoItemBorderUI& dialog = OpenNoItem(ItemType::RotateItem);
    EXPECT_TRUE(GameManager::isPause.Get());
    EXPECT_FALSE(rules().isBeginCountDown);
    EXPECT_TRUE(BlockGroup::isLock.Get());
    dialog.Close();
    // The flags are read after the closing has had a second to finish, not straight after Close.
    Seconds(1);
    EXPECT_FALSE(IsShowing("NoItemBorderUI"));
    EXPECT_FALSE(GameManager::isPause.Get());
    EXPECT_TRUE(rules().isBeginCountDown);
    EXPECT_FALSE(BlockGroup::isLock.Get());
}

TEST_F(InGameDialogsTest, ShortOfGoldTheGoldOfferIsGreyAndBuysNothing) {
    struct Case {
        ItemType type;
        int price;
    };
    for (const Case c : {Case{ItemType::RotateItem, kRotatePrice}, Case{ItemType::StorageItem, kKeyPrice}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // GoogleTest has already run SetUp once for the test; it is repeated so that gold,
        // counters and the captured log of the first item do not reach the second.
        SetUp();
        Play(2);
        // One coin below the price is the tightest case that must still be refused: 199 for the
        // rotate item, 299 for the key.
        inv().gold = c.price - 1;
        NoItemBorderUI& dialog = OpenNoItem(c.type);
        EXPECT_EQ(dialog.txtItemGoldNeed->text(), std::to_string(c.price));
        EXPECT_EQ(dialog.txtItemGoldNeed->color(), NoItemBorderUI::kShortColor);
        EXPECT_EQ(dialog.imgGold->look(), engine::MaterialLook::Grey);
        EXPECT_EQ(dialog.btnGold->gameObject().GetComponent<engine::Image>()->look(), engine::MaterialLook::Grey);
        EXPECT_TRUE(dialog.imgNotEnough->activeSelf());

        // The handler is called directly, so the refusal is shown to come from the purchase itself
        // and not from the grey look of the button.
        dialog.OnGoldGetItem();
        Seconds(0.5);
        EXPECT_EQ(Toast(), "金币不足");
        EXPECT_EQ(inv().gold, c.price - 1);
        EXPECT_EQ(inv().rotateItem, 0);
        EXPECT_EQ(inv().storageItem, 0);
        // Neither purchase counter may move on a refusal; the sum covers both items with one
        // check.
        EXPECT_EQ(data().buyGoldRotateCount + data().buyGoldKeyCount, 0);
        EXPECT_TRUE(IsShowing("NoItemBorderUI"));
        EXPECT_TRUE(Tracked("level_prop_buy").empty());

        // With the price at hand the same dialog looks as usual again.
        inv().gold = c.price;
        dialog.Init(c.type);
        EXPECT_EQ(dialog.txtItemGoldNeed->color(), engine::Color::white());
        EXPECT_EQ(dialog.imgGold->look(), engine::MaterialLook::Normal);
        EXPECT_FALSE(dialog.imgNotEnough->activeSelf());
    }
}

TEST_F(InGameDialogsTest, GoldBuysOneItemAtTheShopPrice) {
    Play(2);
    inv().gold = 1000;
    NoItemBorderUI& dialog = OpenNoItem(ItemType::StorageItem);
    EXPECT_EQ(dialog.txtGold->text(), "1000");
    dialog.OnGoldGetItem();
    Seconds(1);
    // 1000 less 300 leaves 700, so one press pays for one key and no more.
    EXPECT_EQ(inv().gold, 1000 - kKeyPrice);
    EXPECT_EQ(inv().storageItem, 1);
    EXPECT_EQ(inv().rotateItem, 0);
    EXPECT_EQ(data().buyGoldKeyCount, 1);
    EXPECT_FALSE(IsShowing("NoItemBorderUI"));
    const auto bought = Tracked("level_prop_buy");
    ASSERT_EQ(bought.size(), 1u);
    // The gold report already includes this purchase: the counter and buy_count are both 1. The
    // video report further down differs in this. The captured line holds more than the payload,
    // hence a search and not a comparison.
    EXPECT_NE(bought[0].find(R"({"level_index":2,"prop_type":"storage","prop_pay_type":"gold","buy_count":1})"),
              std::string::npos);
}

TEST_F(InGameDialogsTest, ARotateItemBoughtFromTheRotateButtonSwitchesRotateModeOn) {
    // The rotate button shows from its lesson's level on.
    GameconfigDataService::Instance().gameConfig.rotateCourseLevel = 1;
    Play(2);
    inv().gold = 1000;
    // A key offer seen earlier leaves nothing behind for the rotate button's offer.
    OpenNoItem(ItemType::StorageItem).Close();
    Seconds(1);
    RotateItem& button = *RotateItem::Get();
    ASSERT_TRUE(button.gameObject().activeInHierarchy());
    // With no rotate item in the inventory, the button opens the offer instead of switching the
    // mode on.
    button.OnRotate();
    Seconds(1);
    ASSERT_TRUE(IsShowing("NoItemBorderUI"));
    // The key offer above used the same dialog name, so the type and the price of 200 show that
    // the offer was set up anew and does not still ask 300 for a key.
    auto& offer = *dynamic_cast<NoItemBorderUI*>(DialogManager::Instance()->PooledDialog("NoItemBorderUI"));
    EXPECT_EQ(offer.itemType, ItemType::RotateItem);
    EXPECT_EQ(offer.txtItemGoldNeed->text(), std::to_string(kRotatePrice));
    EXPECT_FALSE(RotateItem::flag.Get());
    offer.OnGoldGetItem();
    EXPECT_FALSE(RotateItem::flag.Get()) << "the mode waits for the dialog to close";
    Seconds(1);
    EXPECT_FALSE(IsShowing("NoItemBorderUI"));
    EXPECT_TRUE(RotateItem::flag.Get());
    // The bought item is still there: switching the mode on does not use it up.
    EXPECT_EQ(inv().rotateItem, 1);
    EXPECT_EQ(inv().gold, 1000 - kRotatePrice);
    EXPECT_FALSE(BlockGroup::isLock.Get());
}

TEST_F(InGameDialogsTest, AVideoGrantsTwoRotateItemsOrThreeKeys) {
    struct Case {
        ItemType type;
        int rotate, keys;
        const char* prop;
        const char* shown;
    };
    // Each row gives the item, the rotate items and keys expected afterwards, the name in the
    // report and the label. The other item's zero catches a reward paid to the wrong counter.
    const Case cases[] = {{ItemType::RotateItem, 2, 0, "rotate", "X2"}, {ItemType::StorageItem, 0, 3, "storage", "X3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        SetUp();
        Play(2);
        inv().gold = 0;
        NoItemBorderUI& dialog = OpenNoItem(c.type);
        EXPECT_EQ(dialog.txtCount1->text(), c.shown);
        // No ad callback is played in this test; the reward arrives within the second all the
        // same.
        dialog.OnVideoGetItem();
        Seconds(1);
        EXPECT_EQ(inv().rotateItem, c.rotate);
        EXPECT_EQ(inv().storageItem, c.keys);
        EXPECT_EQ(inv().gold, 0);
        // One video counts as one purchase, although it grants two or three items.
        EXPECT_EQ(data().buyVideoRotateCount + data().buyVideoKeyCount, 1);
        EXPECT_FALSE(IsShowing("NoItemBorderUI"));
        // The report counts the purchases before this one.
        const auto bought = Tracked("level_prop_buy");
        ASSERT_EQ(bought.size(), 1u);
        // The counter stands at 1 by now while the report says 0, because it carries the number
        // from before the purchase.
        EXPECT_NE(bought[0].find(std::string(R"("prop_type":")") + c.prop + R"(","prop_pay_type":"Ad","buy_count":0)"),
                  std::string::npos);
    }
}

TEST_F(InGameDialogsTest, RestartingFromThePauseNeedsEnergyLikeAnyStart) {
    struct Case {
        const char* name;
        int energy;
        bool restarted;
    };
    for (const Case c : {Case{"with energy", 3, true}, Case{"without energy", 0, false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        Play(2);
        inv().energy = c.energy;
        // A score above zero is needed to tell the outcomes apart: a restart brings it back to 0,
        // a refused one keeps 40.
        rules().AddScore(40);
        PauseBorderUI& pause = OpenPause();
        // The attempt so far, as the restart reports it.
        manager().curFailCount = 1;
        field().totalStep = 4;
        rules().stageTime = 12.7f;
        data().keyCount = 1;
        data().rotateCount = 2;
        pause.Restart();
        Seconds(1);
        EXPECT_FALSE(IsShowing("PauseBorderUI"));
        const auto again = Tracked("level_again");
        ASSERT_EQ(again.size(), 1u);
        // The report is expected in both cases, so it is sent even when missing energy then stops
        // the restart.
        EXPECT_NE(again[0].find(R"({"level_index":2,"revival":1,"step":4,"duration":12,"prop_used_storage":1,)"
                                R"("prop_used_rotate":2})"),
                  std::string::npos)
            << again[0];
        // Loading the level reports one beginning, and a restart that goes through adds the
        // second.
        EXPECT_EQ(Tracked("level_begin").size(), c.restarted ? 2u : 1u);
        EXPECT_EQ(IsShowing(GameManager::EnergyDialogName()), !c.restarted);
        // A restart takes one energy, from 3 to 2; a refused one leaves it at 0 and not below.
        EXPECT_EQ(inv().energy, c.restarted ? c.energy - 1 : 0);
        // Without energy the attempt under the dialog goes on as it was.
        EXPECT_EQ(data().curScore, c.restarted ? 0 : 40);
        EXPECT_FALSE(GameManager::isPause.Get());
    }
}

TEST_F(InGameDialogsTest, ThePauseShowsAnInterstitialFromLevelThreeOn) {
    auto plugin = FakePlugin::Install();
    // Reads the plugin's calls afresh each time it is invoked and keeps the first argument of each
    // interstitial request, which names the placement.
    const auto placements = [&plugin] {
        std::vector<std::string> shown;
        for (const FakePlugin::Call& call : plugin->calls)
            if (call.method == "ShowOptimizedInter" && !call.args.empty()) shown.push_back(call.args[0]);
        return shown;
    };
    struct Case {
        int level;
        std::vector<std::string> shown;
    };
    // Levels 2 and 3 are the two sides of the limit. The second level is loaded in the same
    // fixture, without a new SetUp.
    for (const Case& c : {Case{2, {}}, Case{3, {"Pause"}}}) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        // Calls made while the level was starting are dropped here, so only those from opening and
        // leaving the pause are counted.
        plugin->calls.clear();
        OpenPause().GameContinue();
        Seconds(1);
        EXPECT_EQ(placements(), c.shown);
    }
}

TEST_F(InGameDialogsTest, ThePauseSwitchesStoreTheSettingAtOnce) {
    Play(2);
    ASSERT_TRUE(SoundManager::Instance()->IsTurnOnMusic());
    PauseBorderUI& pause = OpenPause();
    EXPECT_TRUE(pause.music->activeSelf());
    EXPECT_FALSE(pause.musicOff->activeSelf());
    pause.OnMusic();
    EXPECT_FALSE(pause.music->activeSelf());
    EXPECT_TRUE(pause.musicOff->activeSelf());
    EXPECT_TRUE(SoundManager::Instance()->musicSource->mute());
    // No frame runs between the handler and this read, so the setting must be written by the
    // handler itself and not by a later save.
    EXPECT_EQ(Stored()["gameData"]["global"]["musicOn"], false);
    EXPECT_TRUE(pause.voice->activeSelf()) << "the sound switch stays as it was";
    pause.OnVoice();
    EXPECT_EQ(Stored()["gameData"]["global"]["soundOn"], false);
    EXPECT_TRUE(pause.voiceOff->activeSelf());
}

TEST_F(InGameDialogsTest, ThePausesHabitButtonAsksForAHabitUntilOneIsPickedAndStoresItAtOnce) {
    struct Case {
        const char* name;
        int before;         // the habit stored before the dialog opens
        bool regular;       // the card picked; none with the corner button
        bool corner;        // left with the corner button instead
        int after;
        const char* report; // the "habit" event, none when nothing was picked
    };
    // A stored habit of -1 means none chosen yet, 1 regular and 0 offset. Zero is therefore a real
    // choice, and a test for "nothing chosen" has to look for a negative value.
    const Case cases[] = {
        {"never chosen, picks regular", -1, true, false, 1, "normal"},
        {"chosen before, picks offset", 1, false, false, 0, "special"},
        {"chosen before, leaves it", 0, false, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Play(2);
        // Set before the dialog opens, because the cards and the corner button show the stored
        // habit on opening.
        inv().operationHabit = c.before;
        OpenPause().OnCursor();
        Seconds(1);
        ASSERT_TRUE(IsShowing("HabitChoose"));
        auto& habit = *dynamic_cast<HabitChoose*>(DialogManager::Instance()->PooledDialog("HabitChoose"));
        EXPECT_EQ(habit.btnClose->gameObject().activeSelf(), c.before >= 0) << "the way out only after a choice";
        EXPECT_EQ(habit.imgRegularAct->activeSelf(), c.before == 1) << "the stored habit shows selected";
        EXPECT_EQ(habit.imgOffsetAct->activeSelf(), c.before == 0);

        if (c.before < 0) {
            // The corner button is hidden in this case, so Close is called directly to show that
            // the dialog itself refuses to go.
            habit.Close();
            Seconds(1);
            EXPECT_EQ(Toast(), HabitChoose::kChooseOneTip);
            EXPECT_TRUE(IsShowing("HabitChoose")) << "no leaving without a choice";
        }
        if (c.corner) habit.btnClose->onClick.Invoke();
        else (c.regular ? habit.btnRegular : habit.btnOffset)->onClick.Invoke();
        // Checked before any frame runs: the click stores the choice, and the closing that follows
        // only takes the dialog away. Leaving by the corner button keeps the old value.
        EXPECT_EQ(inv().operationHabit, c.after);
        EXPECT_EQ(Stored()["inventory"]["consumable"]["operationHabit"], c.after) << "stored at once";
        Seconds(1);
        EXPECT_FALSE(IsShowing("HabitChoose"));
        EXPECT_TRUE(IsShowing("PauseBorderUI")) << "back to the pause";
        const auto reports = Tracked("habit");
        if (!c.report) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(std::string(R"({"habit_type":")") + c.report + "\"}"), std::string::npos) << reports[0];
    }
}

TEST_F(InGameDialogsTest, LeavingFromThePauseReportsItAndLoadsTheMenu) {
    // The scene world needs a builder for the menu before the pause asks for that scene; the check
    // on the active scene below depends on it.
    world().RegisterScene(MainMenuScene::kSceneIndex, "MainMenu", [] { MainMenuScene::Build(); });
    Play(4);
    OpenPause().BackToMain();
    Seconds(1);
    const auto exits = Tracked("level_exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_NE(exits[0].find(R"({"level_index":4,"location":"Pause"})"), std::string::npos);
    EXPECT_EQ(world().activeScene(), MainMenuScene::kSceneIndex);
    // The flag is static and outlives the level scene, so a pause left on here would carry over
    // into the next level.
    EXPECT_FALSE(GameManager::isPause.Get());
}

TEST_F(InGameDialogsTest, TheBonusRowShowsRunningBonusesInOrderAndDropsOneThatRunsOut) {
    // Double score for a minute, unlimited rotation for two; unlimited energy has no place in the row.
    udm().ChangeBounsTime(TaskRewardType::ScoreX2, 1);
    udm().ChangeBounsTime(TaskRewardType::InfinityEnergy, 10);
    udm().ChangeBounsTime(TaskRewardType::InfinityRotate, 2);
    TaskReward doubled{1, TaskRewardType::ScoreX2, 1, "双倍积分"};
    // The list keeps the address, so the reward has to stay alive for as long as the row looks up
    // descriptions in it.
    TaskManager::Instance()->curRewards.push_back(&doubled);
    Play(2);
    BuffAreaUI& row = *BuffAreaUI::inst.Get().Get();
    auto kinds = [&row] {
        std::vector<TaskRewardType> k;
        for (const auto& b : row.buffs) k.push_back(b->rewardType);
        return k;
    };
    // Double score was granted first but stands second, so the order is the row's own and not the
    // order of granting.
    ASSERT_EQ(kinds(), (std::vector<TaskRewardType>{TaskRewardType::InfinityRotate, TaskRewardType::ScoreX2}));
    // Play has used up a little over three seconds: about 1:57 is left of two minutes and 0:57 of
    // one. Only the leading characters are compared, so a frame more or less does not matter.
    EXPECT_EQ(row.buffs[0]->txtTime->text().substr(0, 3), "01:");
    EXPECT_EQ(row.buffs[1]->txtTime->text().substr(0, 4), "00:5");

    // No task of today gave the rotation: the shop's line for the bonus says what it does.
    ShopItemBaseData unlimited = Row(ItemType::NoLimitRotate, 0);
    unlimited.info = "30分钟内旋转道具无限使用";
    ShopItemDataService::Instance().shopItemBaseDatas.push_back(unlimited);
    row.OnCheckBonusBuff();
    ASSERT_EQ(kinds(), (std::vector<TaskRewardType>{TaskRewardType::InfinityRotate, TaskRewardType::ScoreX2}));
    EXPECT_EQ(row.buffs[0]->curReward.rewardDesc, "30分钟内旋转道具无限使用");
    EXPECT_EQ(row.buffs[1]->curReward.rewardDesc, "双倍积分") << "a task's own description comes first";
    // Taken after the recheck above, so that they refer to the items the row holds now.
    BuffItem& rotate = *row.buffs[0].Get();
    BuffItem& score = *row.buffs[1].Get();

    // A tap shows its own tip and hides the other's; the tip fades after a second.
    rotate.OnTip();
    EXPECT_EQ(rotate.txtTip->text(), "30分钟内旋转道具无限使用");
    score.OnTip();
    EXPECT_FALSE(rotate.tip->activeSelf());
    EXPECT_TRUE(score.tip->activeSelf());
    EXPECT_EQ(score.txtTip->text(), "双倍积分");
    // One and a half seconds after the tap the fade is about half way, hence the wide range for
    // alpha. The next 0.6 seconds take it past two seconds, when the tip must be hidden.
    Seconds(1.5);
    const float fading = score.tip->GetComponent<engine::CanvasGroup>()->alpha();
    EXPECT_GT(fading, 0.2f);
    EXPECT_LT(fading, 0.8f);
    Seconds(0.6);
    EXPECT_FALSE(score.tip->activeSelf());

    // The reference turns empty when the item is destroyed. From then on score itself must not be
    // used.
    const engine::Ref<BuffItem> gone(&score);
    // About 5.1 seconds have been played since the level loaded; 55 more make 60.1, just past the
    // minute of double score. The rotation has nearly 59 seconds left after the next wait.
    app->clock().Add(55);
    Seconds(1);
    EXPECT_FALSE(gone) << "the double score ran out";
    ASSERT_EQ(kinds(), std::vector<TaskRewardType>{TaskRewardType::InfinityRotate});
    // The remaining item keeps the first place, half an item's height below the top of the row.
    EXPECT_EQ(engine::RectTransform::Of(rotate.gameObject()).anchoredPosition().y, -BuffAreaUI::kItemHeight / 2);
    EXPECT_EQ(rotate.txtTime->text().substr(0, 4), "00:5");
}
