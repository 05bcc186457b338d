/*
 * Checks how clods, ice, gems and stars on a board cell react to Crush: a hit strips one layer,
 * the last one empties the cell, and a copy flies to the counter if a target of that kind exists.
 * The first group builds single cells by hand, steps time with Seconds and Frame, and reads the
 * outcome from counters, live effect copies and the sounds played. The second group starts a whole
 * level and lets GoCrush deliver the hits, so it also checks how the field counts them. In both,
 * the cell changes at once while effects and counters follow later.
 */
#include "ElementFixture.h"

#include "fixtures/BoardFixture.h"

#include "board/BlockCrush.h"
#include "board/GameField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ElementsTest : public ElementFixture {};

TEST_F(ElementsTest, TwoLayerClodsNeedTwoHitsAndOnlyTheLastFlies) {
    TargetItem* clods = AddTarget(Target::Clods, 1, {0, 8, 0});
    Square& sq = MakeSquare(9);
    Bottom* bottom = MakeBottom(sq, BottomType::Clods2);
    // The Ref turns false when the object is destroyed, so it can still be asked after the last
    // hit, when the raw pointer must not be used.
    const engine::Ref<Bottom> ref(bottom);
    // Sounds returns what was played since the previous call, so this call drops anything the
    // setup caused.
    Sounds();

    bottom->Crush(nullptr);
    ASSERT_TRUE(ref);
    EXPECT_EQ(bottom->blockType, BottomType::Clods);
    EXPECT_EQ(bottom->spRenderer->sprite().name, "clods");
    EXPECT_EQ(sq.bottom.Get(), bottom);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"game_elementClod2"});
    EXPECT_EQ(Count("earthBroke2"), 1u);
    // The break of the upper layer is gone after about a second. The counter still stands at 1,
    // because a layer that leaves another beneath it is not collected.
    Seconds(1.05);
    EXPECT_EQ(Count("earthBroke2"), 0u);
    EXPECT_EQ(clods->curCount, 1);

    bottom->Crush(nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(sq.bottom, nullptr);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"game_elementClod"});
    ASSERT_EQ(Count("earthBroke1"), 1u);
    // The flying copy hangs under the HUD and not under the cell.
    EXPECT_EQ(Copies("earthBroke1")[0]->parent(), &hud->gameObject());
    // A pause of 0.7 s, then 1 s to the counter.
    Seconds(1.6);
    // The checks bracket the landing at 0.7 + 1 = 1.7 s: at 1.6 s the counter is unchanged, at 1.8
    // s it has dropped.
    EXPECT_EQ(clods->curCount, 1);
    Seconds(0.2);
    EXPECT_EQ(clods->curCount, 0);
    // The counter drops first; the copy itself is only expected to be gone a frame later.
    Frame();
    EXPECT_EQ(Count("earthBroke1"), 0u);
}

// With no counter to fly to, the break plays out in about a second and vanishes, but the cell is
// still emptied at once.
TEST_F(ElementsTest, ClodsWithoutAClodsTargetOnlyShowTheirBreak) {
    Square& sq = MakeSquare(9);
    MakeBottom(sq, BottomType::Clods)->Crush(nullptr);
    EXPECT_EQ(sq.bottom, nullptr);
    EXPECT_EQ(Count("earthBroke1"), 1u);
    Seconds(1.05);
    EXPECT_EQ(Count("earthBroke1"), 0u);
}

TEST_F(ElementsTest, TwoLayerIceBreaksFullyUnderTwoHitsOfOneElimination) {
    TargetItem* ice = AddTarget(Target::Ice, 4, {0, 8, 0});
    Square& sq = MakeSquare(50);
    Obstacle* layer = MakeIce(sq, ObstacleType::Ice2);
    const engine::Ref<Obstacle> ref(layer);
    Sounds();

    layer->Crush(nullptr);
    ASSERT_TRUE(ref);
    EXPECT_EQ(layer->blockType, ObstacleType::Ice1);
    EXPECT_EQ(layer->spRenderer->sprite().name, "ice1");
    EXPECT_EQ(Count("iceFlight"), 0u) << "a layer left stays on the cell";
    layer->Crush(nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(sq.obstacle, nullptr);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"game_elementIce2", "game_elementIce"}));
    auto breaks = Copies("iceBroke2");
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0]->parent(), &sq.gameObject());
    EXPECT_EQ(Count("iceBroke1"), 1u);
    ASSERT_EQ(Count("iceFlight"), 1u);
    auto* flight = Copies("iceFlight")[0]->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(flight->startColor().a, *engine::Color::FromHex("#77F9FF"));

    // Ice has no pause before it flies. The counter is 8 units away and the speed is 8 units a
    // second, so it lands at 1 s, between the checks at 0.9 s and 1.1 s.
    Seconds(0.9);
    EXPECT_EQ(ice->curCount, 4);
    Seconds(0.2);
    EXPECT_EQ(ice->curCount, 3) << "one cell counts once";
    Seconds(1);
    EXPECT_EQ(Count("iceBroke2") + Count("iceBroke1") + Count("iceFlight"), 0u);
}

