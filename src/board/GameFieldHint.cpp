// The two hints for a hesitating player: the target elements wiggle every few seconds, and on the early
// levels the piece and place that would clear the most lines are highlighted.
#include "board/GameField.h"

#include "board/Square.h"
#include "elements/Block.h"
#include "elements/ICrush.h"
#include "platform/TrackHelper.h"
#include "play/GameManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/Time.h"

#include <algorithm>
#include <array>

namespace {

// Levels that get the crush hint: the first is the tutorial's, later ones are left to the player.
constexpr int kFirstCrushHintLevel = 2;
constexpr int kLastCrushHintLevel = 25;

// The cells of row, column or box `k` (0..8); `kind` 0 rows, 1 columns, 2 boxes.
std::array<int, 9> LineCells(int kind, int k) {
    std::array<int, 9> cells{};
    for (int n = 0; n < 9; ++n) {
        if (kind == 0) cells[n] = k * 9 + n;
        else if (kind == 1) cells[n] = n * 9 + k;
        else cells[n] = (3 * (k / 3) + n / 3) * 9 + 3 * (k % 3) + n % 3;
    }
    return cells;
}

bool IsWooden(BlockType t) { return t == BlockType::Solid || t == BlockType::Solid2; }

} // namespace

void GameField::Tick() {
    const auto dt = static_cast<float>(engine::Time::deltaTime());

    hintTime += dt;
    if (hintTime > hintTimeDuration) {
        HintTarget();
        hintTime = 0;
    }

    _hintCrushTime += dt;
    const int level = GameManager::CurStageId();
    if (level < kFirstCrushHintLevel || level > kLastCrushHintLevel) return;
    if (CourseDataManager::Instance().IsOnCourse(CourseType::FirstRotate)) return;
    if (!(_hintCrushTime > hintCrushTimeDuration || _noCrushCountForHint >= _noCrushCountForHintCount)) return;
    // A piece already marked, by an earlier hint or by a lesson, must not be outshone by a second one.
    const auto offered = OfferedGroups();
    if (std::any_of(offered.begin(), offered.end(), [](const BlockGroup* g) { return g->IsCourse; })) return;

    _hintCrushTime = 0;
    UpdateGroupStatus(false);
    OnCheckBlockCrushHintMax();
}

void GameField::HintTarget() {
    for (const auto& ref : _squares)
        if (Square* sq = ref.Get()) sq->HintTarget(Target::blueBlock);
}

void GameField::OnCheckBlockCrushHintMax() {
    for (const auto& ref : _squares)
        if (Square* sq = ref.Get()) sq->SetSquareStatus(Square::SquareStatus::Normal);

    const auto offered = OfferedGroups();
    for (BlockGroup* g : offered) OnCheckBlockCrushHint(g);

    int best = 0;
    for (const BlockGroup* g : offered) best = std::max(best, g->canPutGroupResult.resultCrush);
    if (best <= 0) return;

    _noCrushCountForHint = 0;
    TrackHelper::BlockTip(GameManager::CurStageId());

    // Among the pieces that clear as much, the smallest is the easiest to fit afterwards; tray order
    // settles the rest.
    BlockGroup* chosen = nullptr;
    for (BlockGroup* g : offered) {
        if (g->canPutGroupResult.resultCrush != best) continue;
        if (!chosen || g->cubes.size() < chosen->cubes.size()) chosen = g;
    }

    for (int id : chosen->canPutGroupResult.result)
        if (Square* sq = SquareAt(id)) sq->SetSquareStatus(Square::SquareStatus::Course);
    chosen->IsCourse = true;
    chosen->SetCourseBlock(true);
}

void GameField::OnCheckBlockCrushHint(BlockGroup* group) {
    if (!group) return;
    int best = 0;
    for (const auto& place : group->canPutGroup) {
        for (const auto& ref : _squares)
            if (Square* sq = ref.Get()) sq->preCrushCountForAfterPut = 0;
        _hintCrushCount = 0;
        CrushList lines;
        std::vector<int> cells;
        OnCheckBlockCrushHintHelper(place, lines, cells);
        std::vector<engine::Ref<Block>> handled;
        CrushList areas;
        CheckEffectBlock(lines, handled, areas, cells);
        if (_hintCrushCount > best) {
            best = _hintCrushCount;
            group->canPutGroupResult.result = place;
        }
    }
    group->canPutGroupResult.resultCrush = best;
}

void GameField::OnCheckBlockCrushHintHelper(const std::vector<int>& group, CrushList& tempCheckShowCrush,
                                            std::vector<int>& crushSquares) {
    for (int kind = 0; kind < 3; ++kind) {
        for (int k = 0; k < 9; ++k) {
            const auto line = LineCells(kind, k);
            int n = 0;
            int m = 0;
            std::vector<engine::Ref<ICrush>> units;
            for (int id : line) {
                Square* sq = SquareAt(id);
                if (!sq) continue;
                Block* b = sq->block.Get();
                if (!b) {
                    if (std::find(group.begin(), group.end(), id) != group.end()) ++n;
                } else if (!IsWooden(b->blockType)) {
                    ++m;
                    ICrush* top = nullptr;
                    CheckSquareBlock(top, id, units, false);
                }
            }
            if (n + m != 9) continue;
            tempCheckShowCrush.push_back(std::move(units));
            ++_hintCrushCount;
            for (int id : line) {
                if (Square* sq = SquareAt(id)) ++sq->preCrushCountForAfterPut;
                crushSquares.push_back(id);
            }
        }
    }
}
