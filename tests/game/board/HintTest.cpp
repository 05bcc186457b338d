// The hints for a hesitating player: the wiggle of the target elements and the highlighted piece and
// place that would clear the most lines.
#include "fixtures/BoardFixture.h"

#include "board/BlockGroup.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/Collection.h"
#include "elements/Obstacle.h"
#include "play/GameFieldDataManager.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Frames at 60 per second; the hint thresholds are 5 s and 8 s, so checks stay a few frames clear of them.
constexpr int kJustBefore8s = 470;
constexpr int kPast8s = 490;

using Art = std::vector<std::string>;

// Nine rows of nine: '.' empty, 'x' plain block, 'W' wooden board, 'R' row blaster, 'C' column blaster,
// 'B' 3x3 blaster.
BlockType TypeOf(char c) {
    switch (c) {
    case 'x': return BlockType::Normal;
    case 'W': return BlockType::Solid;
    case 'R': return BlockType::CrushRow;
    case 'C': return BlockType::CrushCol;
    case 'B': return BlockType::Crush3x3;
    default: return BlockType::None;
    }
}

std::set<int> CourseCells(GameField& field) {
    std::set<int> ids;
    for (const auto& sq : field.GetSquares())
        if (sq && sq->squareStatus == Square::SquareStatus::Course) ids.insert(sq->id);
    return ids;
}

bool AnyCourse(GameField& field) {
    const auto pieces = field.OfferedGroups();
    return std::any_of(pieces.begin(), pieces.end(), [](const BlockGroup* g) { return g->IsCourse; });
}

int BlockTipLines() {
    const auto lines = engine::LogCapture::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("\"block_tip\"") != std::string::npos;
    }));
}

} // namespace

class HintTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Out of reach, so that puts do not win the level.
        stage.targets = {TargetData{Target::pinkBlock, 200}};
        engine::LogCapture::Clear();
    }

    // Every level is played on a board of its own scene, as in the game.
    void FreshScene() { HintTest::SetUp(); }

    void Draw(const Art& art) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (BlockType t = TypeOf(art[static_cast<size_t>(r)][static_cast<size_t>(c)]); t != BlockType::None)
                    PlaceBlock(r * 9 + c, t);
    }

    // A fresh tray of single blocks, then one put of the first onto `cell`, then a couple of frames.
    void PutSingle(int cell) {
        field->OrderSpawnGroup({1, 1, 1});
        ASSERT_TRUE(DragTo(0, cell)) << "cell " << cell;
        Frames(2);
    }
};

// Rows 0 and 8 each lack their first cell.
const Art kTwoOpenRows = {
    ".xxxxxxxx", ".........", ".........", ".........", ".........",
    ".........", ".........", ".........", ".xxxxxxxx",
};

