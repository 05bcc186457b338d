// The main menu and the level map over a record of the test's making: the map's pages and the page it
// opens on, the cells' locks, stars and frames, the page arrows at the ends, starting a level with and
// without energy, the daily unlimited-energy offer, the privacy consent and the vivo build's button.
#include "ProgressFixture.h"

#include "GameScenes.h"
#include "framework/DialogManager.h"
#include "framework/PageView.h"
#include "fixtures/FakePlugin.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GameUIManager.h"
#include "progress/ChooseStageBorderUI.h"
#include "progress/MainMenuScene.h"
#include "progress/MainUIManager.h"
#include "progress/StageGridUI.h"
#include "progress/UnlockBorderUI.h"
#include "progress/UserInfoUI.h"
#include "progress/FreeGoldBorderUI.h"
#include "board/BlockGroup.h"
#include "play/NewEffect.h"
#include "progress/ShopItemBaseData.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include <functional>
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MainMenuTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        StartGame();
    }

    // The game as the launcher leaves it: the record with one entry per level, the dialogs and the
    // scenes registered, a level scene that is only seen to load, and a plugin that answers.
    void StartGame() {
        MainMenuScene::RegisterTemplates(*registry);
        RegisterGameScenes();
        world().RegisterScene(2, "Level", [] {});
        plugin = FakePlugin::Install();
        // The answer is fixed here, so a test that needs another channel sets the field before it
        // calls StartGame.
        plugin->texts["GetChannel"] = channel;
        udm().Init();
    }

    // Loading scene 1 again also stands for coming back to the menu, which several tests use. The
    // record is left as it is, so whatever the test put into it beforehand is what the menu shows.
    void OpenMenu() {
        world().LoadScene(1);
        Frames(4);
    }
    // Looked up anew at each call, because a scene load or a restart can replace the menu; a
    // reference kept across either may point to one that is gone.
    MainUIManager& menu() { return *MainUIManager::inst.Get().Get(); }
    int Calls(const std::string& method) const { return plugin->Count(method); }
    bool Showing(const std::string& dialog) {
        for (const auto& d : DialogManager::Instance()->ShowingDialogs())
            if (d == dialog) return true;
        return false;
    }
    // Thirty frames are half a second, enough for the opening to settle. The result can be null if
    // the dialog fails to open, hence the ASSERT_NE in the callers that use it.
    ChooseStageBorderUI* OpenMap() {
        auto* map = DialogManager::Instance()->ShowDialog<ChooseStageBorderUI>();
        Frames(30);
        return map;
    }
    // A null object counts as not shown. Just the object's own flag is read, so a child under a
    // hidden parent still counts as active; tests that care about the parent ask for it
    // explicitly.
    static bool Active(const engine::GameObject* o) { return o && o->activeSelf(); }
    template <class T>
    static bool Active(const engine::Ref<T>& r) {
        return r && r->gameObject().activeSelf();
    }
    // The level count has to change before the game starts again, since the record gets its
    // entries from it. Restart drops the running game, so StartGame must follow to register the
    // scenes and install the plugin once more.
    void SetLevels(int n) {
        levels = n;
        Restart(Start());
        StartGame();
    }

    // What the fake plugin answers to GetChannel; empty unless a test sets it before StartGame.
    std::string channel;
    std::shared_ptr<FakePlugin> plugin;
};

