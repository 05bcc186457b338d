// The board's side of the hammer: the charge by eliminated lines, the smash of one square with its
// scoring and chain blasts, and the small demonstration shown while the hammer is armed.
#include "board/GameField.h"

#include "board/BlockGroup.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/HammerUI.h"
#include "elements/ICrush.h"
#include "elements/Obstacle.h"
#include "framework/DialogUtils.h"
#include "framework/SoundManager.h"
#include "platform/TrackHelper.h"
#include "play/GameConfig.h"
#include "play/GameconfigDataService.h"
#include "play/GameFieldData.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "progress/UserDataManager.h"
#include "tutorial/MaskTips.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/HitArea2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace {

// The demonstration board strikes this square, one of the four blocks it lays out.
constexpr int kCourseStruckSquare = 11;
// With nine columns, cell 0 is the top left corner and 9, 10, 11 are the first three cells of the
// second row, so the picture is a hook whose right end, 11, gets struck.
constexpr int kCourseBlocks[] = {0, 9, 10, 11};
constexpr int kCourseBlockOrder = 200;
// One above the blocks; PlayHammerStrike puts the hammer sprite one higher again, at 202.
constexpr int kCourseStrikeOrder = 201;
// Must outlast the strike's tween, which takes 0.55 + 0.2 + 0.25 + 0.5 + 0.4 = 1.9 seconds.
constexpr double kStrikeLife = 3.0;

// The field's own manager wins and the shared instance is the fallback. Both can be null, so
// callers test the result.
GameFieldDataManager* RulesOf(const GameField& field) {
    GameFieldDataManager* rules = field.GameDataManager.Get();
    return rules ? rules : GameFieldDataManager::inst.Get().Get();
}

void HideCourseMask() {
    if (MaskTips* mask = DialogUtils::courseMaskTips.Get().Get()) mask->gameObject().SetActive(false);
}

} // namespace

// Charges the hammer with the lines just eliminated: every three units on the bar are worth one
// hammer. Outside the lesson's level this happens only when the inventory has the hammer.
void GameField::ChangeHammerCount(int lines) {
    const int lessonLevel = GameconfigDataService::Instance().gameConfig.hammerCourseLevel;
    if (GameManager::CurStageId() == lessonLevel) {
        // The lesson's level fills the bar with any elimination.
        if (lines > 0) {
            hammerCalcCount = 3;
            hammerCount += 1;
        }
    } else if (UserDataManager::Inventory().consumable.isHammer) {
        const int total = hammerCalcCount + lines;
        hammerCalcCount = total;
        // From a bar at 1, two lines make 3: one hammer. From an empty bar, seven lines make 7:
        // two hammers, and the odd line is dropped because the bar is then set to 3.
        hammerCount += total / 3;
        hammerCalcAdd = lines;
        if (total > 2) hammerCalcCount = 3;
    }
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->RefreshItemCount();
}

// Spends the hammer on the tapped square and starts the smash. A tap on a missing square, or on
// one with neither ice nor block, returns before anything is spent.
void GameField::TouchToCrushForSingleEffect(int id) {
    Square* sq = SquareAt(id);
    if (!sq || (!sq->obstacle && !sq->block)) return;

    CloseCourseHammer();
    SoundManager::Instance()->PlaySound(SoundType::hammer);
    // The strike is a child of the board field, so the square's local position can be used as it
    // stands.
    if (boardField) {
        if (engine::GameObject* strike = PlayHammerStrike(*boardField, sq->transform().localPosition(), 20))
            engine::DestroyObject(strike, kStrikeLife);
    }

    // One use empties the bar and every stored hammer.
    hammerCalcCount = 0;
    hammerCount = 0;

    GameFieldDataManager* rules = RulesOf(*this);
    if (rules && rules->gameFieldData) {
        GameFieldData& counters = *rules->gameFieldData;
        // This counts the hammers used and is what gets reported; the field's hammerCount, just
        // set to zero, is the number in stock.
        counters.hammerCount += 1;
        TrackHelper::UseProp(GameManager::CurStageId(), "hammer", counters.hammerCount);
    }
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->RefreshItemCount();
    HideCourseMask();
    if (rules && GameFieldDataManager::gameProcess.Get() == GameProcess::Gameing) rules->SetCountDown(true);
    BlockGroup::isLock = false;
    HammerUI::CloseHammerUI(true);

    // The charge is already gone when the routine starts; only the cell id is handed on, because
    // the board may change before the hit.
    StartRoutine(HammerSmash(id));
}

