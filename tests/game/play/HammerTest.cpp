// The hammer on the level scene as the game builds it: the bar charged by eliminated lines, arming that
// locks the pieces, the smash one second after the tap with its scoring, targets and chain blasts, and
// the hammer put away when a dialog opens.
#include "game/play/LevelSceneFixture.h"

#include "board/BlockGroup.h"
#include "board/BlockType.h"
#include "board/ObstacleType.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/HammerUI.h"
#include "elements/Obstacle.h"
#include "elements/RotateItem.h"
#include "framework/GameTips.h"
#include "play/GameFieldData.h"
#include "play/PauseBorderUI.h"
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class HammerTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        // The hammer is unlocked by default here. Tests about the locked state clear the flag
        // again after calling SetUp().
        inv().isHammer = true;
    }
    // Level `level` with `layout` (cell id and block type, blue) once its banner has gone.
    void Play(int level = 2, const std::vector<std::pair<int, BlockType>>& layout = {}) {
        // With a single valid colour the blocks' colour is known in advance, which is what makes
        // an exact blueBlock count possible in the chain test.
        Level(level).vaildColor = VaildColor{true, false, false, false};
        // The level data has to be changed before LoadLevel(), which builds the board from it.
        for (auto [id, type] : layout) Level(level).data[static_cast<size_t>(id)].block.type = type;
        LoadLevel(level);
        Seconds(3);
    }
    HammerUI& hammer() { return *hud().hammerUI.Get(); }
    // Dereferences the square directly, so the level must be loaded and the id must lie on the
    // board, 0 to 80.
    Square& Sq(int id) { return *field().SquareAt(id); }
    int Score() { return rules().gameFieldData->curScore; }
    // A charged hammer, armed.
    void Arm() {
        // Three lines fill the whole bar, which gives exactly one hammer when the bar was empty.
        field().ChangeHammerCount(3);
        hammer().OnUseItem();
        // A fatal assertion inside a helper leaves only the helper. The calling test carries on,
        // so its later failures may just follow from this one.
        ASSERT_TRUE(HammerUI::isReady.Get());
    }
    void Smash(int id) {
        Sq(id).OnTap(Sq(id).transform().position());
        // Covers the second before the hit and leaves 0.6 seconds for the chain blasts that it
        // sets off.
        Seconds(1.6);
    }
    std::string Toast() { return GameTips::Instance()->ShowingText(); }
    static std::vector<std::pair<int, BlockType>> Cells(const std::vector<int>& ids, BlockType t = BlockType::Normal) {
        std::vector<std::pair<int, BlockType>> out;
        for (int id : ids) out.emplace_back(id, t);
        return out;
    }
};