TEST_F(ElementsTest, IceWithoutAnIceTargetDoesNotFly) {
    Square& sq = MakeSquare(50);
    MakeIce(sq, ObstacleType::Ice1)->Crush(nullptr);
    EXPECT_EQ(sq.obstacle, nullptr);
    EXPECT_EQ(Count("iceFlight"), 0u);
}

// A layer of kind None has nothing to strip, so a hit must leave it on its cell without sound,
// effect or a change of its crush flag. The ice still gets the ice1 picture.
TEST_F(ElementsTest, LayersOfNoKindIgnoreHits) {
    Square& sq = MakeSquare(8);
    Bottom* bottom = MakeBottom(sq, BottomType::None);
    Obstacle* ice = MakeIce(sq, ObstacleType::None);
    EXPECT_EQ(ice->spRenderer->sprite().name, "ice1");
    bottom->Crush(nullptr);
    ice->Crush(nullptr);
    EXPECT_EQ(sq.bottom.Get(), bottom);
    EXPECT_EQ(sq.obstacle.Get(), ice);
    EXPECT_FALSE(bottom->isCrushToNull || ice->isCrushToNull);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Count("earthBroke1") + Count("iceBroke1"), 0u);
}

TEST_F(ElementsTest, GemLeavesItsCellAtOnceAndShrinksBeforeItGoes) {
    TargetItem* gems = AddTarget(Target::Gem, 2, {0, 8, 0});
    Square& sq = MakeSquare(33);
    Collection* gem = MakeCollection(sq, CollectionType::Gem);
    const engine::Ref<Collection> ref(gem);
    Sounds();

    // The cell lets go of the gem inside this call, while the object lives on to shrink. A second
    // hit in that window must not play the sound or send another copy.
    gem->Crush(nullptr);
    EXPECT_EQ(sq.collection, nullptr);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"game_connect"});
    ASSERT_TRUE(ref) << "still shrinking";
    EXPECT_FALSE(gem->isCrushToNull);
    gem->Crush(nullptr);
    EXPECT_TRUE(Sounds().empty()) << "a gem is collected once";
    EXPECT_EQ(Count("gemGet"), 1u);
    // At 0.1 s the gem is partly shrunk; at 0.1 + 0.15 = 0.25 s it has been destroyed.
    Seconds(0.1);
    ASSERT_TRUE(ref);
    EXPECT_LT(gem->transform().localScale().x, 1);
    Seconds(0.15);
    EXPECT_FALSE(ref);

    // A pause of 0.7 s, then 1 s to the counter.
    Seconds(1.35);
    // The shrinking already took 0.25 s, so 1.35 s more makes 1.6 s, just short of the landing at
    // 1.7 s.
    EXPECT_EQ(gems->curCount, 2);
    Seconds(0.2);
    EXPECT_EQ(gems->curCount, 1);
    Frame();
    EXPECT_EQ(Count("gemGet"), 0u);
}

TEST_F(ElementsTest, CollectAnimationWithoutItsTargetStaysOnTheBoardForASecond) {
    struct Case {
        CollectionType kind;
        const char* anim;
        Target otherTarget;
    };
    // Each kind is paired with the other kind's target: a counter exists, but not one this item
    // may fly to or lower.
    for (Case c :
         {Case{CollectionType::Gem, "gemGet", Target::Star}, Case{CollectionType::Star, "starGet", Target::Gem}}) {
        SCOPED_TRACE(c.anim);
        // Each case gets a new board, so copies and targets of the case before are not counted.
        Restart();
        TargetItem* other = AddTarget(c.otherTarget, 3, {0, 8, 0});
        Square& sq = MakeSquare(12, {1, 1, 0});
        MakeCollection(sq, c.kind)->Crush(nullptr);
        auto anims = Copies(c.anim);
        ASSERT_EQ(anims.size(), 1u);
        EXPECT_EQ(anims[0]->transform().position(), engine::Vector3(1, 1, 0));
        Seconds(0.95);
        EXPECT_EQ(Count(c.anim), 1u);
        EXPECT_EQ(anims[0]->transform().position(), engine::Vector3(1, 1, 0));
        // 0.95 + 0.1 = 1.05 s is just past the second. The copy is gone from here on, so anims[0]
        // must not be read again.
        Seconds(0.1);
        EXPECT_EQ(Count(c.anim), 0u);
        EXPECT_EQ(other->curCount, 3);
    }
}

