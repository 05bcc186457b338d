#include "board/GameField.h"

#include "board/CrushPlan.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/Collection.h"
#include "elements/ICrush.h"
#include "elements/Obstacle.h"
#include "framework/SoundManager.h"
#include "platform/TrackHelper.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "tutorial/CourseDataManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool IsBoard(BlockType t) { return t == BlockType::Solid || t == BlockType::Solid2; }
// A range test, so it depends on the order in which BlockType declares its values.
bool IsSpecial(BlockType t) { return t >= BlockType::CrushRow && t <= BlockType::Crush3x3; }

// A cell completes a line when it holds a block that is no bare wooden board; ice makes even a board count.
bool CountsForLine(const Square* sq) {
    if (!sq || !sq->block) return false;
    // Ice without a block under it has already been turned down above, so an iced empty cell
    // leaves the line open.
    if (sq->obstacle) return true;
    const BlockType t = sq->block->blockType;
    return t >= BlockType::Normal && t <= BlockType::Crush3x3;
}

// True when the planned hits take the cell's block away: past the ice, one hit for a block, every layer
// for a wooden board.
bool WillDestroyBlock(const Square& sq) {
    const Block* b = sq.block.Get();
    if (!b) return false;
    int h = sq.preCrushCount;
    if (sq.obstacle && h > 0) h -= static_cast<int>(sq.obstacle->blockType);
    if (IsBoard(b->blockType)) return h >= (b->blockType == BlockType::Solid2 ? 2 : 1);
    return h > 0 && b->blockType >= BlockType::Normal && b->blockType <= BlockType::Crush3x3;
}

} // namespace

// An id off the board or a type without an area gives an empty list, so callers can loop over the
// result unchecked.
std::vector<int> GameField::EffectArea(int id, BlockType blockType) {
    std::vector<int> area;
    if (id < 0 || id >= rowMax * colMax) return area;
    const int row = id / colMax;
    const int col = id % colMax;
    switch (blockType) {
    case BlockType::CrushRow:
        for (int c = 0; c < colMax; ++c) area.push_back(row * colMax + c);
        break;
    case BlockType::CrushCol:
        for (int r = 0; r < rowMax; ++r) area.push_back(r * colMax + col);
        break;
    case BlockType::Crush3x3:
        // The box is clipped at the board's edge: for id 8 (row 0, column 8) it holds just the
        // cells 7, 8, 16 and 17.
        for (int r = std::max(0, row - 1); r <= std::min(rowMax - 1, row + 1); ++r)
            for (int c = std::max(0, col - 1); c <= std::min(colMax - 1, col + 1); ++c) area.push_back(r * colMax + c);
        break;
    default:
        break;
    }
    return area;
}

// Boxes are numbered row by row. For `kind` 2 and `k` 5 the box starts at row 3, column 6, and `n`
// 4 is its centre: row 4, column 7, cell 43. `k` is not checked and must lie in 0..8.
std::array<int, 9> GameField::LineCells(int kind, int k) {
    std::array<int, 9> cells{};
    for (int n = 0; n < 9; ++n) {
        if (kind == 0) cells[static_cast<size_t>(n)] = k * 9 + n;
        else if (kind == 1) cells[static_cast<size_t>(n)] = n * 9 + k;
        else cells[static_cast<size_t>(n)] = (3 * (k / 3) + n / 3) * 9 + 3 * (k % 3) + n % 3;
    }
    return cells;
}

BoardMask GameField::CellsDoomedByRunningPlans() {
    BoardMask doomed;
    std::erase_if(runningPlans_, [](const std::weak_ptr<CrushPlan>& p) { return p.expired(); });
    for (const auto& weak : runningPlans_) {
        const std::shared_ptr<CrushPlan> plan = weak.lock();
        if (!plan) continue;
        for (BoardMask left = plan->doomed; left.Any();) {
            const int id = left.First();
            left.Set(id, false);
            // Gone already (an area got there first): nothing is left for anyone to count.
            const Square* sq = SquareAt(id);
            if (sq && sq->block && sq->block == plan->planned[static_cast<size_t>(id)]) doomed.Set(id);
        }
    }
    return doomed;
}