TEST_F(MainMenuTest, TheMapHasAPageForEveryTwentyLevelsAndOpensOnThePageOfTheBestLevel) {
    struct Case {
        int levels, best;
        size_t pages;
        int shownOnLastPage, totalStars, openPage;
        std::vector<bool> labels; // previous, current, next shown
        std::vector<std::string> texts;
    };
    // Twenty levels to a page and three stars to a level: 45 levels make 3 pages, the last with 45
    // - 40 = 5 cells, and 135 stars. The opening page is (best - 1) / 20, so level 20 is still on
    // page 0 and level 21 is the first on page 1. Labels at the ends are hidden but keep their
    // text, such as "0" or "4".
    const Case cases[] = {
        {45, 23, 3, 5, 135, 1, {true, true, true}, {"1", "2", "3"}},
        {45, 45, 3, 5, 135, 2, {true, true, false}, {"2", "3", "4"}},
        {40, 1, 2, 20, 120, 0, {false, true, true}, {"0", "1", "2"}},
        {40, 21, 2, 20, 120, 1, {true, true, false}, {"1", "2", "3"}},
        {20, 20, 1, 20, 60, 0, {false, true, false}, {"0", "1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("levels " + std::to_string(c.levels) + ", best " + std::to_string(c.best));
        SetLevels(c.levels);
        UserDataManager::SetBestStage(c.best);
        OpenMenu();
        ChooseStageBorderUI* map = OpenMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->pageCount, static_cast<int>(c.pages));
        ASSERT_EQ(map->pageView->pages.size(), c.pages);
        int shown = 0;
        // The argument true brings in hidden cells as well, so the count rests on each cell's own
        // flag and not on what the search leaves out.
        for (StageGridUI* cell : map->pageView->pages.back()->gameObject().GetComponentsInChildren<StageGridUI>(true))
            shown += cell->gameObject().activeSelf();
        EXPECT_EQ(shown, c.shownOnLastPage);
        EXPECT_EQ(map->totalStar->text(), std::to_string(c.totalStars));
        EXPECT_EQ(map->pageView->currentPageIndex, c.openPage);
        // The scroll position runs from 0 to 1 over the gaps between pages: page 1 of 3 is at 1 /
        // 2 = 0.5. A single page has no gap, and the condition avoids dividing by zero.
        const float target = c.pages > 1 ? static_cast<float>(c.openPage) / static_cast<float>(c.pages - 1) : 0;
        EXPECT_FLOAT_EQ(map->pageView->targetHorizontal, target);
        ASSERT_EQ(map->txtPages.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Active(map->txtPages[i]), c.labels[i]) << "label " << i;
            EXPECT_EQ(map->txtPages[i]->text(), c.texts[i]) << "label " << i;
        }
    }
}