TEST_F(HammerTest, EachEliminatedLineFillsAThirdAndAFullBarGivesAHammer) {
    struct Case {
        const char* name;
        std::vector<int> puts; // eliminated lines of each put
        bool unlocked;
        bool lessonLevel;
        // Filled thirds of the bar and hammers in hand after all the puts.
        int thirds, hammers;
    };
    // The lines of a put are added to the bar, so 1 then 2 gives the same as 3 at once. A line
    // made while the bar is already full leaves it at three thirds but still adds a hammer, so {3,
    // 1} ends with 2. A locked hammer collects nothing, except on the lesson level, where a single
    // line fills the bar even though the unlock flag starts out false.
    const Case cases[] = {
        {"three lines in one put", {3}, true, false, 3, 1},
        {"one line, then two", {1, 2}, true, false, 3, 1},
        {"one line", {1}, true, false, 1, 0},
        {"puts without lines", {0, 0}, true, false, 0, 0},
        {"a full bar stays full", {3, 1}, true, false, 3, 2},
        {"not unlocked yet", {3}, false, false, 0, 0},
        {"the lesson level fills it at once", {1}, false, true, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        inv().isHammer = c.unlocked;
        // The test plays level 2, so 2 makes it the lesson level and 100 keeps the lesson's
        // shortcut out of the other rows.
        GameconfigDataService::Instance().gameConfig.hammerCourseLevel = c.lessonLevel ? 2 : 100;
        Play(2);
        for (int lines : c.puts) field().ChangeHammerCount(lines);
        EXPECT_EQ(field().hammerCalcCount, c.thirds);
        EXPECT_EQ(field().hammerCount, c.hammers);
        // The bar's widgets are compared only in rows that start with the hammer unlocked, so the
        // lesson row checks just the counters.
        if (!c.unlocked) continue;
        EXPECT_FLOAT_EQ(hammer().sldHammer->value(), static_cast<float>(c.thirds) / 3.0f);
        EXPECT_EQ(hammer().imgAciveHammer->activeSelf(), c.thirds == 3) << "the full bar's marker";
        EXPECT_EQ(hammer().sgFull->activeSelf(), c.thirds == 3);
    }
}

TEST_F(HammerTest, APutThatClearsThreeLinesChargesAWholeHammer) {
    // Row 0, row 4 and column 8: three lines and no box.
    std::vector<int> cells;
    // The column shares cell 8 with row 0 and cell 44 with row 4, so the 27 entries cover 25
    // cells. The repeats do no harm, since Play() just sets the same type twice.
    for (int i = 0; i < 9; ++i) cells.insert(cells.end(), {i, 36 + i, 9 * i + 8});
    Play(2, Cells(cells));
    // Starts from an empty result so that Lines() counts this elimination alone.
    field()._blockCrushes = BlockCrush{};
    // Runs the elimination on the prepared board without any piece having been put down.
    field().GoCrush(nullptr);
    EXPECT_EQ(field().GetBlockCrush().Lines(), 3);
    EXPECT_EQ(field().hammerCalcCount, 3);
    EXPECT_EQ(field().hammerCount, 1);
    EXPECT_FLOAT_EQ(hammer().sldHammer->value(), 1.0f);
    for (const auto& flash : hammer().effSld) EXPECT_TRUE(flash->activeSelf()) << "every third lights up";
}

TEST_F(HammerTest, WithoutAHammerThePressShowsTheTipAndDoesNotArm) {
    Play(2);
    // Two thirds, one line short of a hammer.
    field().ChangeHammerCount(2);
    hammer().OnUseItem();
    EXPECT_FALSE(HammerUI::isReady.Get());
    EXPECT_FALSE(BlockGroup::isLock.Get());
    EXPECT_EQ(Toast(), "消除3次即可获得一个锤子");
}

TEST_F(HammerTest, ArmingLocksThePiecesAndClosesRotateModeAndASecondPressPutsItAway) {
    Play(2);
    // Rotate mode is switched on first, so arming has something to switch off.
    RotateItem::flag = true;
    Arm();
    EXPECT_FALSE(RotateItem::flag.Get()) << "rotate mode and the hammer exclude each other";
    EXPECT_TRUE(BlockGroup::isLock.Get());
    EXPECT_TRUE(hammer().imgAcive->activeSelf());
    std::vector<BlockGroup*> tray = field().OfferedGroups();
    ASSERT_FALSE(tray.empty());
    engine::PointerEvent press;
    const engine::Vector3 at = tray.front()->transform().position();
    // Both positions lie on the piece itself, so the lock is what stops the drag and not a press
    // that missed.
    press.worldPosition = press.pressWorldPosition = {at.x, at.y};
    tray.front()->OnMouseDown(press);
    EXPECT_FALSE(tray.front()->isDrag) << "a locked piece is not picked up";
    // Lets the pulse get under way. Reading the scale straight after arming could still find it at
    // its resting size.
    Seconds(0.3);
    EXPECT_GT(hammer().imgHammer->transform().localScale().x, HammerUI::kArmedScale) << "the icon pulses";

    hammer().OnUseItem();
    EXPECT_FALSE(HammerUI::isReady.Get());
    EXPECT_FALSE(BlockGroup::isLock.Get());
    EXPECT_FALSE(hammer().imgAcive->activeSelf());
    // Putting the hammer away has to restore the scale as well as stop the pulse, or the icon
    // would keep whatever size the pulse had reached.
    EXPECT_FLOAT_EQ(hammer().imgHammer->transform().localScale().x, 1.0f);
    EXPECT_EQ(field().hammerCount, 1) << "putting it away uses nothing";
}

TEST_F(HammerTest, TheHitsLandOneSecondAfterTheTapAndScoreTwoPointsWithoutLinePoints) {
    // Row 4 holds eight blocks: the smash must not complete or score it as a line.
    std::vector<int> row;
    // Row 4 is cells 36 to 44. Filling 36 to 43 leaves 44 open, so the row is one block short of a
    // line.
    for (int c = 0; c < 8; ++c) row.push_back(36 + c);
    Play(2, Cells(row));
    // A running series is needed to see that the smash resets it to 0.
    rules().gameFieldData->seriesCrushCount = 2;
    Arm();
    const int before = Score();
    // Taps directly and not through Smash(), whose 1.6 seconds would run past the moments checked
    // below.
    Sq(40).OnTap(Sq(40).transform().position());

    EXPECT_FALSE(HammerUI::isReady.Get()) << "one tap uses the armed hammer";
    EXPECT_FALSE(BlockGroup::isLock.Get());
    EXPECT_EQ(field().hammerCount, 0);
    EXPECT_EQ(field().hammerCalcCount, 0);
    EXPECT_FLOAT_EQ(hammer().sldHammer->value(), 0.0f);
    // This counter belongs to the attempt and goes up with each use, while the field's counter of
    // the same name holds the hammers still in hand and has just dropped to 0.
    EXPECT_EQ(rules().gameFieldData->hammerCount, 1);
    const auto used = Tracked("level_prop_use");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_NE(used[0].find("\"prop_type\":\"hammer\""), std::string::npos) << used[0];
    EXPECT_NE(used[0].find("\"use_count\":1"), std::string::npos) << used[0];

    // Together with the 0.1 that follows, this brackets the hit between 0.95 and 1.05 seconds
    // after the tap.
    Seconds(0.95);
    EXPECT_NE(Sq(40).block.Get(), nullptr) << "nothing lands before the second is up";
    EXPECT_EQ(Score(), before);
    Seconds(0.1);
    EXPECT_EQ(Sq(40).block.Get(), nullptr);
    EXPECT_EQ(Score(), before + 2) << "one extra cell, no line";
    EXPECT_EQ(rules().gameFieldData->seriesCrushCount, 0) << "a smash is no eliminating put";
    for (int c = 0; c < 8; ++c) {
        // Cell 40, the smashed one, is the only block missing. Its seven neighbours in the row
        // must survive.
        if (c == 4) continue;
        EXPECT_NE(Sq(36 + c).block.Get(), nullptr) << "cell " << 36 + c;
    }
}

TEST_F(HammerTest, SmashingARowBlasterSetsOffItsRowAndTheChainItReaches) {
    // A row blaster at 40 in row 4, a column blaster at 37 in the same row and blocks in column 1.
    auto layout = Cells({36, 38, 39, 41, 42, 43, 44, 1, 10, 19, 28, 46, 55, 64, 73});
    // The hit on 40 clears row 4, which reaches the column blaster at 37, and that one clears
    // column 1. The two areas cross at 37, so the cells of column 1 can only go if the chain is
    // followed.
    layout.emplace_back(40, BlockType::CrushRow);
    layout.emplace_back(37, BlockType::CrushCol);
    Play(2, layout);
    Arm();
    const int before = Score();
    Smash(40);
    for (int c = 0; c < 9; ++c) EXPECT_EQ(Sq(36 + c).block.Get(), nullptr) << "row cell " << 36 + c;
    for (int r = 0; r < 9; ++r) EXPECT_EQ(Sq(9 * r + 1).block.Get(), nullptr) << "column cell " << 9 * r + 1;
    // The smashed cell and the 15 normal blocks the areas take: 2 points each, and no line.
    EXPECT_EQ(Score(), before + 2 * 16);
    // Seven normal blocks from the row and eight from the column. Neither blaster adds to the
    // colour count.
    EXPECT_EQ(rules().gameFieldData->curtargetList[static_cast<size_t>(Target::blueBlock)], 15);
}

TEST_F(HammerTest, ASmashBreaksWhateverLiesOnTheSquareAndAnEmptySquareKeepsItArmed) {
    struct Case {
        const char* name;
        ObstacleType ice;
        BlockType block; // None for no block
        // Expected progress of the ice target. Two-level ice counts once, when it is gone, and not
        // once for each level.
        int iceCounted;
    };
    // A single smash removes everything on the square, whatever the number of layers: two-level
    // ice and the two-layer board beneath it go together, where the rows differ only in what is
    // counted.
    const Case cases[] = {
        {"two-level ice alone", ObstacleType::Ice2, BlockType::None, 1},
        {"two-level ice over a two-layer board", ObstacleType::Ice2, BlockType::Solid2, 1},
        {"one-level ice over a block", ObstacleType::Ice1, BlockType::Normal, 1},
        {"a bare two-layer board", ObstacleType::None, BlockType::Solid2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Level(2).data[40].obstacle.type = c.ice;
        Level(2).targets = {TargetData{Target::Ice, 0}};
        Play(2, c.block == BlockType::None ? std::vector<std::pair<int, BlockType>>{}
                                           : std::vector<std::pair<int, BlockType>>{{40, c.block}});
        Arm();
        // Cell 41 holds neither block nor ice in any row. The wait of 1.5 seconds is longer than
        // the delay of a hit, so a smash that was wrongly started would have landed by then.
        Sq(41).OnTap(Sq(41).transform().position());
        Seconds(1.5);
        EXPECT_TRUE(HammerUI::isReady.Get()) << "an empty square does nothing";
        EXPECT_EQ(field().hammerCount, 1);
        Smash(40);
        EXPECT_EQ(Sq(40).obstacle.Get(), nullptr);
        EXPECT_EQ(Sq(40).block.Get(), nullptr);
        EXPECT_EQ(rules().gameFieldData->curtargetList[static_cast<size_t>(Target::Ice)], c.iceCounted);
    }
}

TEST_F(HammerTest, ADialogOpeningWhileArmedPutsTheHammerAway) {
    Play(2);
    Arm();
    DialogManager::Instance()->ShowDialog<PauseBorderUI>();
    // The hammer notices the dialog on the next frame, not within the ShowDialog() call.
    Frame();
    EXPECT_FALSE(HammerUI::isReady.Get());
    EXPECT_FALSE(hammer().imgAcive->activeSelf());
    EXPECT_FLOAT_EQ(hammer().imgHammer->transform().localScale().x, 1.0f);
    EXPECT_EQ(field().hammerCount, 1) << "the hammer stays available";
    // A tap on the board under the dialog smashes nothing.
    Sq(40).OnTap(Sq(40).transform().position());
    EXPECT_EQ(field().hammerCount, 1);
}

TEST_F(HammerTest, TheHammerIsUnlockedByTheRecordOnceTheLessonLevelIsReached) {
    for (const bool reached : {false, true}) {
        SCOPED_TRACE(reached ? "lesson level reached" : "before the lesson level");
        SetUp();
        inv().isHammer = false;
        // The level played is 2, below the lesson level of 3, so the level being started cannot
        // unlock the hammer by itself. Only the best stage of 4 in the record does.
        GameconfigDataService::Instance().gameConfig.hammerCourseLevel = 3;
        if (reached) UserDataManager::SetBestStage(4);
        Play(2);
        EXPECT_EQ(inv().isHammer, reached);
        EXPECT_EQ(hammer().gameObject().activeSelf(), reached) << "hidden until it is unlocked";
        // The same three lines give one hammer when it is unlocked and are dropped when it is not.
        field().ChangeHammerCount(3);
        EXPECT_EQ(field().hammerCount, reached ? 1 : 0);
        // The unlock is not necessarily written at once, so the record is flushed before the
        // stored copy is read.
        udm().FlushData();
        EXPECT_EQ(Stored()["inventory"]["consumable"]["isHammer"], reached) << "the unlock is kept in the record";
    }
}

TEST_F(HammerTest, ArmedAfterItsLessonTheDemonstrationStrikesItsSmallBoardUntilPutAway) {
    // The lesson has to be marked as passed before arming, as this test is about the demonstration
    // that follows it.
    CourseDataManager::Instance().PassCourse(CourseType::Hammer);
    Play(2);
    Arm();
    ASSERT_NE(field().hammerBoardField, nullptr);
    EXPECT_TRUE(field().hammerBoardField->activeSelf());
    // Times after arming: the pointer shows at 0.6 seconds, the strike plays at 1.1, cell 11 is
    // empty at 2.2, and at 4.2 it is filled again for the next round.
    Seconds(0.6);
    // The demonstration has its own 9 by 9 squares, numbered like the real ones, so the same id
    // can be compared on both boards.
    ASSERT_EQ(field()._squaresForHammer.size(), 81u);
    EXPECT_NE(field()._squaresForHammer[11]->block.Get(), nullptr);
    EXPECT_EQ(field().SquareAt(11)->block.Get(), nullptr) << "the real board is untouched";
    EXPECT_TRUE(field().fingerForHammer->activeSelf()) << "the pointer shows before the strike";
    Seconds(0.5);
    EXPECT_FALSE(field().fingerForHammer->activeSelf());
    EXPECT_NE(field().hammerSAForCourse.Get(), nullptr) << "the strike plays";
    Seconds(1.1);
    EXPECT_EQ(field()._squaresForHammer[11]->block.Get(), nullptr) << "the demonstration's strike";
    // The neighbour stays, so the strike takes its one cell and does not clear the small board.
    EXPECT_NE(field()._squaresForHammer[10]->block.Get(), nullptr);
    Seconds(2.0);
    EXPECT_NE(field()._squaresForHammer[11]->block.Get(), nullptr) << "and again";

    hammer().OnUseItem();
    EXPECT_FALSE(field().hammerBoardField->activeSelf());
    EXPECT_FALSE(field().fingerForHammer->activeSelf());
}

TEST_F(HammerTest, TheLessonsTipBubbleShowsAFrameLaterAndASmashHidesItAwayFromTheLessonLevel) {
    for (const bool lessonLevel : {false, true}) {
        SCOPED_TRACE(lessonLevel ? "the lesson level" : "another level");
        SetUp();
        GameconfigDataService::Instance().gameConfig.hammerCourseLevel = lessonLevel ? 2 : 100;
        // The block at 40 gives the smash something to hit, since a tap on an empty square would
        // leave the hammer armed.
        Play(2, Cells({40}));
        const std::string text = "本关消除<color=#FF7200>一次</color>即可充满";
        hammer().SetGuideTip(text, 250);
        EXPECT_FALSE(hammer().imgGuideTip->activeSelf()) << "not before the next frame";
        Frame();
        ASSERT_TRUE(hammer().imgGuideTip->activeSelf());
        EXPECT_EQ(hammer().txtGuideTip->text(), text);
        const auto size = hammer().imgGuideTip->GetComponent<engine::RectTransform>()->sizeDelta();
        // The width is the caller's argument, while the height of 50 comes from the bubble itself.
        EXPECT_FLOAT_EQ(size.x, 250);
        EXPECT_FLOAT_EQ(size.y, 50);
        Arm();
        Smash(40);
        // On the lesson level the bubble outlives the smash. On other levels the smash takes it
        // away.
        EXPECT_EQ(hammer().imgGuideTip->activeSelf(), lessonLevel);
        EXPECT_FALSE(hammer().imgAciveHammer->activeSelf()) << "the bar is spent";
    }
}
