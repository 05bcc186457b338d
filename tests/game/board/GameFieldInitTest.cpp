/*
 * Checks how a level record becomes a live board, how that board is emptied and rebuilt, and how
 * it reacts to tutorial marks, a pause, special blocks and a restart in mid-action. Most tests
 * fill `stage` first, let StartLevel build the squares from it and then read them through Sq(id);
 * a later change to the record shows only on the next board built. The restart tests call
 * ResetField and then Init themselves, so that no frame passes in between. Timed effects are
 * stepped with Frame and Frames at 60 frames a second. Tests that need a fresh level for every row
 * of a table call SetUp again inside the loop.
 */
#include "fixtures/BoardFixture.h"

#include "board/BlockGroup.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/ChangeBlock.h"
#include "elements/Collection.h"
#include "elements/Obstacle.h"
#include "framework/ResManager.h"

#include "engine/GameObject.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

class GameFieldInitTest : public BoardFixture {
protected:
    // Every cell holds a normal block.
    void FillStage() {
        // Writes to the level record, so it has to run before StartLevel. Cells set afterwards
        // with SetCell replace the normal block.
        for (int id = 0; id < 81; ++id) SetCell(id, BlockType::Normal);
    }

    // The colour of box b, or fails when its blocks do not agree.
    BlockColorType BoxColor(int b) {
        // Collects the distinct colours of the nine cells; a box of one colour leaves exactly one
        // entry. Each cell must hold a block, since its colour is read without a check.
        std::set<BlockColorType> seen;
        for (int r = 3 * (b / 3); r < 3 * (b / 3) + 3; ++r)
            for (int c = 3 * (b % 3); c < 3 * (b % 3) + 3; ++c) seen.insert(Sq(c + 9 * r).block->blockColorType);
        // Does not stop the test: a mixed box is reported and the lowest colour in the set is
        // returned.
        EXPECT_EQ(seen.size(), 1u) << "box " << b << " is not of one colour";
        return *seen.begin();
    }

    // The names of the layers the square built, in the order they were made.
    static std::vector<std::string> LayerNames(const Square& sq) {
        // Takes the children whose names end in "(Clone)" and cuts off those seven characters, so
        // "Bottom(Clone)" becomes "Bottom". Children without the ending are passed over.
        std::vector<std::string> out;
        for (engine::GameObject* child : sq.gameObject().Children()) {
            const std::string& n = child->name();
            if (n.size() > 7 && n.ends_with("(Clone)")) out.push_back(n.substr(0, n.size() - 7));
        }
        return out;
    }

    // Picks up the piece in `slot` and holds it with its first block over `cell`.
    void Hover(BlockGroup* group, int cell) {
        // Taken once before the drag, as the cell stays still while the piece moves.
        const engine::Vector3 target = Sq(cell).transform().position();
        engine::PointerEvent e;
        const engine::Vector3 start = group->transform().position();
        e.worldPosition = e.pressWorldPosition = {start.x, start.y};
        group->OnMouseDown(e);
        engine::Vector2 finger{target.x, target.y};
        // The piece need not sit exactly under the finger, so each round moves the finger by the
        // gap still left between the first block and the cell. If the block floats 1.5 above the
        // finger, round one ends 1.5 too high and round two, with the finger 1.5 lower, lands on
        // the cell. The further rounds take up an offset that changes along the way.
        for (int i = 0; i < 8; ++i) {
            e.worldPosition = finger;
            group->OnMouseDrag(e);
            const engine::Vector3 at = group->cubes.front()->transform().position();
            finger = {finger.x + target.x - at.x, finger.y + target.y - at.y};
        }
    }
};