TEST_F(MainMenuTest, CellsShowLocksStarsAndTheCurrentLevel) {
    // Ten levels fill half of the map's single page, which leaves cells 11 to 20 to check as
    // hidden.
    levels = 10;
    Restart(Start());
    StartGame();
    UserDataManager::SetBestStage(4);
    UStage& stage = UserDataManager::GameData().stage;
    stage.SetStageStar(1, 3);
    stage.SetStageStar(2, 1);
    stage.SetStageStar(3, 2);
    OpenMenu();
    ChooseStageBorderUI* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const std::vector<StageGridUI*> cells = map->Cells();
    ASSERT_EQ(cells.size(), 20u);
    // The sum over the record: 3 + 1 + 2, with nothing yet for level 4.
    EXPECT_EQ(map->txtStarCount->text(), "6");

    struct Case {
        int level;
        bool lock, present, threeStar;
        int stars;
    };
    // Levels up to the best one, 4, are open and those after it are locked. The present marks the
    // current level, and the large three-star picture needs all three stars, so levels 2 and 3
    // show neither.
    const Case cases[] = {
        {1, false, false, true, 3}, {2, false, false, false, 1}, {3, false, false, false, 2},
        {4, false, true, false, 0}, {5, true, false, false, 0},  {10, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StageGridUI* cell = cells[static_cast<size_t>(c.level) - 1];
        EXPECT_EQ(cell->_index, c.level);
        EXPECT_EQ(cell->_isLock, c.lock);
        EXPECT_EQ(Active(cell->imgLock.Get()), c.lock);
        EXPECT_EQ(Active(cell->stageIndex), !c.lock);
        // The number is written on locked cells too, although the label is hidden there.
        EXPECT_EQ(cell->stageIndex->text(), std::to_string(c.level));
        EXPECT_EQ(Active(cell->imgStarActives[0]->gameObject().parent()), !c.lock) << "the star row";
        EXPECT_EQ(Active(cell->imgPresent), c.present);
        EXPECT_EQ(Active(cell->imgThreeStar), c.threeStar);
        EXPECT_EQ(Active(cell->threeStarSG), c.threeStar);
        // The button's target graphic moves with the picture on show: the three-star image for
        // level 1 and the present for level 4.
        if (c.threeStar) {
            EXPECT_EQ(cell->threeStarSG->animationName(), "animation");
            EXPECT_TRUE(cell->threeStarSG->loop());
            EXPECT_EQ(cell->btnEnterGame->targetGraphic(), cell->imgThreeStar.Get());
        }
        if (c.present) {
            EXPECT_EQ(cell->btnEnterGame->targetGraphic(), cell->imgPresent.Get());
        }
        // A locked cell hides its whole star row, so the sprites of the single stars are not
        // checked there.
        if (c.lock) continue;
        // Stars fill from the left: level 3 has two, so indices 0 and 1 are lit and index 2 is
        // empty.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(cell->imgStarActives[static_cast<size_t>(i)]->sprite().name, i < c.stars ? "stage_star" : "stage_star_empty")
                << "star " << i;
    }
    // The cells past the table's levels stay hidden.
    EXPECT_FALSE(cells[10]->gameObject().activeSelf());

    // A record that loses its stars shows them lost at the next opening.
    stage.SetStageStar(1, 0);
    // The frames let the closing finish before the map is shown again. The cells gathered at the
    // first opening are read once more below, so the test also counts on the dialog keeping its
    // cells from one opening to the next.
    map->Close();
    Frames(30);
    map = OpenMap();
    EXPECT_FALSE(Active(cells[0]->imgThreeStar));
    EXPECT_EQ(cells[0]->imgStarActives[0]->sprite().name, "stage_star_empty");
}

TEST_F(MainMenuTest, ThePageArrowsStopAtTheFirstAndTheLastPage) {
    SetLevels(45);
    OpenMenu();
    ChooseStageBorderUI* map = OpenMap();
    ASSERT_NE(map, nullptr);
    PageView& pages = *map->pageView;
    ASSERT_EQ(pages.currentPageIndex, 0);
    struct Step {
        bool right;
        int page;
        float target;
    };
    // Three pages put the targets at 0, 0.5 and 1. The first press goes left on page 0 and the
    // fourth goes right on page 2; both must leave page and target alone. The same walk then leads
    // back to the start.
    const Step steps[] = {{false, 0, 0}, {true, 1, 0.5f}, {true, 2, 1}, {true, 2, 1}, {false, 1, 0.5f}, {false, 0, 0}, {false, 0, 0}};
    for (const Step& s : steps) {
        if (s.right) map->OnRight();
        else map->OnLeft();
        EXPECT_EQ(pages.currentPageIndex, s.page);
        EXPECT_FLOAT_EQ(pages.targetHorizontal, s.target);
        // An arrow is enabled just when there is a page on its side, so on page 1 of 0 to 2 both
        // are.
        EXPECT_EQ(map->btnLeft->interactable(), s.page > 0);
        EXPECT_EQ(map->btnRight->interactable(), s.page < 2);
    }
    // One past the last index and one before the first: the two nearest values that have to be
    // refused.
    map->ToThePage(3);
    map->ToThePage(-1);
    EXPECT_EQ(pages.currentPageIndex, 0) << "pages outside the map are ignored";
    map->ToThePage(2);
    // The index and the target change at once, but the view itself glides there over the following
    // frames. A second is given for it, with a small tolerance for the tail of the movement.
    Frames(60);
    EXPECT_NEAR(pages.view->horizontalNormalizedPosition(), 1, 0.01) << "the view has moved to the last page";
}

TEST_F(MainMenuTest, TheStartButtonStartsTheBestLevelOnlyWithEnergy) {
    struct Case {
        const char* what;
        int energy;
        bool firstNoEnergyTaken, secondOfferShown, lastWon;
        bool loads;
        int stage;
        const char* offer;
    };
    // With energy, the best level 4 is started, or the last level, 10, once that is won. Without
    // energy the stage stays at the 1 set below and one offer appears: the free gift first, then
    // the unlimited offer, then the plain notice, each once the flag of the one before is set.
    const Case cases[] = {
        {"with energy", 3, false, false, false, true, 4, nullptr},
        {"with energy, the last level won", 3, false, false, true, true, 10, nullptr},
        {"without energy, the gift not taken", 0, false, false, false, false, 1, "FreeEnergyBorderUI"},
        {"without energy, the gift taken", 0, true, false, false, false, 1, "NoLimitEnergyBorderUI"},
        {"without energy, both offers made", 0, true, true, false, false, 1, "NoEnergyBorderUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new game, so neither an open dialog nor the level scene of the
        // case before can carry over.
        Restart(Start());
        StartGame();
        UserDataManager::SetBestStage(4);
        inv().energy = c.energy;
        inv().isFirstNoEnergy = c.firstNoEnergyTaken;
        inv().isShowSecoundInfinity = c.secondOfferShown;
        // The day's unlimited offer has been made, so only the start button opens dialogs.
        inv().isShowInfinity = true;
        if (c.lastWon) UserDataManager::GameData().stage.stageDatas.back().isPass = true;
        // A known start value, so that the expected stage shows whether the button changed it.
        GameManager::curStageId = 1;
        OpenMenu();
        menu().OnStartGame();
        Frames(2);
        EXPECT_EQ(world().activeScene(), c.loads ? 2 : 1);
        EXPECT_EQ(GameManager::curStageId.Get(), c.stage);
        EXPECT_EQ(inv().energy, c.energy) << "the menu charges nothing";
        if (c.offer) {
            // The whole list is compared, which also rules out a second dialog opened along with
            // the offer.
            EXPECT_EQ(DialogManager::Instance()->ShowingDialogs(), std::vector<std::string>{c.offer});
        }
    }
}

TEST_F(MainMenuTest, ChoosingALevelOnTheMapStartsItOnlyWhenOpenAndWithEnergy) {
    struct Case {
        const char* what;
        int energy, level;
        bool loads, mapStays;
        int stage;
    };
    // A locked level leaves the stage at 1. Without energy the stage is already 3 when the start
    // is refused, so a changed curStageId does not mean that a level was loaded.
    const Case cases[] = {
        {"an open level", 2, 3, true, false, 3},
        {"a locked level", 2, 6, false, true, 1},
        {"no energy", 0, 3, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(Start());
        StartGame();
        UserDataManager::SetBestStage(5);
        inv().energy = c.energy;
        inv().isShowInfinity = true;
        GameManager::curStageId = 1;
        OpenMenu();
        ChooseStageBorderUI* map = OpenMap();
        ASSERT_NE(map, nullptr);
        // Cells are counted from zero and levels from one, so level 3 is cell 2. The click goes
        // through the button rather than calling the map directly, which covers the wiring of the
        // cell as well.
        map->Cells()[static_cast<size_t>(c.level) - 1]->btnEnterGame->Click();
        Frames(30);
        EXPECT_EQ(world().activeScene(), c.loads ? 2 : 1);
        EXPECT_EQ(GameManager::curStageId.Get(), c.stage);
        EXPECT_EQ(Showing("ChooseStageBorderUI"), c.mapStays);
        // Holds for the locked level too: it is turned away without any offer of energy.
        EXPECT_EQ(Showing("FreeEnergyBorderUI"), c.energy == 0);
    }
}

TEST_F(MainMenuTest, TheUnlimitedEnergyOfferOpensOnceADayAfterTheFreeGift) {
    struct Case {
        bool giftTaken, shownToday, opens;
    };
    // The offer needs the gift taken and the day's flag still clear; in the last case the gift is
    // outstanding, so nothing opens and the flag stays clear.
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("gift taken ") + (c.giftTaken ? "yes" : "no") + ", shown today " +
                     (c.shownToday ? "yes" : "no"));
        Restart(Start());
        StartGame();
        inv().isFirstNoEnergy = c.giftTaken;
        inv().isShowInfinity = c.shownToday;
        OpenMenu();
        EXPECT_EQ(Showing("NoLimitEnergyBorderUI"), c.opens);
        // Opening the offer sets the day's flag itself, and that is what keeps the second visit
        // below quiet.
        EXPECT_EQ(inv().isShowInfinity, c.shownToday || c.opens);
        // Back in the menu later the same day: no second offer.
        DialogManager::Instance()->HideAllDialog();
        OpenMenu();
        EXPECT_FALSE(Showing("NoLimitEnergyBorderUI"));
    }
}

TEST_F(MainMenuTest, ThePrivacyConsentIsReportedOnTheFirstVisitOnly) {
    OpenMenu();
    EXPECT_EQ(Calls("AgreePrivacyPolicy"), 1);
    EXPECT_TRUE(CourseDataManager::Instance().IsCoursePass(CourseType::FirstGame));
    OpenMenu();
    // The record has to be written out before the restart, or the next run would not know that the
    // consent was given.
    udm().FlushData();
    Restart(Start());
    // Drops the report of the first run, so that the zero below speaks for the later run alone.
    plugin->calls.clear();
    StartGame();
    OpenMenu();
    EXPECT_EQ(Calls("AgreePrivacyPolicy"), 0) << "a later run of the game asks no more";
}

TEST_F(MainMenuTest, OnlyTheVivoBuildShowsThePrivilegeButton) {
    struct Case {
        const char* channel;
        int giftState;
        bool button, tips;
    };
    // The button depends on the channel alone; the tips also go away once the gift state is 2,
    // while states 0 and 1 keep them.
    const Case cases[] = {{"", 0, false, false}, {"PZRHUAWEI", 0, false, false}, {"PZRVIVO", 0, true, true},
                          {"PZRVIVO", 1, true, true}, {"PZRVIVO", 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.giftState));
        Restart(Start());
        // Must stand between Restart and StartGame: StartGame hands the channel to the plugin, and
        // the menu is opened after that.
        channel = c.channel;
        StartGame();
        udm().SetVivoPrivilege(c.giftState);
        OpenMenu();
        EXPECT_EQ(Active(menu().imgVivoPrivilege.Get()), c.button);
        EXPECT_EQ(Active(menu().sgTips), c.tips);
    }
}