TEST_F(ElementsTest, CollectionShowsTheIdleOfItsKind) {
    Square& sq = MakeSquare(4);
    Collection* star = MakeCollection(sq, CollectionType::Star);
    // Init puts the item at scale zero and grows it, reaching full size by half a second.
    star->Init();
    EXPECT_EQ(star->transform().localScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(Count("starIdle"), 1u);
    EXPECT_EQ(Count("gemIdle"), 0u);
    EXPECT_EQ(star->spRenderer->sprite().name, "star");
    Seconds(0.5);
    EXPECT_EQ(star->transform().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(ElementsTest, FlightTimeIsTheDistanceToTheCounterOverTheSpeed) {
    // A 3-4-5 triangle puts the counter 5 units from the cell: 5 / 8 = 0.625 s at the initial
    // speed, 5 / 2 = 2.5 s once the speed is 2.
    AddTarget(Target::Ice, 1, {3, 4, 0});
    Square& sq = MakeSquare(0);
    Obstacle* ice = MakeIce(sq, ObstacleType::Ice1);
    EXPECT_FLOAT_EQ(ice->GetFlyTime(Target::Ice), 5.0f / 8);
    ice->flySpeed = 2;
    EXPECT_FLOAT_EQ(ice->GetFlyTime(Target::Ice), 2.5f);
    EXPECT_FLOAT_EQ(ice->GetFlyTime(Target::Gem), 0) << "no counter, no flight";
}

// The same layers as the level builds them, hit by the board's own eliminations.
class BoardElementsTest : public BoardFixture {
protected:
    // Fills cells 0 to 8, clears the counts so that they describe this elimination alone, and runs
    // 60 frames so that the effects can finish before the caller looks at the cells.
    const BlockCrush& EliminateRow0() {
        FillCells({0, 1, 2, 3, 4, 5, 6, 7, 8});
        field->_blockCrushes = BlockCrush{};
        field->GoCrush(nullptr);
        const BlockCrush& planned = field->GetBlockCrush();
        Frames(60);
        return planned;
    }
};

TEST_F(BoardElementsTest, TwoLayerClodsUnderARowCountOnlyAtTheSecondElimination) {
    // The stage has to be changed before StartLevel, which builds the cells from it.
    stage.data.at(4).bottom.type = BottomType::Clods2;
    StartLevel();
    ASSERT_TRUE(Sq(4).bottom);

    // The first elimination reports 0 because it only turns Clods2 into Clods. The row must be
    // filled again for the second one, which removes the last layer and reports 1.
    EXPECT_EQ(EliminateRow0()[Target::Clods], 0);
    ASSERT_TRUE(Sq(4).bottom) << "one layer is left";
    EXPECT_EQ(Sq(4).bottom->blockType, BottomType::Clods);
    EXPECT_EQ(Sq(4).block, nullptr);

    EXPECT_EQ(EliminateRow0()[Target::Clods], 1);
    EXPECT_EQ(Sq(4).bottom, nullptr);
}

TEST_F(BoardElementsTest, TwoLayerIceInACrossingRowAndColumnBreaksInOneElimination) {
    stage.data.at(0).obstacle.type = ObstacleType::Ice2;
    StartLevel();
    // Row 0 is cells 0 to 8 and column 0 is every ninth cell from 0 to 72. They cross at cell 0,
    // which therefore takes two hits from a single GoCrush.
    FillCells({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 27, 36, 45, 54, 63, 72});
    field->_blockCrushes = BlockCrush{};
    field->GoCrush(nullptr);
    // Two layers break, but the target counts cells, so the result is 1.
    EXPECT_EQ(field->GetBlockCrush()[Target::Ice], 1);
    Frames(60);
    EXPECT_EQ(Sq(0).obstacle, nullptr);
    EXPECT_TRUE(Sq(0).block) << "both hits went to the ice";
}

TEST_F(BoardElementsTest, GemUnderAnEliminatedBlockLeavesItsCell) {
    stage.data.at(2).collection.type = CollectionType::Gem;
    StartLevel();
    ASSERT_TRUE(Sq(2).collection);
    EXPECT_EQ(EliminateRow0()[Target::Gem], 1);
    EXPECT_EQ(Sq(2).collection, nullptr);
    // The search covers the whole world, so it also shows that the shrinking gem was destroyed
    // within the 60 frames and not just detached.
    EXPECT_TRUE(world().FindObjectsOfType<Collection>().empty());
}