TEST_F(GameFieldInitTest, CellsSitInRowsAndColumnsUnderTheBoard) {
    StartLevel();
    ASSERT_EQ(field->GetSquares().size(), 81u);

    struct Cell {
        int id, row, col;
        float x, y;
    };
    // Cells are 0.7 apart with cell 40 at the origin, so x = (col - 4) x 0.7 and y = (4 - row) x
    // 0.7. Cell 13 is row 1, column 4, which gives 0 and 2.1.
    for (const Cell& c : std::vector<Cell>{{0, 0, 0, -2.8f, 2.8f},
                                           {8, 0, 8, 2.8f, 2.8f},
                                           {13, 1, 4, 0, 2.1f},
                                           {40, 4, 4, 0, 0},
                                           {72, 8, 0, -2.8f, -2.8f},
                                           {80, 8, 8, 2.8f, -2.8f}}) {
        Square& sq = Sq(c.id);
        // A square's place in the list is its id; code that indexes the list by cell depends on
        // this.
        EXPECT_EQ(field->GetSquares()[static_cast<size_t>(c.id)].Get(), &sq);
        EXPECT_EQ(sq.id, c.id);
        EXPECT_EQ(sq.Delta, (Square::SquareDelta{c.row, c.col})) << c.id;
        EXPECT_EQ(&sq.transform().parent()->gameObject(), &field->boardField->gameObject());
        EXPECT_NEAR(sq.transform().localPosition().x, c.x, 1e-5f) << c.id;
        EXPECT_NEAR(sq.transform().localPosition().y, c.y, 1e-5f) << c.id;
        EXPECT_EQ(sq.squareStatus, Square::SquareStatus::Normal);
        EXPECT_TRUE(sq.isCanPut);
        // A point just inside the cell's corner belongs to it, one just past the edge to its neighbour.
        const engine::Vector3 p = sq.transform().position();
        // Half a cell is 0.35: 0.34 from the centre is still inside and 0.36 is already next door.
        EXPECT_TRUE(sq.ContainPos(p.x - 0.34f, p.y + 0.34f));
        EXPECT_FALSE(sq.ContainPos(p.x + 0.36f, p.y));
    }
    // The board is centred on its transform.
    EXPECT_NEAR(Sq(40).transform().position().x, field->boardField->position().x, 1e-5f);
    EXPECT_NEAR(Sq(40).transform().position().y, field->boardField->position().y, 1e-5f);
    // An id off the board, on either side of 0 to 80, gives null instead of failing.
    EXPECT_EQ(field->SquareAt(-1), nullptr);
    EXPECT_EQ(field->SquareAt(81), nullptr);
}

// No level is started here, so all of this must be in place as soon as the fixture has made the
// board.
TEST_F(GameFieldInitTest, TheBoardHasThreeTraySlotsAndItsEffectsReady) {
    ASSERT_EQ(field->touchFields.size(), 3u);
    for (engine::Transform* slot : field->touchFields) EXPECT_EQ(slot->gameObject().childCount(), 0u);
    ASSERT_NE(field->quickFlushEffect, nullptr);
    // The effect object is made in advance but stays hidden until it is needed.
    EXPECT_FALSE(field->quickFlushEffect->activeSelf());
    EXPECT_TRUE(field->squareTemplate && field->blockGroupTemplate && field->crushRowEffectTemplate &&
                field->crushColEffectTemplate && field->crush3x3EffectTemplate && field->bombTemplate);
    EXPECT_EQ(GameField::inst->Get(), field);
}