TEST_F(MainMenuTest, TheMenuShowsTheBestLevelOrThatEveryLevelIsWon) {
    struct Case {
        bool lastWon;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.lastWon ? "last level won" : "still playing");
        Restart(Start());
        StartGame();
        UserDataManager::SetBestStage(7);
        if (c.lastWon) UserDataManager::GameData().stage.stageDatas.back().isPass = true;
        // Set to a running game on purpose, so that OutOfGame at the end can come only from
        // opening the menu.
        GameFieldDataManager::gameProcess = GameProcess::Gameing;
        OpenMenu();
        // The level text is filled in both cases; after the last win it is its parent that gets
        // hidden, and the other label takes its place.
        EXPECT_EQ(menu().txtLevel->text(), "第7关");
        EXPECT_EQ(Active(menu().txtLevel->gameObject().parent()), !c.lastWon);
        EXPECT_EQ(Active(menu().txtMaxLevel), c.lastWon);
        EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::OutOfGame);
    }
}

TEST_F(MainMenuTest, TheEnergyCountdownRunsWhileEnergyGrowsBackAndRefreshesOnChange) {
    // A new record has 0 energy, so a gain of 7 reaches the maximum exactly and ends the recovery
    // that Init had started.
    udm().OnChangeEnergyCallBack(7, false);
    inv().gold = 120;
    inv().isShowInfinity = true;
    OpenMenu();
    EXPECT_FALSE(Active(menu().txtTime)) << "full energy: no countdown";
    EXPECT_EQ(menu().txtEnergy->text(), "7");

    udm().OnChangeEnergyCallBack(-1, false);
    inv().gold = 150;
    // Gold is written straight into the record, which tells nobody. The event is what makes the
    // menu read the record again.
    MainUIManager::ChangeUIEvent->Invoke();
    Frames(2);
    EXPECT_EQ(menu().txtEnergy->text(), "6");
    EXPECT_EQ(menu().txtGold->text(), "150");
    EXPECT_TRUE(menu().isBeginEnergyCountDown);
    ASSERT_TRUE(Active(menu().txtTime));
    // Ten seconds and two frames after the cost: 49.97 s to go.
    Frames(10 * 60);
    EXPECT_EQ(menu().txtTime->text(), "00:49");
    // Longer than the 49.97 s left, so the missing unit has come back and the menu has taken its
    // countdown away.
    Frames(51 * 60);
    EXPECT_FALSE(Active(menu().txtTime)) << "full again";
    EXPECT_FALSE(menu().isBeginEnergyCountDown);

    // Unlimited energy: the counter fades under the unlimited sign and its countdown runs.
    inv().noLimitEnergyVideoCount = 2;
    MainUIManager::ChangeUIEvent->Invoke();
    Frames(2);
    // The counter is made transparent and not switched off, so its alpha is checked instead of its
    // active flag.
    EXPECT_FLOAT_EQ(menu().btnEnergy->alpha(), 0);
    EXPECT_TRUE(Active(menu().imgNoLimitEnergy.Get()));
    EXPECT_TRUE(Active(menu().txtNoLimitEnergyCountDown));
    // The time left is 13:58:58.9, and the fraction is cut off, not rounded up to 59.
    EXPECT_EQ(menu().txtNoLimitEnergyCountDown->text(), "13:58:58") << "until midnight, from 10:01:01.1";
}

