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
    const HintBoard& board = HintBoardNow();
    int best = 0;
    const std::vector<int>* bestPlace = nullptr;
    for (const auto& place : group->canPutGroup) {
        BoardMask covered;
        for (int id : place)
            if (id >= 0 && id < BoardMask::kCells) covered.Set(id);
        _hintCrushCount = HintCount(board, covered);
        if (_hintCrushCount > best) {
            best = _hintCrushCount;
            bestPlace = &place;
        }
    }
    if (bestPlace) group->canPutGroupResult.result = *bestPlace;
    group->canPutGroupResult.resultCrush = best;
}

void GameField::OnCheckBlockCrushHintHelper(const std::vector<int>& group, CrushList& tempCheckShowCrush,
                                            std::vector<int>& crushSquares) {
    _hintCrushCount += CollectLinesCompletedBy(group, tempCheckShowCrush, crushSquares);
}