// Each case is one cell record with the layers it should produce. The names are compared in order
// of creation, from the marking at the back to the ice in front, and a layer with type None must
// not be made at all.
TEST_F(GameFieldInitTest, LayersAreBuiltFromTheCellRecordInOrder) {
    struct Case {
        const char* name;
        SquareData cell;
        std::vector<std::string> layers;
    };
    SquareData all;
    all.changeBlock.type = ChangeBlockType::Board_bomb;
    all.bottom.type = BottomType::Clods2;
    all.block.type = BlockType::Normal;
    all.collection.type = CollectionType::Gem;
    all.obstacle.type = ObstacleType::Ice2;
    SquareData clods;
    clods.bottom.type = BottomType::Clods;
    SquareData starUnderIce;
    starUnderIce.collection.type = CollectionType::Star;
    starUnderIce.obstacle.type = ObstacleType::Ice1;
    SquareData bomb;
    bomb.block.type = BlockType::Crush3x3;
    SquareData belt;
    // Belt data alone makes no layer, so the cell stays without children from the templates.
    belt.transitionData = {TransitionDirType::belt_left, TransitionType::Head, 1};

    const std::vector<Case> cases = {
        {"all", all, {"ChangeBlock", "Bottom", "Block", "Collection", "Obstacle"}},
        {"clods", clods, {"Bottom"}},
        {"starUnderIce", starUnderIce, {"Collection", "Obstacle"}},
        {"bomb", bomb, {"Block"}},
        {"belt", belt, {}},
        {"empty", SquareData{}, {}},
    };
    // Case i goes into cell i, so the single-cell checks after the loop can use the case's index
    // as the cell id.
    for (size_t i = 0; i < cases.size(); ++i) stage.data[i] = cases[i].cell;
    StartLevel();

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Square& sq = Sq(static_cast<int>(i));
        EXPECT_EQ(LayerNames(sq), c.layers) << c.name;
        // The square keeps the whole record, including the parts that build no layer, such as the
        // belt.
        EXPECT_EQ(sq._data, c.cell) << c.name;
        EXPECT_EQ(static_cast<bool>(sq.changeBlock), c.cell.changeBlock.type != ChangeBlockType::None) << c.name;
        EXPECT_EQ(static_cast<bool>(sq.bottom), c.cell.bottom.type != BottomType::None) << c.name;
        EXPECT_EQ(static_cast<bool>(sq.block), c.cell.block.type != BlockType::None) << c.name;
        EXPECT_EQ(static_cast<bool>(sq.collection), c.cell.collection.type != CollectionType::None) << c.name;
        EXPECT_EQ(static_cast<bool>(sq.obstacle), c.cell.obstacle.type != ObstacleType::None) << c.name;
        if (sq.changeBlock) {
            EXPECT_EQ(sq.changeBlock->blockType, c.cell.changeBlock.type) << c.name;
            // Each layer must point back to the square that built it, and the same is asked of the
            // other four kinds below.
            EXPECT_EQ(sq.changeBlock->ParentSquare.Get(), &sq) << c.name;
        }
        if (sq.bottom) {
            EXPECT_EQ(sq.bottom->blockType, c.cell.bottom.type) << c.name;
            EXPECT_EQ(sq.bottom->ParentSquare.Get(), &sq) << c.name;
        }
        if (sq.block) {
            EXPECT_EQ(sq.block->blockType, c.cell.block.type) << c.name;
            EXPECT_EQ(sq.block->ParentSquare.Get(), &sq) << c.name;
            // A block also carries the id of its cell.
            EXPECT_EQ(sq.block->Index, static_cast<int>(i)) << c.name;
            EXPECT_FALSE(sq.block->IsCrushEffect) << c.name;
        }
        if (sq.collection) {
            EXPECT_EQ(sq.collection->blockType, c.cell.collection.type) << c.name;
            EXPECT_EQ(sq.collection->ParentSquare.Get(), &sq) << c.name;
        }
        if (sq.obstacle) {
            EXPECT_EQ(sq.obstacle->blockType, c.cell.obstacle.type) << c.name;
            EXPECT_EQ(sq.obstacle->ParentSquare.Get(), &sq) << c.name;
        }
        for (engine::GameObject* child : sq.gameObject().Children())
            if (child->name().ends_with("(Clone)")) {
                // Layers sit exactly on the centre of their square.
                EXPECT_EQ(child->transform().localPosition(), (engine::Vector3{0, 0, 0})) << c.name;
            }
    }
    // The top of a cell is its ice, else its block.
    EXPECT_EQ(Sq(0).GetTopICrush(), static_cast<ICrush*>(Sq(0).obstacle.Get()));
    EXPECT_EQ(Sq(3).GetTopICrush(), static_cast<ICrush*>(Sq(3).block.Get()));
    // Cell 1 has only clods, and a bottom does not count as the top of a cell.
    EXPECT_EQ(Sq(1).GetTopICrush(), nullptr);
    // Cell 2 has no block, yet its star and ice keep it from being a null square. Clods alone, in
    // cell 1, do not.
    EXPECT_FALSE(Sq(2).IsNullSquare());
    EXPECT_TRUE(Sq(1).IsNullSquare());
}