// Waits for the hammer to land, then runs one elimination of its own: clear the old crush state,
// put the hits on the struck cell, collect what they reach, blast, score, and refresh the pieces.
engine::Routine GameField::HammerSmash(int id) {
    co_await engine::Wait(kHammerHitDelay);
    ShakeBorad();

    // As a put's elimination, on the cells no running sweep has claimed: those are its to destroy.
    pendingCells_ = CellsDoomedByRunningPlans();
    for (const auto& sq : _squares)
        if (sq && !pendingCells_.Test(sq->id)) sq->ResetCrushStatus();
    _recursionList = {};
    _crushList.clear();
    _blockCrushes = BlockCrush{};

    // The square is looked up after the wait, not before it. If a running sweep has claimed the
    // cell by now, it takes no hits here, but the steps below still run.
    if (Square* sq = SquareAt(id); sq && !pendingCells_.Test(id)) {
        // Counted as line hits too, so that the sweep delivers them and a blaster sets off its area.
        sq->preCrushCount += kHammerHits;
        sq->preNormalCrushCount += kHammerHits;
    }
    _blockCrushes.extraCubeCount += 1;

    // Claimed cells are left out here as well, so no unit is collected by two sweeps. Squares
    // without a target add no empty entry.
    for (const auto& sq : _squares) {
        if (!sq || pendingCells_.Test(sq->id)) continue;
        std::vector<engine::Ref<ICrush>> targets = sq->GetCurTarget();
        if (!targets.empty()) _crushList.push_back(std::move(targets));
    }
    CheckEffectBlock(_crushList);
    AfterCrush(_crushList);
    StatisScore();

    // No line and no elimination: the smash scores its cells and breaks the series of eliminating puts.
    if (GameFieldDataManager* rules = RulesOf(*this)) rules->CrushAndChangeData(&_blockCrushes);
    // The mark belongs to this smash alone; blocks still on the board must enter the next
    // elimination without it.
    for (const auto& sq : _squares)
        if (sq && sq->block) sq->block->IsCrushEffect = false;

    CheckCrush();
    // The smash changed the free cells, so each piece's fit is computed again. With false, a tray
    // where nothing fits is not reported to the rules from here.
    UpdateGroupStatus(false);
    pendingCells_ = {};
    StartRoutine(DelayUIChange(0.1f));
}

// Leaves the armed state: the demonstration and mask go, the pieces are unlocked, and the
// countdown resumes only if the game is in progress.
void GameField::CloseCourseHammer() {
    HideHammerDemonstration();
    HideCourseMask();
    if (GameFieldDataManager* rules = RulesOf(*this);
        rules && GameFieldDataManager::gameProcess.Get() == GameProcess::Gameing)
        rules->SetCountDown(true);
    BlockGroup::isLock = false;
}

// --- The demonstration ------------------------------------------------------------------------------------

engine::GameObject* GameField::PlayHammerStrike(engine::Transform& parent, engine::Vector3 localPos, int sortingOrder) {
    // Builds one strike under the given parent and returns it, or null without a template. The
    // caller has to destroy it. The burst sits on the root object and the hammer sprite under its
    // first child.
    if (!hammerTemplate) return nullptr;
    engine::GameObject* go = hammerTemplate->Instantiate(&parent.gameObject());
    go->transform().SetLocalPosition(localPos);
    go->transform().SetLocalEulerAngles({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});

    auto* burst = go->GetComponent<engine::SkeletonAnimation>();
    if (burst) burst->SetSortingOrder(sortingOrder);
    // Without a child there is nothing to swing: the object is returned as it is and the burst is
    // not played.
    engine::GameObject* head = go->childCount() > 0 ? go->GetChild(0) : nullptr;
    auto* art = head ? head->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
    if (art) art->SetSortingOrder(sortingOrder + 1);
    if (!head) return go;

    // The hammer lifts, holds and comes down on the square as its hits land, then fades.
    engine::Transform& swing = head->transform();
    // The swing goes from 10 degrees up to 55 and down to -4, landing 0.55 + 0.2 + 0.25 = 1.0
    // second in, when the burst plays. HammerSmash times its hits separately with kHammerHitDelay,
    // so a change to these durations must be matched there.
    swing.SetLocalEulerAngles({0, 0, 10});
    // The callback runs a second later, so it holds a reference it can test instead of the bare
    // pointer.
    const engine::Ref<engine::SkeletonAnimation> burstRef(burst);
    engine::Sequence& s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::LocalRotate(swing, 55.0f, 0.55).SetEase(engine::Ease::OutQuad));
    s.AppendInterval(0.2);
    s.Append(engine::Tweens::LocalRotate(swing, -4.0f, 0.25).SetEase(engine::Ease::InQuad));
    s.AppendCallback([burstRef] {
        if (engine::SkeletonAnimation* b = burstRef.Get()) b->Play("animation", false);
    });
    s.AppendInterval(0.5);
    if (art)
        s.Append(engine::Tweens::ToAlpha(
            art, [art] { return art->color(); }, [art](engine::Color c) { art->SetColor(c); }, 0, 0.4));
    return go;
}