void GameField::GoCrush(BlockGroup* curPutBlock) {
    // A put that comes while an earlier one's sweeps still run leaves the cells that one has counted to
    // it, counters and all; it plans on the rest of the board.
    pendingCells_ = CellsDoomedByRunningPlans();
    for (const auto& sq : _squares)
        if (sq && !pendingCells_.Test(sq->id)) sq->ResetCrushStatus();
    _recursionList = {};
    _crushList.clear();

    RowCrush();
    ColCrush();
    QuadCrush();

    for (const auto& sq : _squares) {
        if (!sq || pendingCells_.Test(sq->id)) continue;
        std::vector<engine::Ref<ICrush>> targets = sq->GetCurTarget();
        if (!targets.empty()) _crushList.push_back(std::move(targets));
    }

    const int lines = _blockCrushes.Lines();
    if (lines > 0) {
        const SoundType sound = lines == 1   ? SoundType::game_eliminate1
                                : lines == 2 ? SoundType::game_eliminate2
                                             : SoundType::game_eliminate3;
        SoundManager::Instance()->PlaySound(sound);
    }
    ChangeHammerCount(lines);
    if (!_crushList.empty()) _blockCrushes.isCrush = true;

    CheckEffectBlock(_crushList);
    AfterCrush(_crushList);
    StatisScore();

    const int level = GameManager::CurStageId();
    if (!GamePlayingUIManager::IsShown()) {
        int pieceId = 0;
        int firstCell = 0;
        if (curPutBlock) {
            if (curPutBlock->Data) pieceId = curPutBlock->Data->id;
            if (!curPutBlock->cubes.empty() && curPutBlock->cubes.front()) firstCell = curPutBlock->cubes.front()->Index;
        }
        TrackHelper::PutDownBlock(level, totalStep, lines > 0, pieceId, firstCell, std::nullopt);
        CheckCrush();
        pendingCells_ = {};
        return;
    }

    GameFieldDataManager* rules = GameDataManager.Get();
    if (!rules) rules = GameFieldDataManager::inst.Get().Get();
    if (rules) rules->CrushAndChangeData(&_blockCrushes);

    if (level >= 1 && level <= 10) {
        TrackHelperForPut(totalStep, lines > 0, curPutBlock);
        noCrushCount = lines > 0 ? 0 : noCrushCount + 1;
    }

    _hintCrushTime = 0;
    if (lines > 0) _noCrushCountForHint = 0;
    else ++_noCrushCountForHint;
    // Whichever piece was put, a hint shown before it is stale now: left on, it would pulse on and keep
    // the next hint from being sought. The lesson's own squares stay marked until it is passed.
    for (BlockGroup* group : OfferedGroups()) {
        group->IsCourse = false;
        group->SetCourseBlock(false);
    }
    if (CourseDataManager::Instance().IsCoursePass(CourseType::FirstPut))
        for (const auto& sq : _squares)
            if (sq) sq->SetSquareStatus(Square::SquareStatus::Normal);

    for (const auto& sq : _squares)
        if (sq && sq->block) sq->block->IsCrushEffect = false;

    CheckCrush();
    pendingCells_ = {};
    CrushBonus();
    StartRoutine(DelayUIChange(0.1f));
}

int GameField::PlanFullLines(int kind) {
    int found = 0;
    for (int k = 0; k < 9; ++k) {
        const auto line = LineCells(kind, k);
        bool full = true;
        bool anyNew = false;
        for (int id : line) {
            full = full && CountsForLine(SquareAt(id));
            anyNew = anyNew || !pendingCells_.Test(id);
        }
        // A line of cells an earlier put is still destroying was that put's line; one through some of
        // them is full, but only its other cells are this put's.
        if (!full || !anyNew) continue;
        ++found;
        for (int id : line) {
            if (pendingCells_.Test(id)) continue;
            Square* sq = SquareAt(id);
            ++sq->preCrushCount;
            ++sq->preNormalCrushCount;
            if (kind == 1) sq->isColCrush = true;
        }
    }
    return found;
}