TEST_F(GameFieldInitTest, PrePlacedBlocksTakeTheColourOfTheirBox) {
    struct Case {
        VaildColor colors;
        std::set<BlockColorType> allowed;
    };
    using C = BlockColorType;
    // The four flags stand for blue, green, orange and pink, in that order.
    const std::vector<Case> cases = {
        {{false, false, false, true}, {C::pink}},
        {{true, false, true, false}, {C::blue, C::orange}},
        {{true, true, false, true}, {C::blue, C::green, C::pink}},
        {{true, true, true, true}, {C::blue, C::green, C::orange, C::pink}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowed.size());
        // Each row needs a fresh app and stage, so the fixture is set up again before the record
        // is filled.
        SetUp();
        FillStage();
        stage.vaildColor = c.colors;
        StartLevel();
        // A band is three boxes side by side: 0 to 2, then 3 to 5, then 6 to 8.
        for (int band = 0; band < 3; ++band) {
            const BlockColorType a = BoxColor(3 * band), b = BoxColor(3 * band + 1), d = BoxColor(3 * band + 2);
            for (BlockColorType x : {a, b, d}) EXPECT_TRUE(c.allowed.count(x)) << "band " << band;
            // The colours are drawn from the allowed set, so only the pattern within a band can be
            // checked. One colour fills all three boxes; with two, the second and third box share
            // one and the first has the other; with three or more, all three differ.
            switch (c.allowed.size()) {
            case 1: EXPECT_TRUE(a == b && b == d) << "band " << band; break;
            case 2: EXPECT_TRUE(a != b && b == d) << "band " << band; break;
            default: EXPECT_TRUE(a != b && b != d && a != d) << "band " << band; break;
            }
        }
    }
}

// With every flag off the field has no colour to paint with, so the blocks keep what the template
// gave them.
TEST_F(GameFieldInitTest, WithoutColoursBlocksKeepTheirTemplateColour) {
    FillStage();
    stage.vaildColor = {false, false, false, false};
    StartLevel();
    EXPECT_TRUE(field->vaildColors.empty());
    // Read from the template itself, so the test holds whatever colour the asset has.
    const BlockColorType templateColor = ResManager::Instance().LoadTemplate<Block>("Block")->blockColorType;
    for (int id = 0; id < 81; ++id) EXPECT_EQ(Sq(id).block->blockColorType, templateColor) << id;
}

// Only blue is allowed here, yet at level 3 box 8 comes out orange. Boards take part in neither
// colouring.
TEST_F(GameFieldInitTest, LevelThreePaintsTheLastBoxOrangeAndBoardsKeepTheirLook) {
    FillStage();
    SetCell(0, BlockType::Solid);
    SetCell(1, BlockType::Solid2);
    SetCell(80, BlockType::Solid);
    stage.vaildColor = {true, false, false, false};
    StartLevel(3);

    EXPECT_EQ(Sq(79).block->blockColorType, BlockColorType::orange);
    // Cell 60 is the first cell of box 8 and 57 the first of box 7, so the two pairs of checks
    // show that the orange ends at the edge of the last box.
    EXPECT_EQ(Sq(60).block->blockColorType, BlockColorType::orange);
    EXPECT_EQ(Sq(2).block->blockColorType, BlockColorType::blue);
    EXPECT_EQ(Sq(57).block->blockColorType, BlockColorType::blue);
    struct Board {
        int id;
        BlockType type;
        const char* art;
    };
    for (const Board& b : {Board{0, BlockType::Solid, "solid"}, Board{1, BlockType::Solid2, "solid2"},
                           Board{80, BlockType::Solid, "solid"}}) {
        Block* block = Sq(b.id).block.Get();
        EXPECT_EQ(block->blockType, b.type) << b.id;
        // Compares a board with a normal block of its own box: 79 for the board at 80, and 2 for
        // those at 0 and 1.
        EXPECT_NE(block->blockColorType, Sq(b.id == 80 ? 79 : 2).block->blockColorType) << b.id;
        EXPECT_EQ(block->spRenderer->sprite().name, b.art) << b.id;
    }
}

