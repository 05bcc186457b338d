/*
 * Hits, puts down and restyles single blocks on hand-built cells, then reads the outcome from the
 * fields of the block and its cell, the names of live effect copies and the recorded sounds. Most
 * tests make a cell, put a block in it, make one call and step game time to see when an effect
 * shows, lands or goes. Counters are added before the hit, so that the block can find them when it
 * breaks. Copies left by one table row would be counted in the next, so rows that count them
 * restart the application, clear the block or wait until the effects have ended.
 */
#include "ElementFixture.h"

#include "board/BlockCrush.h"
#include "elements/ChangeBlock.h"
#include "play/GameManager.h"
#include "progress/TaskData.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"

#include "engine/Color.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

using engine::Color;

class BlockTest : public ElementFixture {};

TEST_F(BlockTest, TwoLayerBoardLosesALayerPerHitAndCountsOnceWhenTheLastBreaks) {
    TargetItem* boards = AddTarget(Target::Board, 2, {0, 8, 0});
    Square& sq = MakeSquare(40);
    Block* board = MakeBlock(sq, BlockType::Solid2);
    // The raw pointer cannot tell whether the block still exists. This reference turns false once
    // the block is destroyed, which the second hit relies on.
    const engine::Ref<Block> ref(board);
    // Empties the record of played sounds. Each call returns the names since the call before, so
    // both checks below can expect exactly one.
    Sounds();

    board->Crush(nullptr);
    ASSERT_TRUE(ref) << "one layer is left";
    EXPECT_EQ(board->blockType, BlockType::Solid);
    EXPECT_EQ(board->spRenderer->sprite().name, "solid");
    EXPECT_EQ(sq.block.Get(), board);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"game_elementWood2"});
    EXPECT_EQ(Count("boardBroke2"), 1u);
    // 1.1 s is 66 frames, just past the one-second length of the fixture's animations.
    Seconds(1.1);
    EXPECT_EQ(Count("boardBroke2"), 0u) << "the first layer's break is only shown";
    EXPECT_EQ(boards->curCount, 2);

    board->Crush(nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(sq.block, nullptr);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"game_elementWood"});
    ASSERT_EQ(Count("boardBroke1"), 1u);
    // The copy hangs under the HUD and not under the block, which is already destroyed here, so it
    // can live on and travel to the counter.
    EXPECT_EQ(Copies("boardBroke1")[0]->parent(), &hud->gameObject());
    // 1.2 s over the cell, then 1 s (8 units at 8 per second) to the counter.
    Seconds(2.1);
    EXPECT_EQ(boards->curCount, 2);
    // At 2.1 s the copy is still 0.1 s short of its 2.2 s trip. These 0.2 s bring the total to 2.3
    // s, so the counter drops from 2 to 1.
    Seconds(0.2);
    EXPECT_EQ(boards->curCount, 1);
    // The copy may outlive its arrival by a moment, so two more frames pass before it has to be
    // gone.
    Frames(2);
    EXPECT_EQ(Count("boardBroke1"), 0u);
}

TEST_F(BlockTest, LastBoardLayerWithoutABoardTargetOnlyShowsItsBreak) {
    Square& sq = MakeSquare(3);
    // No counter was added to the HUD, so the break has nowhere to travel and ends with its
    // one-second animation.
    MakeBlock(sq, BlockType::Solid)->Crush(nullptr);
    EXPECT_EQ(sq.block, nullptr);
    EXPECT_EQ(Count("boardBroke1"), 1u);
    Seconds(1.05);
    EXPECT_EQ(Count("boardBroke1"), 0u);
}

