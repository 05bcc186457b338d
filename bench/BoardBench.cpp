// The board's work on every touch of a crowded board (54 blocks, one empty diagonal in three): the fit
// test of the tray and the parked piece after each pick-up and drop, the drag preview whenever the
// covered cells change, and the planning of an elimination with a chain of special blocks.
#include "GameResources.h"
#include "board/BlockGroup.h"
#include "board/BlockGroupData.h"
#include "board/ExtraStorage.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "board/StageData.h"
#include "elements/Block.h"
#include "framework/ResManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

BlockGroupData Shape(int id, int row, int column, std::vector<uint8_t> data) {
    BlockGroupData d;
    d.id = id;
    d.type = id;
    d.row = row;
    d.column = column;
    d.data = std::move(data);
    return d;
}

// Shapes of every kind of fit on this board: a line and a square that fit nowhere, a diagonal that
// follows the empty cells, and a single block for the parked piece.
const BlockGroupData kLine5 = Shape(901, 1, 5, {1, 1, 1, 1, 1});
const BlockGroupData kSquare3 = Shape(902, 3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1});
const BlockGroupData kDiagonal3 = Shape(903, 3, 3, {0, 0, 1, 0, 1, 0, 1, 0, 0});
const BlockGroupData kSingle = Shape(904, 1, 1, {1});

bool EmptyInPattern(int id) { return (id / 9 + id % 9) % 3 == 0; }

// One level scene with an empty level started on the board, as the game has it after Init.
class Board {
public:
    Board() : app_(Options()) {
        RegisterGameResources();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        rules_ = engine::GameObject::Create("GameFieldDataManager")->AddComponent<GameFieldDataManager>();
        engine::GameObject::Create("GamePlayingUIManager")->AddComponent<GamePlayingUIManager>();
        field = ResManager::Instance().CreateEntity<GameField>("GameField");
        if (!field) throw std::runtime_error("no GameField template");
        field->GameDataManager = rules_;
        stage_.id = 11;
        stage_.scores = {100, 200, 300};
        stage_.data.assign(StageData::kCellCount, SquareData{});
        GameManager::curStageId = 11;
        field->ResetField();
        field->Init(&stage_);
        app_.Step(1.0 / 60.0);
    }

    // A block as a put piece leaves it, without landing animation or elimination.
    Block* Place(int id, BlockType type = BlockType::Normal) {
        Square* sq = field->SquareAt(id);
        if (!sq) throw std::runtime_error("the board has no squares");
        if (Block* old = sq->block.Get()) {
            engine::DestroyImmediate(&old->gameObject());
            sq->block = nullptr;
            sq->LayersChanged();
        }
        engine::GameObject* go = sq->blockTemplate->Instantiate(&sq->gameObject());
        go->transform().SetLocalPosition({0, 0, 0});
        go->transform().SetLocalScale({1, 1, 1});
        auto* block = go->GetComponent<Block>();
        block->SetBlockType(type, true);
        block->SetCubeColor(static_cast<BlockColorType>(id % 4));
        block->ParentSquare = sq;
        block->Index = id;
        block->SetIfIsInGameField(true);
        sq->block = block;
        sq->LayersChanged();
        return block;
    }

    void Crowd() {
        for (int id = 0; id < StageData::kCellCount; ++id)
            if (!EmptyInPattern(id)) Place(id);
    }

    // A piece of `shape` under `parent`, at tray size.
    BlockGroup* Piece(const BlockGroupData& shape, engine::Transform* parent) {
        engine::GameObject* go = field->blockGroupTemplate->Instantiate(&parent->gameObject());
        auto* group = go->GetComponent<BlockGroup>();
        group->InitWithData(&shape);
        return group;
    }

    GameField* field = nullptr;

private:
    static engine::ApplicationOptions Options() {
        engine::ApplicationOptions o;
        o.seed = 12345;
        o.simulatedClock = true;
        o.dataDir = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
        return o;
    }

    engine::Application app_;
    GameFieldDataManager* rules_ = nullptr;
    StageData stage_;
};