TEST_F(GameFieldInitTest, ResetFieldEmptiesTheCellsAndTheNextLevelBuildsNewOnes) {
    SquareData full;
    full.bottom.type = BottomType::Clods;
    full.block.type = BlockType::Normal;
    full.collection.type = CollectionType::Gem;
    full.obstacle.type = ObstacleType::Ice1;
    full.changeBlock.type = ChangeBlockType::Board_lightingCol;
    stage.data[10] = full;
    StartLevel();

    // The raw pointer may be used after ResetField, because the square lives until the next board
    // is built. It must not be used after the second StartLevel.
    Square* before = &Sq(10);
    const engine::Ref<Square> oldSquare(before);
    // The Refs let the test see the objects die, even after the square has dropped them.
    const engine::Ref<Block> oldBlock = before->block;
    const engine::Ref<Bottom> oldBottom = before->bottom;
    const engine::Ref<Obstacle> oldIce = before->obstacle;
    const engine::Ref<Collection> oldGem = before->collection;
    // Turned on so that the reset has a shadow to hide.
    before->ShowShadow(true);

    field->ResetField();
    EXPECT_FALSE(before->block || before->bottom || before->obstacle || before->collection);
    EXPECT_FALSE(before->shadow->activeSelf());
    // The cell itself and its marking stay until the next board is built.
    EXPECT_EQ(&Sq(10), before);
    EXPECT_TRUE(before->changeBlock);
    // The layers are unlinked at once, but their objects are checked after a frame, when
    // destruction has taken effect.
    Frame();
    EXPECT_FALSE(oldBlock || oldBottom || oldIce || oldGem);

    // With an empty record for cell 10, anything found there on the new board would be left over
    // from the old one.
    stage.data[10] = SquareData{};
    StartLevel();
    EXPECT_FALSE(oldSquare);
    EXPECT_TRUE(Sq(10).IsNullSquare());
    EXPECT_FALSE(Sq(10).changeBlock);
    // Counts the squares that really hang under the board: 81 and not 162, so the old set is gone.
    EXPECT_EQ(field->boardField->gameObject().GetComponentsInChildren<Square>().size(), 81u);
}

TEST_F(GameFieldInitTest, TutorialHooksOpenOnlyTheMarkedCell) {
    StartLevel();
    // True means that no cell is marked, which is also the state of a new level.
    EXPECT_TRUE(field->CheckNoCourseSquare());

    // Closing takes away the right to put but marks nothing, so the check below still finds no
    // marked cell.
    field->CloseAllSquare();
    for (int id = 0; id < 81; ++id) EXPECT_FALSE(Sq(id).isCanPut) << id;
    EXPECT_TRUE(field->CheckNoCourseSquare());

    field->OpenOneSquareForCourse(40);
    for (int id = 0; id < 81; ++id) EXPECT_EQ(Sq(id).isCanPut, id == 40) << id;
    EXPECT_EQ(Sq(40).squareStatus, Square::SquareStatus::Course);
    EXPECT_EQ(Sq(40).spRenderer->sprite().name, Sq(40).courseSquareSp);
    EXPECT_FALSE(field->CheckNoCourseSquare());
    EXPECT_FALSE(field->CheckIsCourseSquare()) << "the marked cell is still empty";
    PlaceBlock(40);
    // The check turns true once the marked cell holds a block.
    EXPECT_TRUE(field->CheckIsCourseSquare());

    // Also takes the mark off cell 40 and clears its sprite. The block stays there, but without a
    // marked cell the filled check is false again.
    field->CloseAllSquare();
    EXPECT_EQ(Sq(40).squareStatus, Square::SquareStatus::Normal);
    EXPECT_TRUE(Sq(40).spRenderer->sprite().empty());
    EXPECT_TRUE(field->CheckNoCourseSquare());
    EXPECT_FALSE(field->CheckIsCourseSquare());
}

