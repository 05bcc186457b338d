/*
 * Drives the dialog that shows the outcome of a level, and the reward list dialog, by running the
 * game frame by frame and reading what a player would see. A level is loaded, its score, stars and
 * outcome are written straight into the game data, and the result is opened over it; the checks
 * then look at labels, visible objects, played sounds and the calls recorded by the fake plugin.
 * Tests that loop over cases call SetUp again, so gold, plugin calls and bonuses of one case do
 * not reach the next. Time passes only through Seconds, Frame and Watch, so a check right after a
 * click sees the state before any closing has run.
 */
#include "game/play/LevelSceneFixture.h"

#include "fixtures/FakePlugin.h"
#include "progress/PassBorderUI.h"
#include "progress/RewardBorder.h"
#include "progress/RewardItem.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioService.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The level scene with the result dialog over it, the main menu to go back to and a plugin that records
// the adverts asked for.
class PassBorderUITest : public LevelSceneFixture {
protected:
    void SetUp() override {
        // The base builds the game first; the scenes and the plugin are then put into it. Scene 1
        // has an empty builder, since the tests only ask whether it became the active scene.
        LevelSceneFixture::SetUp();
        world().RegisterScene(1, "MainMenu", [] {});
        world().RegisterScene(2, "Level", [] { LevelScene::Build(); });
        // Loops that call SetUp again depend on a new record here: they expect exactly one
        // "level_end" or "level_exit" per case.
        plugin = FakePlugin::Install();
    }
    // Level `level` won with `score` points and `stars` stars, recorded and paid by the level driver, and
    // the result opened as the win sequence opens it.
    PassBorderUI& Win(int level, int score, int stars) {
        LoadLevel(level);
        Seconds(3);
        // Written after the three seconds of play, so the result sees exactly these values.
        rules().gameFieldData->curScore = score;
        rules().gameFieldData->passStar = static_cast<uint8_t>(stars);
        GameFieldDataManager::gameProcess = GameProcess::Success;
        // The driver pays the reward before the dialog opens, so a test that needs a known gold
        // amount has to set it before calling Win.
        manager().OnSuccess();
        return Open();
    }
    PassBorderUI& Lose(int level) {
        LoadLevel(level);
        Seconds(3);
        // A loss does not go through OnSuccess: nothing is paid, and the report of the lost level
        // comes from opening the dialog.
        rules().gameFieldData->curScore = 40;
        GameFieldDataManager::gameProcess = GameProcess::Fail;
        return Open();
    }
    PassBorderUI& Open() {
        // Clears what the level start left open, so that later checks on the list of showing
        // dialogs find only the result and what it opens itself.
        DialogManager::Instance()->HideAllDialog();
        PassBorderUI* result = DialogManager::Instance()->ShowDialog<PassBorderUI>();
        EXPECT_NE(result, nullptr);
        return *result;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // Looks at the whole parent chain: an object that is active itself but sits under a hidden
    // parent counts as not shown, and so does null.
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::GameObject>& r) { return Shown(r.Get()); }
    // For references to components, which are shown when their owning object is. A Ref to a
    // GameObject matches the plain overload above, which wins over the template.
    template <class T>
    static bool Shown(const engine::Ref<T>& r) {
        return r && r->gameObject().activeInHierarchy();
    }
    // Runs the button's handlers directly, without pointer input, so it works whether or not the
    // button is visible.
    static void Click(const engine::Ref<engine::Button>& b) { b->onClick.Invoke(); }
    static void Click(engine::GameObject& parent, const std::string& path) {
        // The path is resolved below `parent`, for buttons that the dialog has no field for. A
        // failed ASSERT leaves only this helper, not the test that called it.
        engine::GameObject* o = parent.Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // The values each label showed, frame by frame, over `seconds`, each once.
    std::vector<std::vector<std::string>> Watch(const std::vector<engine::Ref<engine::Text>>& labels, double seconds) {
        std::vector<std::vector<std::string>> seen(labels.size());
        // Sixty samples make a second, so 4.5 seconds take 270. Sampling comes before the frame,
        // so the value shown at the call is the first entry.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            for (size_t l = 0; l < labels.size(); ++l) {
                const std::string now = TextOf(labels[l]);
                // Only a change from the last entry is recorded, so a label resting on one value
                // gives one entry, while a label that went back to an earlier value would list it
                // again and fail the comparison.
                if (seen[l].empty() || seen[l].back() != now) seen[l].push_back(now);
            }
            Frame();
        }
        return seen;
    }
    // From `from` to `to` in steps of a tenth of `span` (at least one), the last one cut to `to`.
    static std::vector<std::string> Counting(int from, int to, int span) {
        std::vector<std::string> out{std::to_string(from)};
        for (int v = from; v < to;) {
            // For 0 to 123 with span 123 the step is 12: 0, 12, and so on to 120, then 123. For
            // span 7 the division gives 0, and without the minimum of one the loop would never
            // end.
            v = std::min(to, v + std::max(1, span / 10));
            out.push_back(std::to_string(v));
        }
        return out;
    }

    // The placements of the interstitials asked for so far.
    std::vector<std::string> Inters() const {
        std::vector<std::string> out;
        for (const auto& c : plugin->calls)
            if (c.method == "ShowOptimizedInter" && !c.args.empty()) out.push_back(c.args[0]);
        return out;
    }
    // The analytics events of `name` handed to the plugin so far.
    std::vector<std::string> Sent(const std::string& name) const {
        // Matches the opening bracket and both quotes around the name, so an event whose name
        // merely begins with `name` is left out. The whole argument is returned, letting tests
        // search it for fields.
        std::vector<std::string> found;
        for (const auto& c : plugin->calls)
            if (c.method == "track" && !c.args.empty() && c.args[0].find("[\"" + name + "\"") != std::string::npos)
                found.push_back(c.args[0]);
        return found;
    }

    std::shared_ptr<FakePlugin> plugin;
};