void GameField::RowCrush() { _blockCrushes.row += PlanFullLines(0); }

void GameField::ColCrush() { _blockCrushes.col += PlanFullLines(1); }

void GameField::QuadCrush() { _blockCrushes.bomb3x3 += PlanFullLines(2); }

void GameField::CheckEffectBlock(CrushList& crushList) {
    // Each pass plans the areas of the special blocks found so far; the special blocks those areas reach
    // form the next pass, so a chain is planned to its end with every block exploding once.
    CrushList pass = crushList;
    while (!pass.empty()) {
        std::vector<engine::Ref<Block>> chain;
        for (const auto& entry : pass) {
            for (const auto& unit : entry) {
                ICrush* u = unit.Get();
                if (!u || !u->CompareBlockType<Block>()) continue;
                auto* b = static_cast<Block*>(u);
                if (b->IsCrushEffect || !IsSpecial(b->blockType)) continue;
                for (int cell : EffectArea(b->Index, b->blockType)) {
                    Square* sq = SquareAt(cell);
                    if (!sq || pendingCells_.Test(cell)) continue;
                    ++sq->preCrushCount;
                    if (Block* reached = sq->GetCurEffectTargetData()) chain.emplace_back(reached);
                }
                b->IsCrushEffect = true;
            }
        }
        CrushList next;
        if (!chain.empty()) {
            std::vector<engine::Ref<ICrush>> entry(chain.begin(), chain.end());
            next.push_back(std::move(entry));
            _recursionList.push_back(std::move(chain));
        }
        pass = std::move(next);
    }
}

void GameField::AfterCrush(CrushList& crushList) {
    std::vector<engine::Ref<Block>> collected;
    for (int id = 0; id < rowMax * colMax; ++id) {
        Square* sq = SquareAt(id);
        if (!sq || pendingCells_.Test(id) || !sq->GetCurEffectTargetDataForBoard()) continue;
        const int r = id / colMax;
        const int c = id % colMax;
        // On the edge of the board the missing neighbour is the cell itself, whose block is no board.
        const int around[4] = {r > 0 ? id - colMax : id, r < rowMax - 1 ? id + colMax : id, c > 0 ? id - 1 : id,
                               c < colMax - 1 ? id + 1 : id};
        for (int n : around)
            if (Square* next = SquareAt(n); next && next->block) collected.emplace_back(next->block.Get());
    }

    std::vector<engine::Ref<ICrush>> boards;
    for (const auto& ref : collected) {
        Block* b = ref.Get();
        if (!b || !IsBoard(b->blockType)) continue;
        if (const Square* at = b->GetParentSquare(); at && pendingCells_.Test(at->id)) continue;
        b->isPreCrush = true;
        ++b->preCrushCount;
        if (Square* sq = b->GetParentSquare()) {
            ++sq->preCrushCount;
            ++sq->preNormalCrushCount;
        }
        boards.emplace_back(b);
    }
    if (!boards.empty()) crushList.push_back(std::move(boards));
}

void GameField::StatisScore() {
    for (const auto& ref : _squares) {
        Square* sq = ref.Get();
        if (!sq || pendingCells_.Test(sq->id)) continue;
        sq->StatisScoreTheSquare(_blockCrushes);
        if (sq->preNormalCrushCount == 0 && sq->block && sq->block->isPreCrush) ++_blockCrushes.extraCubeCount;
    }
}