TEST_F(GameFieldInitTest, OnlyPiecesWhollyOnOpenedCellsCanBeDropped) {
    struct Case {
        int piece;
        bool dropped;
    };
    // Piece 1 is a single block; piece 2 two blocks side by side.
    for (const Case& c : {Case{2, false}, Case{1, true}}) {
        SetUp();
        StartLevelWithTray({c.piece});
        field->CloseAllSquare();
        field->OpenOneSquareForCourse(40);
        // Dropping piece 2 at 40 would also cover 41, which is closed. The whole piece is refused,
        // so cell 40 stays empty too.
        EXPECT_EQ(DragTo(0, 40), c.dropped) << c.piece;
        EXPECT_EQ(static_cast<bool>(Sq(40).block), c.dropped) << c.piece;
        EXPECT_FALSE(Sq(41).block) << c.piece;
    }
}

TEST_F(GameFieldInitTest, PausingWhileDraggingActsAsLiftingTheFinger) {
    struct Case {
        const char* name;
        bool cellTaken;
        bool placed;
    };
    for (const Case& c : {Case{"over a free cell", false, true}, Case{"over a taken cell", true, false}}) {
        SetUp();
        StartLevelWithTray({1});
        // In the second row the cell under the piece is already taken, so letting go has to send
        // the piece back to the tray.
        if (c.cellTaken) FillCells({40});
        BlockGroup* group = Tray(0);
        ASSERT_NE(group, nullptr) << c.name;
        // Turns false if the piece is destroyed after its drop, when `group` may no longer be
        // read.
        const engine::Ref<BlockGroup> piece(group);
        Hover(group, 40);
        ASSERT_TRUE(group->isDrag) << c.name;

        // One frame passes while paused and one after, so the piece must have been let go by then
        // without any mouse-up from the test.
        app->SetPaused(true);
        Frame();
        app->SetPaused(false);
        Frame();

        // The slot must still hold this same piece and the piece must be alive.
        const bool inTray = Tray(0) == group && piece;
        EXPECT_EQ(inTray, !c.placed) << c.name;
        if (inTray) {
            EXPECT_FALSE(group->isDown) << c.name;
            EXPECT_FALSE(group->isDrag) << c.name;
        }
        // Holds in both rows: the dropped piece fills the cell in the first, the block placed
        // beforehand is still there in the second.
        EXPECT_TRUE(Sq(40).block) << c.name;
    }
}

TEST_F(GameFieldInitTest, ALevelStartResetsTheAttemptsCounters) {
    StartLevel();
    // Every value is set to something other than what a new attempt starts with, so the checks
    // below cannot pass without a reset.
    field->totalStep = 7;
    field->touchCount = 4;
    GameField::touchCounts = 9;
    field->hammerCount = field->hammerCalcCount = field->hammerCalcAdd = 2;
    field->isRevival = true;
    field->_hintCrushTime = 3;
    field->_noCrushCountForHintCount = 2;
    field->SetFlushEffect(1);
    EXPECT_TRUE(field->quickFlushEffect->activeSelf());
    Sq(5).ShowShadow(true);

    // Read straight after the start: the first frame already runs the hint clock.
    field->ResetField();
    field->Init(&stage);
    EXPECT_EQ(field->totalStep, 0);
    EXPECT_EQ(field->touchCount, 0);
    EXPECT_EQ(GameField::touchCounts.Get(), 0);
    EXPECT_EQ(field->hammerCount + field->hammerCalcCount + field->hammerCalcAdd, 0);
    EXPECT_FALSE(field->isRevival);
    EXPECT_EQ(field->_hintCrushTime, 0);
    // This one starts at 3, not at 0; it was set to 2 above to make the difference visible.
    EXPECT_EQ(field->_noCrushCountForHintCount, 3);
    EXPECT_FALSE(field->quickFlushEffect->activeSelf());
    EXPECT_FALSE(Sq(5).shadow->activeSelf());
}

