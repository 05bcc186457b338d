// The board's work on every touch of a crowded board (54 blocks, one empty diagonal in three): the fit
// test of the tray and the parked piece after each pick-up and drop (beside the same test on bare 81-cell
// bitboards, the least it can cost), the drag preview whenever the covered cells change, the planning of
// an elimination with a chain of special blocks, the crush-hint search a waiting player's frames run
// on the boards that make it work hardest, and the worst frame of the board clearing itself at the end.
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

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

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

// The same fit test with nothing but two words per board and per shape: the places of each piece in
// anchor order, as cell ids of its anchor.
struct Bits81 {
    std::uint64_t lo = 0, hi = 0;
    void Set(int id) { (id < 64 ? lo : hi) |= std::uint64_t{1} << (id < 64 ? id : id - 64); }
    Bits81 Shifted(int n) const {
        if (n == 0) return *this;
        if (n >= 64) return {0, lo << (n - 64)};
        return {lo << n, (hi << n) | (lo >> (64 - n))};
    }
    bool Meets(const Bits81& o) const { return ((lo & o.lo) | (hi & o.hi)) != 0; }
};

struct BareShape {
    Bits81 cells;
    int rows, columns;
};

BareShape BareShapeOf(const BlockGroupData& d) {
    BareShape s{{}, d.row, d.column};
    for (int r = 0; r < d.row; ++r)
        for (int c = 0; c < d.column; ++c)
            if (d.data[static_cast<size_t>(r * d.column + c)]) s.cells.Set(r * 9 + c);
    return s;
}

void BM_BitboardFitTestOfFourPieces(benchmark::State& state) {
    Bits81 board;
    for (int id = 0; id < StageData::kCellCount; ++id)
        if (!EmptyInPattern(id)) board.Set(id);
    const std::array<BareShape, 4> shapes{BareShapeOf(kLine5), BareShapeOf(kSquare3), BareShapeOf(kDiagonal3),
                                          BareShapeOf(kSingle)};
    std::array<std::array<int, 81>, 4> places{};
    std::array<int, 4> counts{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(board);
        for (size_t p = 0; p < shapes.size(); ++p) {
            const BareShape& s = shapes[p];
            int n = 0;
            for (int i = 0; i <= 9 - s.rows; ++i)
                for (int j = 0; j <= 9 - s.columns; ++j)
                    if (!s.cells.Shifted(i * 9 + j).Meets(board)) places[p][static_cast<size_t>(n++)] = i * 9 + j;
            counts[p] = n;
        }
        benchmark::DoNotOptimize(places);
        benchmark::DoNotOptimize(counts);
    }
    if (counts[0] != 0 || counts[2] < 2) state.SkipWithError("the reference does not see the crowded board");
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_BitboardFitTestOfFourPieces);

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

// The crush-hint search as the frame of a waiting player runs it (fresh places, then the search) for a
// tray of three single blocks, on the boards that make it work hardest: the most places with nothing to
// find (it then repeats every frame), every place completing two lines, every completed line setting off a
// chain of special blocks across the whole board, and every place completing three lines with such chains.
enum class HintBoard { EmptyNothingFound, EveryPlaceCompletesLines, ChainsAcrossTheBoard, ThreeLinesAndChains };

void BM_BoardCrushHintSearch(benchmark::State& state) {
    const auto kind = static_cast<HintBoard>(state.range(0));
    Board board;
    GameField& f = *board.field;
    const BlockType blasters[] = {BlockType::CrushRow, BlockType::CrushCol, BlockType::Crush3x3};
    switch (kind) {
    case HintBoard::EmptyNothingFound: break;
    case HintBoard::EveryPlaceCompletesLines:
        // Full but for the main diagonal: a single anywhere on it completes its row and its column.
        for (int id = 0; id < StageData::kCellCount; ++id)
            if (id / 9 != id % 9) board.Place(id);
        break;
    case HintBoard::ChainsAcrossTheBoard:
        // Full but for the main diagonal, and every block a special one.
        for (int id = 0; id < StageData::kCellCount; ++id)
            if (id / 9 != id % 9) board.Place(id, blasters[static_cast<size_t>(id % 3)]);
        break;
    case HintBoard::ThreeLinesAndChains:
        // One empty cell in every row, column and box, every block a special one: each place completes three
        // lines and sets off the whole board.
        for (int id = 0; id < StageData::kCellCount; ++id) {
            const int r = id / 9, c = id % 9;
            if (c != (3 * r + r / 3) % 9) board.Place(id, blasters[static_cast<size_t>(id % 3)]);
        }
        break;
    }
    // Three single blocks: the most places a tray can have.
    f.OrderSpawnGroup({1, 1, 1});

    f.UpdateGroupStatus(false);
    f.OnCheckBlockCrushHintMax();
    int best = 0;
    for (const BlockGroup* g : f.OfferedGroups()) best = std::max(best, g->canPutGroupResult.resultCrush);
    if ((kind == HintBoard::EmptyNothingFound) != (best == 0)) {
        state.SkipWithError("the search does not see the board");
        return;
    }
    for (auto _ : state) {
        // A shown hint stops the search; each frame here searches anew.
        for (BlockGroup* g : f.OfferedGroups()) g->IsCourse = false;
        f.UpdateGroupStatus(false);
        f.OnCheckBlockCrushHintMax();
    }
    size_t places = 0;
    for (const BlockGroup* g : f.OfferedGroups()) places += g->canPutGroup.size();
    state.counters["places"] = static_cast<double>(places);
    state.counters["best"] = best;
}
BENCHMARK(BM_BoardCrushHintSearch)
    ->Arg(static_cast<int>(HintBoard::EmptyNothingFound))
    ->Arg(static_cast<int>(HintBoard::EveryPlaceCompletesLines))
    ->Arg(static_cast<int>(HintBoard::ChainsAcrossTheBoard))
    ->Arg(static_cast<int>(HintBoard::ThreeLinesAndChains));

// The longest frame of the board clearing itself block by block at a level's end (a crowded board, one
// block every few frames, each one's crush, effects and counting), the rest of the frames not counted.
void BM_BoardFullBoardClearWorstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Board board;
        board.Crowd();
        GameField& f = *board.field;
        float wait = 0;
        f.ClearAllForSuccess(wait);
        auto left = [&f] {
            int n = 0;
            for (const auto& sq : f.GetSquares())
                if (sq && sq->block) ++n;
            return n;
        };
        double worst = 0;
        // Until the last block is gone and the effects of its crush have had half a second.
        int after = 0;
        for (int i = 0; i < 60 * 20 && after < 30; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine::Application::Current().Step(1.0 / 60.0);
            worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (left() == 0) ++after;
        }
        if (left() != 0) {
            state.SkipWithError("the board is not cleared");
            return;
        }
        state.SetIterationTime(worst);
    }
}
BENCHMARK(BM_BoardFullBoardClearWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