// Sets `temp` to the ice if there is some, else to the block, or to null on an empty cell; with no
// square at `idx` it is left as it was. `list` is appended to, never cleared. A wooden board is
// listed only when forced, and then as the board itself even if `temp` is its ice.
std::vector<engine::Ref<ICrush>>& GameField::CheckSquareBlock(ICrush*& temp, int idx,
                                                              std::vector<engine::Ref<ICrush>>& list,
                                                              bool isForceCrush) {
    Square* sq = SquareAt(idx);
    if (!sq) return list;
    Block* b = sq->block.Get();
    temp = b;
    if (b) b->Index = idx;
    if (Obstacle* ice = sq->obstacle.Get()) temp = ice;
    if (!b) return list;
    if (!IsBoard(b->blockType)) list.emplace_back(temp);
    else if (isForceCrush) list.emplace_back(b);
    return list;
}

std::vector<engine::Ref<ICrush>>& GameField::CheckSquareCollection(ICrush* temp, int idx,
                                                                   std::vector<engine::Ref<ICrush>>& list) {
    // With ice or nothing on top, what lies underneath is out of reach and the list stays as it
    // is.
    if (!temp || !temp->CompareBlockType<Block>()) return list;
    Square* sq = SquareAt(idx);
    if (!sq) return list;
    if (sq->bottom) list.emplace_back(sq->bottom.Get());
    if (sq->collection) list.emplace_back(sq->collection.Get());
    return list;
}

void GameField::CheckCrush() { StartRoutine(CheckCrushRoutine()); }

engine::Routine GameField::CheckCrushRoutine() {
    // The squares' counters are the next put's to reset; the sweeps keep this put's own.
    auto plan = std::make_shared<CrushPlan>();
    for (int id = 0; id < rowMax * colMax; ++id) {
        Square* sq = SquareAt(id);
        if (!sq || pendingCells_.Test(id)) continue;
        const auto i = static_cast<size_t>(id);
        plan->lineHits[i] = sq->preNormalCrushCount;
        plan->allHits[i] = sq->preCrushCount;
        Block* b = sq->block.Get();
        plan->planned[i] = b;
        if (b && WillDestroyBlock(*sq)) plan->doomed.Set(id);
    }
    runningPlans_.push_back(plan);

    std::vector<std::vector<engine::Ref<Square>>> sweeps;
    for (int r = 0; r < rowMax; ++r) {
        std::vector<engine::Ref<Square>> cells;
        for (int c = 0; c < colMax; ++c)
            if (Square* sq = SquareAt(r * colMax + c); sq && !sq->isColCrush) cells.emplace_back(sq);
        sweeps.push_back(std::move(cells));
    }
    for (int c = colMax - 1; c >= 0; --c) {
        std::vector<engine::Ref<Square>> cells;
        for (int r = rowMax - 1; r >= 0; --r)
            if (Square* sq = SquareAt(r * colMax + c); sq && sq->isColCrush) cells.emplace_back(sq);
        sweeps.push_back(std::move(cells));
    }
    for (auto& cells : sweeps) StartRoutine(CrushSquareCoroutine(std::move(cells), plan));
    plan.reset();

    co_await engine::Wait(0.5);
    UpdateGroupStatus(true);
}

engine::Routine GameField::CrushSquareCoroutine(std::vector<engine::Ref<Square>> cells,
                                                std::shared_ptr<CrushPlan> plan) {
    for (const auto& ref : cells) {
        Square* sq = ref.Get();
        if (!sq || !plan) continue;
        const auto i = static_cast<size_t>(sq->id);
        const int hits = plan->lineHits[i];
        Block* b = sq->block.Get();
        // A cell emptied since (an area got there first) and filled by a later piece is not this put's.
        const bool changed = b && b != plan->planned[i].Get();
        if (sq->IsNullSquare() && !sq->bottom && !sq->collection) continue;
        if (changed || (hits <= 0 && plan->allHits[i] <= 0)) continue;
        // A special block explodes when the line hits reach it; under ice that means beyond the ice, so
        // that an area the statistics have counted is also hit.
        if (b && IsSpecial(b->blockType) && hits > 0 &&
            (!sq->obstacle || hits > static_cast<int>(sq->obstacle->blockType))) {
            // The chain's list lives in the plan, which so stays alive as long as the chain runs.
            std::shared_ptr<std::vector<int>> chain(plan, &plan->chains.emplace_back());
            StartRoutine(CheckSingleEffectCrush(b->Index, b->blockType, std::move(chain)));
        }
        sq->SingleCrushTheSquare(&_blockCrushes, hits);
        UpdateGroupStatus(false);
        co_await engine::Wait(0.045);
    }
    _crushList.clear();
}