TEST_F(GameFieldInitTest, TheBoardListensToPiecesOnlyWhileEnabled) {
    // Each enable adds one handler and each disable takes it away again, so a board switched off and
    // on reacts to a piece once, not twice.
    const size_t base = BlockGroup::GroupPutEvent->Count();
    field->gameObject().SetActive(false);
    // Compared with the count at the start and not with a fixed number, so other listeners would
    // not upset the test. Exactly one handler may go.
    EXPECT_EQ(BlockGroup::GroupPutEvent->Count(), base - 1);
    EXPECT_EQ(BlockGroup::GroupTouchedEvent->Count(), BlockGroup::GroupPutEvent->Count());
    field->gameObject().SetActive(true);
    EXPECT_EQ(BlockGroup::GroupPutEvent->Count(), base);
    EXPECT_EQ(BlockGroup::GroupDragEvent->Count(), base);
    EXPECT_EQ(BlockGroup::GroupPutExtraEvent->Count(), base);
}

TEST_F(GameFieldInitTest, TheTargetMarkerTakesTheColoursArtAndBreathesWhileShown) {
    StartLevel();
    Square& sq = Sq(20);
    auto* marker = sq.selected->GetComponent<engine::SpriteRenderer>();
    for (BlockColorType c : {BlockColorType::green, BlockColorType::pink}) {
        sq.ShowSelected(true, c);
        EXPECT_TRUE(sq.selected->activeSelf());
        // Each colour has its own sprite name on the square, and the second call must replace the
        // art of the first.
        EXPECT_EQ(marker->sprite().name, c == BlockColorType::green ? sq.spriteGreen : sq.spritePink);
    }
    sq.ShowSelected(false);
    sq.ShowTargetPos(true);
    // A quarter of a second into the fade, so the marker must be partly transparent.
    Frames(15);
    EXPECT_LT(marker->color().a, 1.0f);
    sq.ShowTargetPos(false);
    EXPECT_FALSE(sq.selected->activeSelf());
    EXPECT_FLOAT_EQ(marker->color().a, 1.0f) << "hiding rewinds the fade";
}