TEST_F(BlockTest, SpecialBlocksReportTheirTaskOnce) {
    // Declared outside the loop because curTasks takes their addresses in every row. The amount of
    // 10 stays out of reach of a row's single hit.
    TaskData flash, bomb;
    flash.id = 1;
    flash.taskType = TaskType::CrushFlashBlock;
    flash.taskAmount = 10;
    bomb.id = 2;
    bomb.taskType = TaskType::CrushBombBlock;
    bomb.taskAmount = 10;

    struct Case {
        BlockType type;
        int flashes, bombs;
    };
    for (Case c : {Case{BlockType::CrushRow, 1, 0}, Case{BlockType::CrushCol, 1, 0}, Case{BlockType::Crush3x3, 0, 1},
                   Case{BlockType::Normal, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TaskManager::Instance()->curTasks = {&flash, &bomb};
        // Progress starts at zero in each row. The leading 1 and 2 match the task ids, so entry 0
        // counts for flash and entry 1 for bomb; a CrushRow hit must leave them at 1 and 0.
        UserDataManager::GameData().task.uGameTasks = {UGameTask{1, 0, 0, false}, UGameTask{2, 0, 0, false}};
        Square& sq = MakeSquare(10);
        Block* b = MakeBlock(sq, c.type);
        const engine::Ref<Block> ref(b);
        b->Crush(nullptr);
        EXPECT_FALSE(ref);
        EXPECT_EQ(sq.block, nullptr);
        const UTask& stored = UserDataManager::GameData().task;
        EXPECT_EQ(stored.uGameTasks[0].curCount, c.flashes);
        EXPECT_EQ(stored.uGameTasks[1].curCount, c.bombs);
    }
}

TEST_F(BlockTest, ADestroyedOrIndestructibleBlockIgnoresHits) {
    Square& sq = MakeSquare(5);
    Block* gone = MakeBlock(sq, BlockType::Solid);
    // Set by hand to put the block in the state of one already crushed, with its cell link and
    // kind still there to compare.
    gone->isCrushToNull = true;
    gone->Crush(nullptr);
    EXPECT_EQ(sq.block.Get(), gone);
    EXPECT_EQ(gone->blockType, BlockType::Solid);

    Square& other = MakeSquare(6);
    Block* none = MakeBlock(other, BlockType::None);
    none->Crush(nullptr);
    EXPECT_EQ(other.block.Get(), none);
    // The hit must not mark the block as crushed either; a flag left set would make later hits on
    // it do nothing.
    EXPECT_FALSE(none->isCrushToNull);
    // Covers both hits, as the record has not been emptied since the test began.
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Count("boardBroke1"), 0u);
}

TEST_F(BlockTest, CrushedNormalBlockFliesOnlyToAnOpenCounterOfItsColour) {
    struct Case {
        const char* name;
        Target target;
        int count;
        // Run after the restart and the adding of the counter but before the block is made, so the
        // switch it sets is in force when the hit comes.
        std::function<void()> mode;
        bool flies;
    };
    auto normal = [] {};
    const std::vector<Case> cases = {
        {"open counter", Target::pinkBlock, 3, normal, true},
        {"complete counter", Target::pinkBlock, 0, normal, false},
        {"other colour only", Target::blueBlock, 3, normal, false},
        {"endless mode", Target::pinkBlock, 3, [] { GameManager::gameMode = GameMode::Infinity; }, false},
        {"particles off", Target::pinkBlock, 3, [] { Block::IsPlayPartic = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row with only a blue counter needs a new HUD: the pink counter of the first row,
        // still open at 2, would otherwise attract the pink block.
        Restart();
        TargetItem* item = AddTarget(c.target, c.count, {0, 8, 0});
        const int before = item->curCount;
        c.mode();
        Square& sq = MakeSquare(0);
        MakeBlock(sq, BlockType::Normal, BlockColorType::pink)->Crush(nullptr);
        EXPECT_EQ(sq.block, nullptr);
        // The burst in the cell is expected in every row, even with IsPlayPartic off; only the
        // flight depends on the row.
        EXPECT_EQ(Count("burstPink"), 1u);
        EXPECT_EQ(Count("flight"), c.flies ? 1u : 0u);
        // 8 units at 8 per second.
        Seconds(0.9);
        // The trip takes 1 s, so nothing is counted at 0.9 s. By 1.1 s an open counter has gone
        // from 3 to 2, and by 1.7 s the flight's 1.5 s particles are over as well.
        EXPECT_EQ(item->curCount, before);
        Seconds(0.2);
        EXPECT_EQ(item->curCount, c.flies ? before - 1 : before);
        Seconds(0.6);
        EXPECT_EQ(Count("flight"), 0u);
    }
}

TEST_F(BlockTest, FlightIsTintedByTheBlockColour) {
    struct Case {
        BlockColorType color;
        Target target;
        // The first tints the start of the outer system, the third the start of the inner one, and
        // the second is what the inner system fades towards.
        const char *first, *second, *third;
    };
    for (Case c : {Case{BlockColorType::blue, Target::blueBlock, "#0009FD", "#007CFD", "#69F8FF"},
                   Case{BlockColorType::green, Target::greenBlock, "#22CF00", "#17FD00", "#93FF51"},
                   Case{BlockColorType::orange, Target::orangeBlock, "#C03E00", "#C84500", "#FFD352"},
                   Case{BlockColorType::pink, Target::pinkBlock, "#FF0041", "#C80041", "#FF86DD"}}) {
        SCOPED_TRACE(c.first);
        // Counters of earlier rows stay in the HUD, but each has another colour and so does not
        // draw this row's block.
        AddTarget(c.target, 5, {0, 8, 0});
        Square& sq = MakeSquare(1);
        MakeBlock(sq, BlockType::Normal, c.color)->Crush(nullptr);
        auto flights = Copies("flight");
        ASSERT_EQ(flights.size(), 1u);
        auto* outer = flights[0]->GetComponent<engine::ParticleSystem>();
        auto* inner = flights[0]->GetChild(0)->GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(outer->startColor().a, *Color::FromHex(c.first));
        EXPECT_EQ(outer->startColor().b, Color::white());
        // The 8 units to the counter at 8 per second take 1 s, and the extra 0.5 s gives 1.5.
        EXPECT_FLOAT_EQ(outer->startLifetime().min, 1.5f) << "flight time + 0.5 s";
        EXPECT_EQ(inner->startColor().a, *Color::FromHex(c.third));
        ASSERT_TRUE(inner->colorOverLifetime().has_value());
        // Sampled late but before the end: at 0.8 the colour must have reached the second tint,
        // while at 1 the alpha is down to 0. The tolerance allows for blending between keys.
        const Color late = inner->colorOverLifetime()->Evaluate(0.8f);
        const Color second = *Color::FromHex(c.second);
        EXPECT_NEAR(late.r, second.r, 1e-5);
        EXPECT_NEAR(late.g, second.g, 1e-5);
        EXPECT_NEAR(late.b, second.b, 1e-5);
        EXPECT_FLOAT_EQ(inner->colorOverLifetime()->Evaluate(1).a, 0);
        // Longer than the 1.5 s lifetime, so the next row again finds a single flight.
        Seconds(2);
    }
}

TEST_F(BlockTest, SpecialKindsShowTheirAnimationOnce) {
    struct Case {
        BlockType type;
        const char* look;
        float turn;
        bool idles;
    };
    for (Case c : {Case{BlockType::CrushRow, "rocket", 0, true}, Case{BlockType::CrushCol, "rocket", 90, true},
                   Case{BlockType::Crush3x3, "bomb", 0, false}}) {
        SCOPED_TRACE(c.look);
        Square& sq = MakeSquare(20);
        Block* b = MakeBlock(sq, c.type, BlockColorType::green);
        // MakeBlock has already set a colour once. Setting another must change blockColorType
        // without adding a second animation or giving the block a picture.
        b->SetCubeColor(BlockColorType::orange);
        ASSERT_EQ(Count(c.look), 1u);
        engine::SkeletonAnimation* look = b->skeletonAnimationCrushEffect.Get();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->gameObject().parent(), &b->gameObject());
        EXPECT_EQ(look->sortingOrder(), 1);
        EXPECT_EQ(look->isPlaying(), c.idles);
        // The turn belongs to the block itself: for CrushCol its own angle is 90 while the
        // animation below it stays at 0. Turning both would add up to 180.
        EXPECT_EQ(look->transform().localEulerAngles(), engine::Vector3(0, 0, 0));
        EXPECT_FLOAT_EQ(b->transform().localEulerAngles().z, c.turn);
        EXPECT_TRUE(b->spRenderer->sprite().empty()) << "special blocks have no block picture";
        EXPECT_EQ(b->blockColorType, BlockColorType::orange);
        b->ClearThisBlock();
        // No frame has passed since the clearing, so the animation must go at once with its block.
        EXPECT_EQ(Count(c.look), 0u);
        EXPECT_EQ(sq.block, nullptr);
    }
    Square& sq = MakeSquare(21);
    Block* normal = MakeBlock(sq, BlockType::Normal, BlockColorType::orange);
    EXPECT_EQ(normal->spRenderer->sprite().name, "block_orange");
    EXPECT_EQ(normal->skeletonAnimationCrushEffect, nullptr);
}

TEST_F(BlockTest, PutDownOnAChangeCellConvertsEveryBlockPutThere) {
    struct Case {
        ChangeBlockType change;
        BlockType becomes;
        const char* look;
        float turn;
    };
    for (Case c : {Case{ChangeBlockType::Board_lightingCol, BlockType::CrushCol, "rocket", 90},
                   Case{ChangeBlockType::Board_lightingRow, BlockType::CrushRow, "rocket", 0},
                   Case{ChangeBlockType::Board_bomb, BlockType::Crush3x3, "bomb", 0}}) {
        SCOPED_TRACE(c.look);
        Square& sq = MakeSquare(30);
        auto* change = engine::GameObject::Create("change", &sq.gameObject())->AddComponent<ChangeBlock>();
        change->blockType = c.change;
        sq.changeBlock = change;
        // The second round puts a new block on the same marking, which fails if the first put used
        // it up.
        for (int put = 0; put < 2; ++put) {
            Block* b = MakeBlock(sq, BlockType::Normal, BlockColorType::green);
            b->PutDown();
            EXPECT_EQ(b->blockType, c.becomes);
            EXPECT_EQ(b->blockColorType, BlockColorType::green);
            EXPECT_FLOAT_EQ(b->transform().localEulerAngles().z, c.turn);
            EXPECT_EQ(Count(c.look), 1u);
            EXPECT_EQ(Count("putDown"), 1u);
            b->ClearThisBlock();
            // Outlasts the one-second put-down animation, so the next round counts one copy and
            // not two.
            Seconds(1.05);
            EXPECT_EQ(Count("putDown"), 0u);
        }
        EXPECT_EQ(sq.changeBlock.Get(), change) << "a change cell is not used up";
    }
}

TEST_F(BlockTest, PutDownOnPlainCellKeepsTheBlockAndMarksClodsOnce) {
    Square& sq = MakeSquare(12);
    MakeBottom(sq, BottomType::Clods);
    Block* b = MakeBlock(sq, BlockType::Normal, BlockColorType::pink);
    b->PutDown();
    // A repeated put must find the existing bottomGold and not add another.
    b->PutDown();
    EXPECT_EQ(b->blockType, BlockType::Normal);
    EXPECT_EQ(Count("bottomGold"), 1u);
    ASSERT_TRUE(b->bottomGold);
    EXPECT_EQ(b->bottomGold->parent(), &b->gameObject());
}

TEST_F(BlockTest, ChangeEffectTravelsFromThePutToTheBlockThenBursts) {
    Square& sq = MakeSquare(60, {2, 0, 0});
    Block* b = MakeBlock(sq, BlockType::CrushRow);
    // The argument is the world position where the trail starts; the block's own position, (2, 0,
    // 0), is where it ends.
    b->ChangeBlockEffect({-2, 3, 0});
    auto trails = Copies("changeTrail");
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_EQ(trails[0]->transform().position(), engine::Vector3(-2, 3, 0));
    EXPECT_EQ(Count("changeBurst") + Count("changeLook"), 0u);
    // The trail takes between 0.5 and 1 s.
    Seconds(1.05);
    // The trail outlives its arrival, so the pointer taken before the wait can still be used here.
    // After the next 2.05 s the copy is gone and the pointer must not be touched.
    EXPECT_EQ(trails[0]->transform().position(), engine::Vector3(2, 0, 0));
    auto looks = Copies("changeLook");
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0]->parent(), &b->gameObject());
    EXPECT_EQ(looks[0]->transform().localPosition(), engine::Vector3(0, -0.5f, 0));
    EXPECT_EQ(Count("changeBurst"), 1u);
    Seconds(2.05);
    EXPECT_EQ(Count("changeTrail") + Count("changeBurst") + Count("changeLook"), 0u);
}

