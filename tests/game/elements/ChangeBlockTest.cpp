/*
 * Follows the markings of cells from level data to their art on the board, and on to the blocks
 * that are put on them. Tests of whole levels write the kinds into stage.data before starting the
 * level, because the cells are filled from it. The others create a marking or a belt through
 * ResManager, set its kind and attach it to a cell with Init, which links it to the cell and
 * places it there.
 */
#include "fixtures/BoardFixture.h"

#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/ChangeBlock.h"
#include "elements/Transition.h"
#include "framework/ResManager.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

namespace {

class ChangeBlockTest : public BoardFixture {};

TEST_F(ChangeBlockTest, EachKindOfMarkingShowsItsOwnArtAndNoneMakesNoMarking) {
    struct Case {
        ChangeBlockType kind;
        const char* art; // null: no marking at all
    };
    const std::vector<Case> cases = {
        {ChangeBlockType::None, nullptr},
        {ChangeBlockType::Board_lightingRow, "board_lightingRow"},
        {ChangeBlockType::Board_lightingCol, "board_lightingCol"},
        {ChangeBlockType::Board_bomb, "board_bomb"},
    };
    // The index in stage.data is also the number of the cell, so case i is looked up again with
    // Sq(i).
    for (size_t i = 0; i < cases.size(); ++i) stage.data[i].changeBlock.type = cases[i].kind;
    StartLevel();

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Square& sq = Sq(static_cast<int>(i));
        if (!c.art) {
            EXPECT_FALSE(sq.changeBlock);
            // The link alone could be empty while an object hangs under the cell, so the children
            // are searched as well.
            EXPECT_TRUE(sq.gameObject().GetComponentsInChildren<ChangeBlock>(true).empty());
            continue;
        }
        ASSERT_TRUE(sq.changeBlock) << c.art;
        ChangeBlock& marking = *sq.changeBlock;
        EXPECT_EQ(marking.blockType, c.kind);
        EXPECT_EQ(marking.ParentSquare.Get(), &sq);
        EXPECT_EQ(marking.transform().parent(), &sq.transform());
        EXPECT_EQ(marking.transform().localPosition(), (engine::Vector3{0, 0, 0}));
        EXPECT_EQ(marking.transform().localScale(), (engine::Vector3{1, 1, 1}));
        EXPECT_EQ(marking.spriteRenderer->sprite().name, c.art);
        EXPECT_FALSE(sq.block) << "a marking is not a block";
    }
}

TEST_F(ChangeBlockTest, AKindWithoutArtKeepsTheLastPicture) {
    StartLevel();
    engine::GameObject* go = ResManager::Instance().CreateEntity("ChangeBlock");
    auto* marking = go->GetComponent<ChangeBlock>();
    marking->SetBlockType(ChangeBlockType::Board_bomb);
    // None has no picture of its own: the kind changes, but the sprite of the bomb set just before
    // stays.
    marking->SetBlockType(ChangeBlockType::None);
    EXPECT_EQ(marking->blockType, ChangeBlockType::None);
    EXPECT_EQ(marking->spriteRenderer->sprite().name, "board_bomb");

    // Attaching moves the marking onto the cell, whatever it was placed at before.
    go->transform().SetLocalPosition({3, 4, 0});
    // Scale and angle are moved off their defaults as well; otherwise the checks after Init would
    // pass even if it left them alone.
    go->transform().SetLocalScale({2, 2, 2});
    go->transform().SetLocalEulerAngles({0, 0, 45});
    marking->Init(&Sq(30));
    EXPECT_EQ(marking->ParentSquare.Get(), &Sq(30));
    EXPECT_EQ(marking->transform().parent(), &Sq(30).transform());
    EXPECT_EQ(marking->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(marking->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(marking->transform().localEulerAngles(), (engine::Vector3{0, 0, 0}));
}

TEST_F(ChangeBlockTest, ABlockPutOnAMarkingBecomesSpecialEveryTime) {
    struct Case {
        ChangeBlockType kind;
        BlockType becomes;
    };
    for (const Case& c : {Case{ChangeBlockType::Board_lightingRow, BlockType::CrushRow},
                          Case{ChangeBlockType::Board_lightingCol, BlockType::CrushCol},
                          Case{ChangeBlockType::Board_bomb, BlockType::Crush3x3}}) {
        // Called by hand on top of the framework's own call, so that each row starts from a fresh
        // stage and the marking and targets of the row before do not carry over.
        SetUp();
        stage.data[40].changeBlock.type = c.kind;
        // A level without targets is won by its first put; a colour target out of reach keeps it going.
        stage.targets = {TargetData{Target::pinkBlock, 200}};
        StartLevelWithTray({1, 1});
        // Both pieces go to cell 40, one after the other, so the second shows that the marking
        // works again after its first use.
        for (int slot = 0; slot < 2; ++slot) {
            ASSERT_TRUE(DragTo(slot, 40)) << "piece " << slot;
            ASSERT_TRUE(Sq(40).block) << "piece " << slot;
            EXPECT_EQ(Sq(40).block->blockType, c.becomes) << "piece " << slot;
            // The marking is not used up: clear the cell and put the next piece on it.
            Sq(40).ClearThisSquare();
            Frame();
            // Clearing the cell removes the block but has to leave the marking, or the second
            // piece would stay a plain one.
            EXPECT_TRUE(Sq(40).changeBlock);
        }
    }
}

TEST_F(ChangeBlockTest, ABeltTakesItsDirectionAndPieceKindAndAttachesLikeAMarking) {
    StartLevel();
    engine::GameObject* go = ResManager::Instance().CreateEntity("Transition");
    ASSERT_NE(go, nullptr);
    auto* belt = go->GetComponent<Transition>();
    // Direction and piece kind are set before the belt has a cell; Init must keep both while it
    // links and places the belt.
    belt->SetBlockType(TransitionDirType::belt_up);
    belt->SetHeadOrTail(TransitionType::Tail);
    belt->Init(&Sq(7));
    EXPECT_EQ(belt->blockType, TransitionDirType::belt_up);
    EXPECT_EQ(belt->transitionType, TransitionType::Tail);
    EXPECT_EQ(belt->ParentSquare.Get(), &Sq(7));
    EXPECT_EQ(belt->transform().parent(), &Sq(7).transform());
    EXPECT_EQ(belt->transform().localPosition(), (engine::Vector3{0, 0, 0}));
}

} // namespace