TEST_F(GameFieldInitTest, SpecialBlocksExplodeWithTheirOwnLookAndTheBoardSettlesBack) {
    StartLevel();
    engine::GameObject& board = field->boardField->gameObject();
    // The position the board has to return to once all shaking is over.
    const engine::Vector3 rest = field->boardField->localPosition();
    // Finds effect copies by the template they were made from, so their names do not matter.
    auto copiesOf = [&board](const std::shared_ptr<engine::Template>& tpl) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* child : board.Children())
            if (child->sourceTemplate() == tpl.get()) out.push_back(child);
        return out;
    };
    struct Case {
        BlockType type;
        float angle; // of the row effect; negative: no row effect
    };
    // A column blast is the row effect turned by 90 degrees. Normal blocks and boards show neither
    // this effect nor a bomb.
    for (const Case& c : {Case{BlockType::Normal, -1}, Case{BlockType::Solid, -1}, Case{BlockType::CrushRow, 0},
                          Case{BlockType::CrushCol, 90}}) {
        field->CrushEffectForDelay(22, c.type);
        const auto effects = copiesOf(field->crushRowEffectTemplate);
        ASSERT_EQ(effects.size(), c.angle < 0 ? 0u : 1u) << static_cast<int>(c.type);
        if (!effects.empty()) {
            EXPECT_EQ(effects[0]->transform().localPosition(), Sq(22).transform().localPosition());
            EXPECT_FLOAT_EQ(effects[0]->transform().localEulerAngles().z, c.angle);
        }
        EXPECT_TRUE(copiesOf(field->bombTemplate).empty());
        // One and a half seconds, enough for the effect to remove itself before the next row
        // counts copies.
        Frames(90);
        EXPECT_TRUE(copiesOf(field->crushRowEffectTemplate).empty()) << "the look does not linger";
    }

    // A bomb shows first, then gives way to the blast, which shakes the board.
    field->CrushEffectForDelay(22, BlockType::Crush3x3);
    EXPECT_EQ(copiesOf(field->bombTemplate).size(), 1u);
    EXPECT_TRUE(copiesOf(field->crush3x3EffectTemplate).empty());
    // 0.2 s after the start the bomb must be gone and exactly one blast in its place.
    Frames(12);
    EXPECT_TRUE(copiesOf(field->bombTemplate).empty());
    EXPECT_EQ(copiesOf(field->crush3x3EffectTemplate).size(), 1u);
    Frames(3);
    EXPECT_NE(field->boardField->localPosition(), rest) << "the board shakes";
    // A second shake in the middle of the first starts from the rest position, not from the shaken one.
    field->ShakeBorad();
    // Two and a half seconds let both shakes run out. Had the second taken the shaken position as
    // its start, the board would now rest off its place.
    Frames(150);
    EXPECT_EQ(field->boardField->localPosition(), rest);
    EXPECT_TRUE(copiesOf(field->crush3x3EffectTemplate).empty());
}

} // namespace

TEST_F(GameFieldInitTest, ARestartDuringAnEliminationLeavesTheNewBoardAlone) {
    // More pink blocks than one put could ever collect, so the attempt cannot be won and end the
    // test's scene early.
    stage.targets = {TargetData{Target::pinkBlock, 200}};
    StartLevelWithTray({1, 1, 1});
    // Cell 0 is left open for the piece, which completes row 0 with the row blaster at cell 4.
    FillCells({1, 2, 3, 5, 6, 7, 8});
    PlaceBlock(4, BlockType::CrushRow);
    ASSERT_TRUE(DragTo(0, 0));
    // The row sweep reaches the row blaster after 4 cells; its own sweep has begun by 0.25 s.
    Frames(15);

    // The new level starts with blocks in all the cells the old sweeps were still about to hit, so
    // a sweep that outlived the restart would leave a gap.
    for (int id = 0; id < 9; ++id) SetCell(id, BlockType::Normal);
    field->ResetField();
    // Called directly after the reset, so no frame gives the old sweeps time to finish first.
    field->Init(&stage);
    Frames(60);
    for (int id = 0; id < 9; ++id) EXPECT_TRUE(Sq(id).block) << "cell " << id;
    // The elimination cut short by the restart must not leave the pieces locked.
    EXPECT_FALSE(BlockGroup::isLock.Get());
}

TEST_F(GameFieldInitTest, ARestartRightAfterABombGoesOffLeavesNoBombBehind) {
    StartLevel();
    field->CrushEffectForDelay(40, BlockType::Crush3x3);
    // One frame in, the bomb is showing and has not yet given way to its blast, which takes up to
    // 12 frames.
    Frame();
    field->ResetField();
    field->Init(&stage);
    // Runs well past the moment when the bomb would have been replaced on an undisturbed board.
    Frames(20);
    int bombs = 0;
    for (engine::GameObject* child : field->boardField->gameObject().Children())
        if (child->name() == "Bomb(Clone)") ++bombs;
    EXPECT_EQ(bombs, 0);
}