void GameField::InitForHammerCourse() {
    if (!hammerBoardField) return;
    hammerBoardField->SetActive(true);
    // The old loop and its strike go first, so calling this twice leaves one loop running and not
    // two drawing on the same board.
    StopRoutine(_hammerCourse);
    _hammerCourse = {};
    if (engine::GameObject* strike = hammerSAForCourse.Get()) engine::DestroyObject(strike);
    hammerSAForCourse = nullptr;
    if (fingerForHammer) fingerForHammer->SetActive(false);
    _hammerCourse = StartRoutine(HammerCourseLoop());
}

// The loop is stopped before its strike is destroyed, so it cannot create another. The squares
// stay under the inactive board until BuildHammerCourseBoard replaces them.
void GameField::HideHammerDemonstration() {
    StopRoutine(_hammerCourse);
    _hammerCourse = {};
    if (engine::GameObject* strike = hammerSAForCourse.Get()) engine::DestroyObject(strike);
    hammerSAForCourse = nullptr;
    if (fingerForHammer) fingerForHammer->SetActive(false);
    if (hammerBoardField) hammerBoardField->SetActive(false);
}

// Lays the picture out afresh for each round, since the round before removed the struck block.
void GameField::BuildHammerCourseBoard() {
    for (const auto& ref : _squaresForHammer)
        if (Square* sq = ref.Get()) engine::DestroyObject(&sq->gameObject());
    _squaresForHammer.clear();
    if (!hammerBoardField || !squareTemplate) return;

    // Row by row, so that a square's index in _squaresForHammer equals its id. HammerCourseLoop
    // relies on this when it takes entry 11.
    for (int row = 0; row < rowMax; ++row) {
        for (int col = 0; col < colMax; ++col) {
            const int id = col + colMax * row;
            engine::GameObject* go = squareTemplate->Instantiate(hammerBoardField);
            // Cells are 0.7 apart and centred on the parent: row 4, column 4 lands on (0, 0), and
            // the struck cell, row 1, column 2, on (-1.4, 2.1).
            go->transform().SetLocalPosition({0.7f * static_cast<float>(col) - 2.8f, 2.8f - 0.7f * static_cast<float>(row), 0});
            auto* sq = go->GetComponent<Square>();
            if (!sq) continue;
            sq->id = id;
            // A picture only: taps on it must never reach the real board.
            if (sq->_collider) sq->_collider->SetEnabled(false);
            SquareData data;
            for (int b : kCourseBlocks)
                if (b == id) data.block.type = BlockType::Normal;
            sq->Init(data);
            // The block is asked for only after Init has received the data; squares outside the
            // four listed cells are skipped here if they have none.
            if (Block* block = sq->block.Get()) {
                block->SetCubeColor(BlockColorType::blue);
                block->SetOrder(kCourseBlockOrder);
            }
            sq->SetSquareStatus(Square::SquareStatus::Normal);
            _squaresForHammer.emplace_back(sq);
        }
    }
}

// One round lasts 0.5 + 0.5 + 1.0 + 1.7 = 3.7 seconds plus a frame: build, point, strike, remove
// the block, rest. A strike begun at 1.0 is destroyed at 4.0, before the next round's begins at
// 4.7.
engine::Routine GameField::HammerCourseLoop() {
    for (;;) {
        co_await engine::NextFrame();
        BuildHammerCourseBoard();
        co_await engine::Wait(0.5);

        Square* struck = static_cast<size_t>(kCourseStruckSquare) < _squaresForHammer.size()
                             ? _squaresForHammer[static_cast<size_t>(kCourseStruckSquare)].Get()
                             : nullptr;
        if (fingerForHammer) {
            // World position, so the finger need not share a parent with the squares.
            if (struck) fingerForHammer->transform().SetPosition(struck->transform().position());
            fingerForHammer->SetActive(true);
        }
        co_await engine::Wait(0.5);

        if (struck && hammerBoardField) {
            hammerSAForCourse = PlayHammerStrike(hammerBoardField->transform(), struck->transform().localPosition(),
                                                 kCourseStrikeOrder);
            if (engine::GameObject* strike = hammerSAForCourse.Get()) engine::DestroyObject(strike, kStrikeLife);
        }
        if (fingerForHammer) fingerForHammer->SetActive(false);
        // Matches the second the hammer needs to come down, so the block vanishes as the burst
        // starts.
        co_await engine::Wait(1.0);

        // Looked up again, because the square may have been destroyed during the wait.
        struck = static_cast<size_t>(kCourseStruckSquare) < _squaresForHammer.size()
                     ? _squaresForHammer[static_cast<size_t>(kCourseStruckSquare)].Get()
                     : nullptr;
        if (struck) {
            if (Block* block = struck->block.Get()) {
                // The burst is placed in the world, so it outlives the block it starts from.
                block->OnHammerEffect();
                block->ClearThisBlock();
            }
            struck->block = nullptr;
        }
        co_await engine::Wait(1.7);
        // HideHammerDemonstration stops the routine outright; this ends it when the board was
        // switched off by other means.
        if (!hammerBoardField || !hammerBoardField->activeSelf()) co_return;
    }
}