void BM_BoardFitTestOfFourPieces(benchmark::State& state) {
    Board board;
    board.Crowd();
    GameField& f = *board.field;
    std::vector<BlockGroup*> pieces{board.Piece(kLine5, f.touchFields.at(0)), board.Piece(kSquare3, f.touchFields.at(1)),
                                    board.Piece(kDiagonal3, f.touchFields.at(2)),
                                    board.Piece(kSingle, f.storageItem ? &f.storageItem->transform() : f.touchFields.at(2))};
    for (BlockGroup* g : pieces) f.CheckPutBlock(g);
    if (pieces[0]->Status != BlockGroup::GroupStatus::Disable || pieces[2]->canPutGroup.size() < 2) {
        state.SkipWithError("the fit test does not see the crowded board");
        return;
    }
    for (auto _ : state)
        for (BlockGroup* g : pieces) f.CheckPutBlock(g);
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_BoardFitTestOfFourPieces);

void BM_BoardDragPreview(benchmark::State& state) {
    Board board;
    board.Crowd();
    GameField& f = *board.field;
    BlockGroup* dragged = board.Piece(kDiagonal3, f.touchFields.at(0));
    board.Piece(kLine5, f.touchFields.at(1));
    board.Piece(kSingle, f.touchFields.at(2));
    dragged->isDrag = dragged->isDown = true;
    dragged->Larger();

    // Every place where the diagonal's first block (top right) sits on an empty cell and the rest
    // follows: the piece is moved so that its first block is over that cell's centre.
    std::vector<engine::Vector3> places;
    const engine::Vector3 firstOffset = dragged->cubes.front()->transform().position() - dragged->transform().position();
    for (int id = 0; id < StageData::kCellCount; ++id) {
        const int r = id / 9, c = id % 9;
        if (r > 6 || c < 2 || !EmptyInPattern(id)) continue;
        places.push_back(f.SquareAt(id)->transform().position() - firstOffset);
    }
    if (places.empty()) {
        state.SkipWithError("no place for the dragged piece");
        return;
    }
    dragged->transform().SetPosition(places.front());
    f.OnGroupDrag(dragged);
    if (f.checkPutList.size() != 3) {
        state.SkipWithError("the dragged piece shows no preview");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        dragged->transform().SetPosition(places[i++ % places.size()]);
        f.checkPutList.clear();
        f.OnGroupDrag(dragged);
    }
    state.counters["places"] = static_cast<double>(places.size());
}
BENCHMARK(BM_BoardDragPreview);

void BM_BoardPlanThreeLinesWithChain(benchmark::State& state) {
    Board board;
    board.Crowd();
    GameField& f = *board.field;
    // Rows 0 and 3 and column 4 full; a column blast in row 0 reaches a 3x3 blast in column 1, whose
    // area holds a row blast.
    for (int c = 0; c < 9; ++c) {
        board.Place(c);
        board.Place(27 + c);
    }
    for (int r = 0; r < 9; ++r) board.Place(r * 9 + 4);
    board.Place(1, BlockType::CrushCol);
    board.Place(4 * 9 + 1, BlockType::Crush3x3);
    board.Place(5 * 9 + 2, BlockType::CrushRow);

    auto plan = [&f] {
        for (const auto& sq : f.GetSquares()) {
            sq->ResetCrushStatus();
            if (Block* b = sq->block.Get()) b->IsCrushEffect = false;
        }
        f._recursionList.clear();
        f._crushList.clear();
        f._blockCrushes = BlockCrush{};
        f.RowCrush();
        f.ColCrush();
        f.QuadCrush();
        for (const auto& sq : f.GetSquares()) {
            auto targets = sq->GetCurTarget();
            if (!targets.empty()) f._crushList.push_back(std::move(targets));
        }
        if (!f._crushList.empty()) f._blockCrushes.isCrush = true;
        f.CheckEffectBlock(f._crushList);
        f.AfterCrush(f._crushList);
        f.StatisScore();
    };
    plan();
    if (f._blockCrushes.row != 2 || f._blockCrushes.col != 1 || f._recursionList.empty()) {
        state.SkipWithError("the planning does not find the three lines and the chain");
        return;
    }
    for (auto _ : state) {
        plan();
        benchmark::DoNotOptimize(f._blockCrushes);
    }
}
BENCHMARK(BM_BoardPlanThreeLinesWithChain);

} // namespace