TEST_F(MainMenuTest, TheMapsEnergyBarCountsDownLikeTheMenu) {
    udm().OnChangeEnergyCallBack(7, false);
    inv().isShowInfinity = true;
    // From 7 down to 5, so two units of 60 s each are owed and full energy is 120 s away.
    udm().OnChangeEnergyCallBack(-2, false);
    OpenMenu();
    ASSERT_NE(OpenMap(), nullptr);
    UserInfoUI* bar = UserInfoUI::inst.Get().Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->txtEnergy->text(), "5");
    EXPECT_EQ(bar->txtMaxEnergy->text(), "/7");
    EXPECT_TRUE(Active(bar->txtTime));
    // The frames spent on opening the menu and the map have already used up part of the 120 s, so
    // the text is compared with the same formatter over the current remainder and not with a fixed
    // string.
    EXPECT_EQ(bar->txtTime->text(), UserInfoUI::EnergyCountDownText(udm().GetRecoverEnergyTime()));
    // The full 120 s again, on top of the frames already run, so both units are back with a little
    // to spare.
    Frames(120 * 60);
    EXPECT_EQ(bar->txtEnergy->text(), "7");
    EXPECT_FALSE(Active(bar->txtTime));
}

TEST_F(MainMenuTest, TheMenuButtonsOpenTheirDialogsAndPages) {
    struct Case {
        const char* what;
        std::function<void(MainUIManager&)> press;
        bool giftTaken, unlimited;
        std::vector<std::string> dialogs;
        const char* pluginCall;
    };
    // An empty dialog list is an expectation too: with unlimited energy the energy button opens
    // nothing, and the two legal texts are handed to the plugin instead of a dialog.
    const Case cases[] = {
        {"level map", [](MainUIManager& m) { m.OnChooseStage(); }, false, false, {"ChooseStageBorderUI"}, nullptr},
        {"settings", [](MainUIManager& m) { m.OnSetting(); }, false, false, {"SettingBorderUI"}, nullptr},
        {"tasks", [](MainUIManager& m) { m.OnTask(); }, false, false, {"TaskBorderUI"}, nullptr},
        {"privilege", [](MainUIManager& m) { m.OnVivoPrivilege(); }, false, false, {"PrivilegeVivo"}, nullptr},
        {"gold", [](MainUIManager& m) { m.OnGold(); }, false, false, {"FreeGoldBorderUI"}, nullptr},
        {"energy, gift not taken", [](MainUIManager& m) { m.OnEnergy(); }, false, false, {"FreeEnergyBorderUI"}, nullptr},
        {"energy, gift taken", [](MainUIManager& m) { m.OnEnergy(); }, true, false, {"NoEnergyBorderUI"}, nullptr},
        {"energy, unlimited", [](MainUIManager& m) { m.OnEnergy(); }, true, true, {}, nullptr},
        {"user agreement", [](MainUIManager& m) { m.OnUserInfo(); }, false, false, {}, "ShowUserAgreement"},
        {"privacy policy", [](MainUIManager& m) { m.OnSecretInfo(); }, false, false, {}, "ShowPrivacyPolicy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(Start());
        StartGame();
        inv().isShowInfinity = true;
        inv().isFirstNoEnergy = c.giftTaken;
        if (c.unlimited) inv().noLimitEnergyVideoCount = 2;
        OpenMenu();
        // Opening the menu makes plugin calls of its own; they are cleared so that the count
        // belongs to the button alone.
        plugin->calls.clear();
        c.press(menu());
        Frames(30);
        EXPECT_EQ(DialogManager::Instance()->ShowingDialogs(), c.dialogs);
        if (c.pluginCall) {
            EXPECT_EQ(Calls(c.pluginCall), 1);
        }
    }
    // The gold offer's coins fly to the menu's gold.
    Restart(Start());
    StartGame();
    inv().isShowInfinity = true;
    OpenMenu();
    menu().OnGold();
    // The cast gives null if the pool has no such dialog or one of another type, and the assertion
    // stops the test before it is dereferenced.
    auto* gold = dynamic_cast<FreeGoldBorderUI*>(DialogManager::Instance()->PooledDialog("FreeGoldBorderUI"));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->goldParent.Get(), menu().goldIcon.Get());
}