TEST_F(HintTest, CrushHintAfterEightIdleSecondsOnlyOnLevelsTwoToTwentyFive) {
    struct Case {
        int level;
        bool hinted;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{25, true}, Case{26, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        FreshScene();
        StartLevelWithTray({1}, c.level);
        Draw(kTwoOpenRows);

        Frames(kJustBefore8s);
        EXPECT_FALSE(AnyCourse(*field));
        EXPECT_TRUE(CourseCells(*field).empty());

        Frames(kPast8s - kJustBefore8s);
        ASSERT_NE(Tray(0), nullptr);
        EXPECT_EQ(Tray(0)->IsCourse, c.hinted);
        // Both rows score one; the earlier place is kept.
        EXPECT_EQ(CourseCells(*field), c.hinted ? std::set<int>{0} : std::set<int>{});

        // However long the player waits.
        Frames(1200);
        EXPECT_EQ(Tray(0)->IsCourse, c.hinted);
    }
}

TEST_F(HintTest, CrushHintRightAfterTheThirdPutInARowWithoutElimination) {
    struct Case {
        const char* name;
        std::vector<int> puts;
        bool hinted;
    };
    const Case cases[] = {
        {"three puts that clear nothing", {40, 41, 42}, true},
        {"only two", {40, 41}, false},
        {"the third clears row 0", {40, 41, 0}, false},
        {"a clearing put restarts the run", {40, 0, 41}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshScene();
        StartLevelWithTray({1, 1, 1}, 5);
        Draw(kTwoOpenRows);
        for (size_t i = 0; i < c.puts.size(); ++i) {
            PutSingle(c.puts[i]);
            if (i + 1 < c.puts.size()) {
                EXPECT_FALSE(AnyCourse(*field)) << "after put " << i + 1;
            }
        }
        Frame();
        EXPECT_EQ(AnyCourse(*field), c.hinted);
        EXPECT_EQ(!CourseCells(*field).empty(), c.hinted);
    }
}

TEST_F(HintTest, NoHintWhileNoPlaceCompletesALineAndTheSearchGoesOnEveryFrame) {
    StartLevelWithTray({1, 2, 4}, 5);
    for (int cell : {40, 50, 60}) PutSingle(cell);
    field->OrderSpawnGroup({2, 4});
    Frames(60);
    EXPECT_FALSE(AnyCourse(*field));
    EXPECT_TRUE(CourseCells(*field).empty());
    for (BlockGroup* g : field->OfferedGroups()) {
        EXPECT_FALSE(engine::Tweens::IsTweening(g->transform())) << "piece " << g->Data->id << " pulses";
        EXPECT_EQ(g->canPutGroupResult.resultCrush, 0);
    }
    EXPECT_EQ(BlockTipLines(), 0);

    // The run of puts still stands, so the next frame finds the row the 1x3 piece now completes.
    FillCells({3, 4, 5, 6, 7, 8});
    Frame();
    ASSERT_NE(Tray(1), nullptr);
    EXPECT_TRUE(Tray(1)->IsCourse);
    EXPECT_FALSE(Tray(0)->IsCourse);
    EXPECT_EQ(CourseCells(*field), (std::set<int>{0, 1, 2}));
}

TEST_F(HintTest, TheHintedPieceAndPlace) {
    // Row 0 open in cells 0-2 and box 0 full around them; row 8 open in 79-80 and box 8 full around them.
    const Art boxesOpen = {
        "...xxxxxx", "xxx......", "xxx......", ".........", ".........",
        ".........", "......xxx", "......xxx", "xxxxxxx..",
    };
    // Column 0 and box 0 open in cells 0 and 9; row 8 and box 8 open in 79-80.
    const Art columnAndRowOpen = {
        ".xx......", ".xx......", "xxx......", "x........", "x........",
        "x........", "x.....xxx", "x.....xxx", "xxxxxxx..",
    };
    // As boxesOpen, and column 0 full below row 0: the 1x3 piece completes three lines.
    const Art threeLines = {
        "...xxxxxx", "xxx......", "xxx......", "x........", "x........",
        "x........", "x.....xxx", "x.....xxx", "xxxxxxx..",
    };
    const Art rowThenRowWithBlaster = {
        ".xxxxxxxx", ".........", ".........", ".........", ".........",
        ".........", ".........", ".........", ".xxxxCxxx",
    };
    // The column blaster's column is otherwise empty, so its area reaches nothing.
    const Art boxThenRowWithIdleBlaster = {
        ".xx......", "xxx......", "xxx......", ".........", ".........",
        ".........", ".........", ".........", ".xxxxCxxx",
    };
    // Cell 0 completes row 0 and box 0; the column blaster lies in both but blasts once.
    const Art blasterInTwoLines = {
        ".Cxxxxxxx", "xxx......", "xxx......", ".........", ".........",
        ".........", ".........", ".........", ".........",
    };
    const Art woodenRowThenRow = {
        ".xxxxWxxx", ".........", ".........", ".........", ".........",
        ".........", ".........", ".........", ".xxxxxxxx",
    };
    struct Case {
        const char* name;
        const Art& art;
        std::vector<int> tray;
        std::vector<int> crushes;
        int hintedSlot;
        std::set<int> cells;
    };
    const Case cases[] = {
        {"two lines each: the piece with fewer blocks", boxesOpen, {4, 2}, {2, 2}, 1, {79, 80}},
        {"two lines each, as many blocks: the earlier in the tray", columnAndRowOpen, {2, 3}, {2, 2}, 0, {79, 80}},
        {"the same, tray reversed", columnAndRowOpen, {3, 2}, {2, 2}, 0, {0, 9}},
        {"more lines beat fewer blocks", threeLines, {2, 4}, {2, 3}, 1, {0, 1, 2}},
        {"a row that reaches a special block scores 2", rowThenRowWithBlaster, {1}, {2}, 0, {72}},
        {"a special area reaching nothing adds nothing", boxThenRowWithIdleBlaster, {1}, {1}, 0, {0}},
        {"a wooden board keeps its row from counting", woodenRowThenRow, {1}, {1}, 0, {72}},
        {"a blaster in two lines counts its area once", blasterInTwoLines, {1}, {3}, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshScene();
        StartLevelWithTray(c.tray, 5);
        Draw(c.art);
        Frames(kPast8s);

        for (size_t s = 0; s < c.tray.size(); ++s) {
            BlockGroup* g = Tray(static_cast<int>(s));
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->canPutGroupResult.resultCrush, c.crushes[s]) << "slot " << s;
            EXPECT_EQ(g->IsCourse, static_cast<int>(s) == c.hintedSlot) << "slot " << s;
        }
        EXPECT_EQ(CourseCells(*field), c.cells);
    }
}

TEST_F(HintTest, TheHintedPiecePulsesBrightAndNoSecondHintIsSoughtWhileItShows) {
    StartLevelWithTray({1, 2}, 7);
    Draw(kTwoOpenRows);
    Frames(kPast8s);

    BlockGroup* hinted = Tray(0);
    ASSERT_NE(hinted, nullptr);
    ASSERT_TRUE(hinted->IsCourse);
    EXPECT_TRUE(engine::Tweens::IsTweening(hinted->transform()));
    for (const auto& b : hinted->cubes) EXPECT_EQ(b->spRenderer->look(), engine::MaterialLook::Bright);
    EXPECT_FALSE(Tray(1)->IsCourse);
    EXPECT_TRUE(engine::LogCapture::Contains(R"(["block_tip",{"level_index":7}])"));

    Frames(3 * kPast8s);
    EXPECT_EQ(BlockTipLines(), 1);
    EXPECT_EQ(CourseCells(*field), std::set<int>{0});
}

TEST_F(HintTest, AnEliminationByAnotherPieceEndsTheHint) {
    StartLevelWithTray({1, 1}, 7);
    Draw(kTwoOpenRows);
    Frames(kPast8s);
    ASSERT_TRUE(Tray(0)->IsCourse);

    ASSERT_TRUE(DragTo(1, 72));
    Frames(2);
    EXPECT_FALSE(Tray(0)->IsCourse);
    EXPECT_FALSE(engine::Tweens::IsTweening(Tray(0)->transform()));
}

TEST_F(HintTest, APutOfAnotherPieceEndsTheHintAndTheSearchGoesOn) {
    struct Case {
        const char* name;
        bool lessonPassed;
        std::set<int> cellsLeft; // highlighted after the put
    };
    const Case cases[] = {
        {"before the first-put lesson is passed the squares stay marked", false, {0}},
        {"after it the squares are cleared too", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshScene();
        CourseDataManager::Instance().PassCourse(CourseType::FirstPut);
        if (!c.lessonPassed) UserDataManager::Inventory().consumable.courseFlags[static_cast<size_t>(CourseType::FirstPut)] = 0;
        StartLevelWithTray({1, 1}, 7);
        Draw(kTwoOpenRows);
        Frames(kPast8s);
        ASSERT_TRUE(Tray(0)->IsCourse);

        // A put that clears nothing.
        ASSERT_TRUE(DragTo(1, 40));
        Frames(2);
        EXPECT_FALSE(Tray(0)->IsCourse);
        EXPECT_FALSE(engine::Tweens::IsTweening(Tray(0)->transform()));
        EXPECT_EQ(CourseCells(*field), c.cellsLeft);

        // Nothing stands in the way of the next hint.
        Frames(kPast8s);
        EXPECT_TRUE(Tray(0)->IsCourse);
        EXPECT_EQ(CourseCells(*field), std::set<int>{0});
    }
}

// --- The target hint ----------------------------------------------------------------------------------------

class TargetHintTest : public HintTest {
protected:
    enum class Part { Clods, Block, ClodsMarker, Ice, Collectible };
    struct Element {
        const char* name;
        int cell;
        Part part;
        bool wiggles;
    };

    // One cell of each kind in row 1, a plain block in row 2.
    void StartWithElements() {
        auto& d = stage.data;
        d[10].bottom.type = BottomType::Clods;
        d[11].bottom.type = BottomType::Clods;
        d[11].block.type = BlockType::Normal;
        d[12].bottom.type = BottomType::Clods2;
        d[12].block.type = BlockType::Normal;
        d[12].obstacle.type = ObstacleType::Ice1;
        d[13].block.type = BlockType::Normal;
        d[13].obstacle.type = ObstacleType::Ice2;
        d[14].collection.type = CollectionType::Gem;
        d[15].block.type = BlockType::Solid;
        d[16].block.type = BlockType::Solid2;
        d[20].block.type = BlockType::Normal;
        StartLevel();
    }

    engine::Transform* PartOf(const Element& e) {
        Square& sq = Sq(e.cell);
        switch (e.part) {
        case Part::Clods: return sq.bottom ? &sq.bottom->transform() : nullptr;
        case Part::Block: return sq.block ? &sq.block->transform() : nullptr;
        case Part::ClodsMarker: return sq.block && sq.block->bottomGold ? &sq.block->bottomGold->transform() : nullptr;
        case Part::Ice: return sq.obstacle ? &sq.obstacle->transform() : nullptr;
        case Part::Collectible: return sq.collection ? &sq.collection->transform() : nullptr;
        }
        return nullptr;
    }

    // Every listed element tweens exactly when `hinting` and the element is one that wiggles.
    void ExpectWiggles(bool hinting) {
        const Element elements[] = {
            {"bare clods", 10, Part::Clods, true},
            {"clods under a block: the marker", 11, Part::ClodsMarker, true},
            {"clods under a block: not the clods", 11, Part::Clods, false},
            {"clods under a block: not the block", 11, Part::Block, false},
            {"clods under an iced block: not the ice", 12, Part::Ice, false},
            {"ice", 13, Part::Ice, true},
            {"block under ice", 13, Part::Block, false},
            {"gem", 14, Part::Collectible, true},
            {"wooden board", 15, Part::Block, true},
            {"double wooden board", 16, Part::Block, true},
            {"plain block", 20, Part::Block, false},
        };
        for (const Element& e : elements) {
            engine::Transform* t = PartOf(e);
            ASSERT_NE(t, nullptr) << e.name;
            EXPECT_EQ(engine::Tweens::IsTweening(*t), hinting && e.wiggles) << e.name;
        }
    }
};

TEST_F(TargetHintTest, TargetElementsWiggleEveryFiveSeconds) {
    StartWithElements();
    Frames(290); // 4.85 s: the elements have long grown in
    ExpectWiggles(false);
    Frames(20); // 5.18 s
    ExpectWiggles(true);
    Frames(280); // 9.85 s: the one-second wiggle is over
    ExpectWiggles(false);
    Frames(20); // 10.18 s
    ExpectWiggles(true);
}

TEST_F(TargetHintTest, ResetHintTimePostponesTheWiggle) {
    StartWithElements();
    Frames(239); // 4 s
    field->ResetHintTime();
    Frames(70);
    ExpectWiggles(false);
    Frames(240); // 5.17 s after the reset
    ExpectWiggles(true);
}