TEST_F(PassBorderUITest, TheRewardIsTheScoreTimesTheFactorCountedUpInTenthsAndTheGoldCountsUpToThePlayersGold) {
    struct Case {
        int score;
        int reward;
    };
    // The reward is a tenth of the score with the fraction dropped: 1234 gives 123 and 75 gives 7.
    // The second case also covers a reward below ten, where the counters must move by one.
    const Case cases[] = {{1234, 123}, {75, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        SetUp();
        // Has to come before Win, which adds the reward to this amount.
        inv().gold = 500;
        PassBorderUI& result = Win(2, c.score, 2);
        ASSERT_EQ(inv().gold, 500 + c.reward) << "the win paid the reward before the result opened";
        EXPECT_EQ(result.tempGoldBonus, c.reward);
        EXPECT_EQ(TextOf(result.txtUserGold), "500") << "the counter starts from the gold before the reward";
        EXPECT_FALSE(result.txtGold->transform().parent()->gameObject().activeSelf()) << "the reward comes later";

        // All three labels are watched in one run, because the counting plays once after opening
        // and a second Watch would find it finished.
        const auto seen = Watch({result.txtScore, result.txtGold, result.txtUserGold}, 4.5);
        EXPECT_EQ(seen[0], Counting(0, c.score, c.score));
        EXPECT_EQ(seen[1], Counting(0, c.reward, c.reward));
        // The step follows the reward, not the total: from 500 to 623 the gold moves by 12, from
        // 500 to 507 by 1.
        EXPECT_EQ(seen[2], Counting(500, 500 + c.reward, c.reward));
        EXPECT_TRUE(Shown(result.txtGold));
    }
}

TEST_F(PassBorderUITest, TheStarShowLightsTheStarsReachedAndTheDoubleScoreBadgeWhenThatBonusRuns) {
    struct Case {
        int stars;
        bool scorex2;
    };
    // No stars with the bonus and two stars without it show that the badge depends on the bonus,
    // not on the stars.
    const Case cases[] = {{0, true}, {0, false}, {2, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars" + (c.scorex2 ? ", double score" : ""));
        SetUp();
        // The bonus has to be running before the level is won, so it comes ahead of Win.
        if (c.scorex2) udm().ChangeBounsTime(TaskRewardType::ScoreX2, 10);
        PassBorderUI& result = Win(2, 250, c.stars);
        // Stops a tenth of a second short of the show; the 1.5 seconds further down then cover its
        // start and all three stars.
        Seconds(PassBorderUI::kStarDelay - 0.1);
        for (const auto& star : result.threeStar) EXPECT_FALSE(Shown(star)) << "nothing before the show";
        // Drops the sounds played up to here, so the next call returns only those of the show.
        app->GetService<engine::AudioService>().TakePlayed();
        Seconds(1.5);
        std::vector<std::string> starSounds;
        for (const std::string& played : app->GetService<engine::AudioService>().TakePlayed())
            if (played.rfind("passBorder_star", 0) == 0) starSounds.push_back(played);
        const std::vector<std::string> each{"passBorder_star1", "passBorder_star2", "passBorder_star3"};
        // Compares order as well as number: two stars must give star1 then star2, and none must
        // give an empty list.
        EXPECT_EQ(starSounds, std::vector<std::string>(each.begin(), each.begin() + c.stars)) << "a sound for each star";
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Shown(result.threeStar[static_cast<size_t>(k)]), k < c.stars) << "star " << k + 1;
        for (const auto& show : result.threeStarShowSkeletons) EXPECT_EQ(Shown(show), c.stars == 3);
        EXPECT_EQ(Shown(result.sgScoreX2), c.scorex2);
    }
    // A loss after a three-star win shows none of the win.
    PassBorderUI& result = Lose(3);
    // No SetUp comes between, so this loss happens in the game of the last case, which had three
    // stars and double score.
    for (const auto& star : result.threeStar) EXPECT_FALSE(Shown(star));
    for (const auto& show : result.threeStarShowSkeletons) EXPECT_FALSE(Shown(show));
    EXPECT_FALSE(Shown(result.sgScoreX2));
    EXPECT_TRUE(Shown(result.btnFail));
    EXPECT_FALSE(Shown(result.btnNext));
}

TEST_F(PassBorderUITest, WinningTheLastLevelShowsTheAllClearAndLeavesOnlyForTheMenu) {
    // `levels` is the size of the level table, so this is its last entry.
    PassBorderUI& result = Win(levels, 300, 3);
    EXPECT_FALSE(Shown(result.btnNext));
    EXPECT_TRUE(Shown(result.txtAllClear));
    // Called directly because the button is hidden; the method itself must refuse to go past the
    // last level.
    result.NextStage();
    Seconds(1);
    EXPECT_TRUE(IsShowing("PassBorderUI")) << "no next level to go to";
    EXPECT_EQ(GameManager::CurStageId(), levels);

    Click(result.btnClose);
    Seconds(1);
    EXPECT_FALSE(IsShowing("PassBorderUI"));
    EXPECT_EQ(world().activeScene(), 1);
    EXPECT_EQ(Sent("level_exit").size(), 1u);
    EXPECT_NE(Sent("level_exit")[0].find("\"location\":\"levelEnd\""), std::string::npos);

    // Winning any other level offers the next one.
    PassBorderUI& again = Win(levels - 1, 300, 3);
    EXPECT_TRUE(Shown(again.btnNext));
    EXPECT_FALSE(Shown(again.txtAllClear));
}

TEST_F(PassBorderUITest, LeavingAResultForTheMenuShowsAnInterstitialFromLevelFourOn) {
    struct Case {
        bool win;
        int level;
        const char* placement; // null: none
    };
    // Levels 3 and 4 stand on either side of the limit, once for each outcome, and the placement
    // name tells a defeat from a victory.
    const Case cases[] = {
        {false, 3, nullptr}, {false, 4, "DefeatBack"}, {true, 3, nullptr}, {true, 4, "VictoryBack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.win ? "won" : "lost") + " level " + std::to_string(c.level));
        SetUp();
        PassBorderUI& result = c.win ? Win(c.level, 300, 1) : Lose(c.level);
        if (!c.win) {
            const auto ends = Sent("level_end");
            ASSERT_EQ(ends.size(), 1u) << "the loss's opening reports the lost level";
            EXPECT_NE(ends[0].find("\"level_index\":" + std::to_string(c.level) + ",\"is_win\":false"), std::string::npos)
                << ends[0];
        }
        Seconds(1);
        // The two outcomes leave by different buttons: the dialog's close button after a win, a
        // child of the fail group after a loss.
        if (c.win) Click(result.btnClose);
        else Click(*result.btnFail.Get(), "btnBack");
        // No frame has run since the click, so an advert asked for by the click itself would show
        // up here.
        EXPECT_TRUE(Inters().empty()) << "only once the result has closed";
        Seconds(1);
        EXPECT_EQ(world().activeScene(), 1);
        EXPECT_EQ(Inters(), c.placement ? std::vector<std::string>{c.placement} : std::vector<std::string>{});
        EXPECT_EQ(Sent("level_exit").size(), c.win ? 1u : 0u) << "only a win reports leaving";
    }
}

TEST_F(PassBorderUITest, TheNextLevelButtonShowsThePassLevelInterstitialFromLevelFiveOn) {
    // Seven levels give level 6 a next one. The value is read when the tables are built, so it
    // takes effect with the SetUp inside the loop.
    levels = 7;
    for (int level : {4, 5, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        SetUp();
        PassBorderUI& result = Win(level, 300, 2);
        Seconds(1);
        plugin->calls.clear(); // the level's own start has its interstitial too
        Click(result.btnNext);
        // Checked without letting time pass: here the advert is asked for at the click, unlike the
        // way back to the menu, which waits for the close.
        EXPECT_EQ(Inters(), level > 4 ? std::vector<std::string>{"PassLevel"} : std::vector<std::string>{});
    }
}

TEST_F(PassBorderUITest, NextAndRetryStartTheirLevelAfterTheCloseOnlyWithEnergy) {
    struct Case {
        bool win;
        int energy;
    };
    const Case cases[] = {{true, 3}, {true, 0}, {false, 3}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.win ? "next" : "retry") + (c.energy ? " with energy" : " without energy"));
        SetUp();
        PassBorderUI& result = c.win ? Win(2, 300, 2) : Lose(2);
        Seconds(1);
        // Set after the level has started, because starting a level costs energy and would change
        // the amount under test.
        inv().energy = c.energy;
        if (c.win) Click(result.btnNext);
        else Click(*result.btnFail.Get(), "btnRestart");
        Seconds(1);
        if (c.energy == 0) {
            EXPECT_EQ(Showing(), (std::vector<std::string>{"PassBorderUI", "FreeEnergyBorderUI"}))
                << "the offer opens over the result, which stays";
            EXPECT_EQ(GameManager::CurStageId(), 2);
            EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), c.win ? GameProcess::Success : GameProcess::Fail);
            continue;
        }
        // From level 2, next leads to 3 and retry stays on 2. Both are below the advert limit,
        // hence the empty list at the end.
        const int level = c.win ? 3 : 2;
        EXPECT_FALSE(IsShowing("PassBorderUI"));
        EXPECT_TRUE(IsShowing("BeginBorderUI")) << "the level started in the same scene";
        EXPECT_EQ(world().activeScene(), -1) << "no scene was loaded";
        EXPECT_EQ(GameManager::CurStageId(), level);
        EXPECT_EQ(GameFieldDataManager::gameProcess.Get(), GameProcess::Gameing);
        EXPECT_EQ(inv().energy, c.energy - 1) << "the start charged its energy";
        EXPECT_TRUE(Inters().empty());
    }
}