TEST_F(BlockTest, InitAppearsOnTheBoardUntouchable) {
    Square& sq = MakeSquare(44);
    Block* b = MakeBlock(sq);
    // The index, the field flag and the particle switch are first set to wrong values, so the
    // checks below pass only if Init itself puts them right; the index must come back from the
    // cell as 44.
    b->Index = 0;
    b->SetIfIsInGameField(false);
    Block::IsPlayPartic = false;
    b->Init();
    // Init starts the block at zero size, and it has to reach full size within half a second.
    EXPECT_EQ(b->transform().localScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(b->Index, 44);
    EXPECT_TRUE(b->IsInGameField());
    EXPECT_FALSE(b->boxCollider->enabled());
    EXPECT_TRUE(Block::IsPlayPartic.Get());
    Seconds(0.5);
    EXPECT_EQ(b->transform().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(BlockTest, FadeLoopsUntilTurnedOffThenStaysOpaque) {
    Square& sq = MakeSquare(2);
    Block* b = MakeBlock(sq);
    b->SetFade(true);
    Seconds(0.5);
    // One loop lasts 1 s: alpha is down to 0.5 at the half and back at 1 at the end.
    EXPECT_NEAR(b->spRenderer->color().a, 0.5f, 1e-3);
    Seconds(0.5);
    EXPECT_NEAR(b->spRenderer->color().a, 1.0f, 1e-3);
    // Stops part way through the next loop, where alpha is below 1, so that turning the fade off
    // has something to restore.
    Seconds(0.25);
    b->SetFade(false);
    EXPECT_FLOAT_EQ(b->spRenderer->color().a, 1);
    // Time goes on to show that no leftover step of the loop changes the alpha again.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(b->spRenderer->color().a, 1);
}

TEST_F(BlockTest, UnitsOrderByTheirSquareAndRejectOtherObjects) {
    Square& a = MakeSquare(7);
    Square& b = MakeSquare(63);
    Block* low = MakeBlock(a);
    Obstacle* ice = MakeIce(a, ObstacleType::Ice1);
    Collection* high = MakeCollection(b, CollectionType::Star);
    EXPECT_LT(low->CompareTo(*high), 0);
    EXPECT_GT(high->CompareTo(*low), 0);
    // Block and ice are different kinds of unit but share cell 7, so neither comes first.
    EXPECT_EQ(low->CompareTo(*ice), 0);
    // A Square is no unit with a cell of its own, so the comparison throws instead of returning an
    // order.
    EXPECT_THROW((void)low->CompareTo(a), std::bad_cast);
}