// The routines of one chain share `tempEffectId`, the cells that have already exploded, so two
// special blocks that reach each other do not set each other off forever.
engine::Routine GameField::CheckSingleEffectCrush(int id, BlockType blockType,
                                                  std::shared_ptr<std::vector<int>> tempEffectId) {
    if (!tempEffectId) tempEffectId = std::make_shared<std::vector<int>>();
    if (std::find(tempEffectId->begin(), tempEffectId->end(), id) != tempEffectId->end()) co_return;
    // Both callers start this routine just before hitting the cell, so the pause lets the block
    // take its own hit before its area spreads.
    co_await engine::NextFrame();
    tempEffectId->push_back(id);

    // Hits one cell of the area; a block found on top there sets off its own sweep in the same chain.
    auto hit = [this, &tempEffectId](int cell) {
        Square* sq = SquareAt(cell);
        if (!sq) return;
        ICrush* top = sq->GetTopICrush();
        if (!top) return;
        // Started for normal blocks too, where the switch below does nothing. It precedes the hit
        // because the block's type must be read while the block still exists.
        if (top->CompareBlockType<Block>())
            StartRoutine(CheckSingleEffectCrush(cell, static_cast<Block*>(top)->blockType, tempEffectId));
        sq->CrushThisSquareOnce();
    };

    switch (blockType) {
    case BlockType::Crush3x3:
        co_await engine::Wait(0.15);
        for (int cell : EffectArea(id, blockType)) hit(cell);
        break;
    case BlockType::CrushRow: {
        const int col = id % colMax;
        // Spreads outwards from the block, one step to both sides at a time. From id 16 (column
        // 7), step 1 hits 15 and 17; step 2 hits 14 and, as column 9 does not exist, 16 again.
        for (int s = 0; s < colMax; ++s) {
            if (s > 0) co_await engine::Wait(0.045);
            // Cells beyond the row's ends fall back on the block's own, long since emptied, cell.
            const int left = col - s >= 0 ? id - s : id;
            const int right = col + s < colMax ? id + s : id;
            hit(left);
            if (right != left) hit(right);
        }
        break;
    }
    case BlockType::CrushCol:
        for (int s = 0; s < rowMax; ++s) {
            if (s > 0) co_await engine::Wait(0.045);
            // Steps of nine keep the column, so checking the id against the board's range is
            // enough: from id 13, step 2 gives -5, which falls back to 13, and 31.
            const int up = id - colMax * s >= 0 ? id - colMax * s : id;
            const int down = id + colMax * s < rowMax * colMax ? id + colMax * s : id;
            hit(up);
            if (down != up) hit(down);
        }
        break;
    default:
        break;
    }
}

// Rounds the duration to whole microseconds: 0.1f is about 0.1000000015, which becomes 100000
// microseconds and so 0.1 as a double.
engine::Routine GameField::DelayUIChange(float duration) {
    // 0.1f lies just above 0.1; read as a float it would wait one frame longer than meant.
    co_await engine::Wait(std::round(static_cast<double>(duration) * 1e6) / 1e6);
    if (GameUIManager* ui = GameUIManager::inst.Get().Get()) ui->OnValueChange();
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) {
        hud->ShowCrushScore();
        GameFieldDataManager* rules = GameDataManager.Get();
        if (!rules) rules = GameFieldDataManager::inst.Get().Get();
        if (rules && rules->gameFieldData) hud->SetShowTips(rules->gameFieldData->manyEliminate);
    }
}

bool GameField::HasPreCrushBlock() const {
    for (const auto& sq : _squares)
        if (sq && sq->block && sq->block->isPreCrush) return true;
    return false;
}