TEST_F(MainMenuTest, TheShopAndTheSpinReplaceTheMenuUntilTheWayBack) {
    inv().isShowInfinity = true;
    GameManager::curStageId = 6;
    OpenMenu();
    struct Case {
        const char* what;
        // Pointers to members let one loop drive both pages: the method to press and the panel
        // that should appear are applied to whichever menu is current.
        void (MainUIManager::*open)();
        engine::Ref<engine::GameObject> MainUIManager::*panel;
        bool reported;
    };
    const Case cases[] = {{"shop", &MainUIManager::OnShop, &MainUIManager::shopUI, true},
                          {"spin", &MainUIManager::OnSpin, &MainUIManager::spinUI, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the menu and the earlier case may have tracked events already, so the count is
        // taken just before the press and the difference compared.
        const int tracked = Calls("track");
        (menu().*c.open)();
        EXPECT_FALSE(Active(menu().menuRoot.Get()));
        EXPECT_TRUE(Active((menu().*c.panel).Get()));
        // The plugin answers here, so the event goes to its analytics class.
        EXPECT_EQ(Calls("track") - tracked, c.reported ? 1 : 0);
        menu().OnBackToMenu();
        EXPECT_TRUE(Active(menu().menuRoot.Get()));
        EXPECT_FALSE(Active((menu().*c.panel).Get()));
    }
}

TEST_F(MainMenuTest, TheDevelopmentToolsUnlockEveryLevelOrStartAfresh) {
    inv().isShowInfinity = true;
    OpenMenu();
    // Cuts the record down to three entries, so that ten afterwards shows the tool filling in the
    // missing levels and not merely leaving them.
    UserDataManager::GameData().stage.stageDatas.resize(3);
    menu().ResetGameId();
    EXPECT_EQ(UserDataManager::GameData().stage.stageDatas.size(), 10u);
    EXPECT_EQ(UserDataManager::BestStage(), 10);
    inv().gold = 500;
    // Starting afresh goes further than the best level: gold is wiped and the level entries shrink
    // from ten to one.
    menu().ResetGame();
    EXPECT_EQ(inv().gold, 0);
    EXPECT_EQ(UserDataManager::BestStage(), 1);
    EXPECT_EQ(UserDataManager::GameData().stage.stageDatas.size(), 1u) << "a level entry to start from";
}

TEST_F(MainMenuTest, TheUnlockNoticeShowsAFeatureOrABoardElementAndHoldsThePieces) {
    OpenMenu();
    // The cases below capture these two by reference and pass their addresses to the notice, so
    // both have to live until the loop ends.
    ShopItemBaseData feature;
    feature.name = "连消奖励";
    feature.info = "连续消除可获得额外分数";
    feature.sprite = "icon_rotate";
    NewEffect element;
    element.name = "冰块";
    element.info = "消除两次才会碎掉";
    element.sprite = "ice2";
    struct Case {
        const char* what;
        std::function<void(UnlockBorderUI&)> open;
        engine::Vector2 iconSize;
        std::string name, info, sprite;
        bool elementTitle, confirm;
    };
    // The order matters, since the dialog is pooled and carries state over. The last case follows
    // one that shrank the icon, changed the title and hid the confirm button: size and title come
    // back with Open, but the button stays hidden, hence false there.
    const Case cases[] = {
        {"a feature", [&](UnlockBorderUI& u) { u.Open(&feature); }, {150, 150}, feature.name, feature.info,
         feature.sprite, false, true},
        {"a board element", [&](UnlockBorderUI& u) { u.Open(&element); }, {100, 100}, element.name, element.info,
         element.sprite, false, true},
        {"a board element with its own title and no confirm button",
         [&](UnlockBorderUI& u) {
             u.Open(&element);
             u.SetElementTitle();
             u.CloseConfirmButton();
         },
         {100, 100}, element.name, element.info, element.sprite, true, false},
        {"a feature after an element", [&](UnlockBorderUI& u) { u.Open(&feature); }, {150, 150}, feature.name,
         feature.info, feature.sprite, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared first, so that the lock seen after opening was set by this notice and not left
        // from an earlier one.
        BlockGroup::isLock = false;
        auto* notice = DialogManager::Instance()->ShowDialog<UnlockBorderUI>();
        ASSERT_NE(notice, nullptr);
        // Checked in each round: the 100 by 100 icon of an element must not overwrite the size
        // that a feature goes back to.
        EXPECT_EQ(notice->originSize, (engine::Vector2{150, 150}));
        c.open(*notice);
        EXPECT_TRUE(BlockGroup::isLock.Get()) << "the pieces are held while it is up";
        EXPECT_EQ(notice->imgIcon->rectTransform().sizeDelta(), c.iconSize);
        EXPECT_EQ(notice->imgIcon->sprite().name, c.sprite);
        EXPECT_EQ(notice->txtName->text(), c.name);
        EXPECT_EQ(notice->txtDesc->text(), c.info);
        EXPECT_EQ(Active(notice->mainElementTitle.Get()), c.elementTitle);
        EXPECT_EQ(Active(notice->mainEffectTitle.Get()), !c.elementTitle);
        EXPECT_EQ(Active(notice->btnComfirm), c.confirm);
        EXPECT_EQ(notice->graphic->animationName(), "animation");
        int closed = 0;
        // Counting the calls shows that the listener runs exactly once per closing. The check
        // inside it fixes the order: the lock is released first, so a listener may start something
        // that needs the pieces.
        notice->SetCloseListener([&] {
            ++closed;
            EXPECT_FALSE(BlockGroup::isLock.Get()) << "free again before the listener hears it";
        });
        // With the confirm button hidden, the close button is the remaining way out; both have to
        // release the pieces.
        if (c.confirm) notice->btnComfirm->Click();
        else notice->btnClose->Click();
        Frames(30);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(BlockGroup::isLock.Get());
    }
}

TEST_F(MainMenuTest, TheStarInfoShowsForASecondThenFadesAway) {
    OpenMenu();
    ChooseStageBorderUI* map = OpenMap();
    ASSERT_NE(map, nullptr);
    engine::CanvasGroup& info = *map->topInfo;
    EXPECT_FALSE(info.gameObject().activeSelf()) << "hidden when the map opens";
    map->OnTopInfo();
    EXPECT_TRUE(info.gameObject().activeSelf());
    // Just under the second for which the notice is held, so the fade has not begun.
    Frames(58);
    EXPECT_FLOAT_EQ(info.alpha(), 1) << "held for a second";
    Frames(12);
    // Seventy frames in, ten past the hold: one step of 0.05 has been taken, and the next would
    // come six frames after it.
    EXPECT_NEAR(info.alpha(), 0.95f, 1e-4);
    // A second tap starts again from full.
    map->OnTopInfo();
    EXPECT_FLOAT_EQ(info.alpha(), 1);
    // The hold, then 19 steps of six frames, and three frames to land between two steps: 1 - 19 *
    // 0.05 = 0.05, faint but still active. The tap must have restarted the hold for this to add
    // up.
    Frames(60 + 19 * 6 + 3);
    EXPECT_TRUE(info.gameObject().activeSelf());
    EXPECT_LT(info.alpha(), 0.1f);
    Frames(30);
    EXPECT_FALSE(info.gameObject().activeSelf()) << "gone once it is all but transparent";
}

TEST_F(MainMenuTest, AnInGameInterfaceStillAroundPutsItsDialogsAndCoinsOnTheMenu) {
    auto* keeper = engine::GameObject::Create("GameUIManager");
    // Without this, loading the menu scene would destroy the object before the menu could find it.
    engine::DontDestroyOnLoad(keeper);
    auto* ui = keeper->AddComponent<GameUIManager>();
    inv().isShowInfinity = true;
    OpenMenu();
    // Ruled out first, because two null references would also compare equal below.
    ASSERT_NE(menu().borderParent.Get(), nullptr);
    EXPECT_EQ(ui->borderParent.Get(), menu().borderParent.Get());
    EXPECT_EQ(ui->userGoldTran.Get(), menu().imgGoldIcon.Get());
}

} // namespace