TEST_F(PassBorderUITest, ARewardItemShowsItsPictureAndCountsTimedBonusesInMinutes) {
    struct Case {
        ItemType type;
        int count;
        const char* sprite;
        const char* symbol; // null: the count is hidden
        const char* text;
    };
    // Counts of zero or below hide the number, while the picture is still set. Timed kinds show
    // their count with the minutes unit and the others show the bare number.
    const Case cases[] = {
        {ItemType::Gold, 200, "icon_gold", "×", "200"},
        {ItemType::Gold, 0, "icon_gold", nullptr, nullptr},
        {ItemType::Energy, -3, "icon_energy", nullptr, nullptr},
        {ItemType::RotateItem, 3, "icon_rotate", "×", "3"},
        {ItemType::StorageItem, 2, "icon_key", "×", "2"},
        {ItemType::Hammer, 1, "icon_hammer", "×", "1"},
        {ItemType::UnlockStorage, 1, "icon_gold", "×", "1"},
        {ItemType::NoLimitEnergy, 60, "icon_infinity", "", "60分钟"},
        {ItemType::NoLimitRotate, 30, "icon_rotate_unlimited", "", "30分钟"},
        {ItemType::NoLimitKey, 15, "icon_key_unlimited", "", "15分钟"},
        {ItemType::Scorex2, 10, "icon_scorex2", "", "10分钟"},
    };
    auto* reward = DialogManager::Instance()->ShowDialog<RewardBorder>();
    ASSERT_NE(reward, nullptr);
    std::vector<ShopItemBaseData> entries;
    for (const Case& c : cases) {
        ShopItemBaseData e;
        e.itemType = c.type;
        e.getCount = c.count;
        entries.push_back(e);
    }
    // Shown twice: the second filling replaces the first.
    reward->Open(entries);
    reward->Open(entries);
    engine::GameObject& row = *reward->rewardItemParent.Get();
    // Had the second Open added to the first, the row would hold twice as many children. The sizes
    // must match before the children are read by index.
    ASSERT_EQ(row.childCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x " + std::to_string(c.count));
        const RewardItem* item = row.GetChild(i)->GetComponent<RewardItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->image->sprite().name, c.sprite);
        const bool counted = c.symbol != nullptr;
        EXPECT_EQ(item->txtCount->transform().parent()->gameObject().activeSelf(), counted);
        // The expected symbol and text are null for a hidden count, so they must not reach the
        // comparisons below.
        if (!counted) continue;
        EXPECT_EQ(item->txtSymbol->text(), c.symbol);
        EXPECT_EQ(item->txtCount->text(), c.text);
    }
    reward->Open(nullptr);
    EXPECT_EQ(row.childCount(), 0u) << "no entry, no item";
}

} // namespace
