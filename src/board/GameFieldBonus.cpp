#include "board/GameField.h"

#include "board/Square.h"
#include "board/WaterWave.h"
#include "elements/Block.h"
#include "elements/CrushUnit.h"
#include "elements/ICrush.h"
#include "elements/Obstacle.h"
#include "framework/SoundManager.h"
#include "play/GameFieldData.h"
#include "play/GameFieldDataManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsSpecial(BlockType t) { return t >= BlockType::CrushRow && t <= BlockType::Crush3x3; }

// The clear's steps sit on one timeline from its start; waiting step by step would let each short wait
// round up to a whole frame and the rings drift against the lock and the sorting switch.
engine::WaitAwaiter WaitUntilSince(double start, double at) {
    // A hair early, so that sums of frame steps that land a rounding error short still count as arrived.
    constexpr double kSlack = 1e-6;
    return engine::Wait(at - (engine::Time::time() - start) - kSlack);
}

constexpr int kCentreCell = 40;
constexpr int kRings = 5;
constexpr double kFireStart = 0.4;
constexpr double kFireClear = 1.6;
constexpr double kRingStep = 0.08;
constexpr double kUnlock = 2.0;
constexpr double kBoardBack = 2.4;

// Ring `ring` around the centre cell (by the larger of the row and column distances), in row-major order.
std::vector<int> RingCells(int ring) {
    std::vector<int> cells;
    const int centreRow = kCentreCell / GameField::colMax;
    const int centreCol = kCentreCell % GameField::colMax;
    for (int r = 0; r < GameField::rowMax; ++r)
        for (int c = 0; c < GameField::colMax; ++c)
            if (std::max(std::abs(r - centreRow), std::abs(c - centreCol)) == ring) cells.push_back(r * GameField::colMax + c);
    return cells;
}

GameFieldDataManager* LevelRules(const GameField& field) {
    GameFieldDataManager* rules = field.GameDataManager.Get();
    return rules ? rules : GameFieldDataManager::inst.Get().Get();
}

GameFieldData* LevelCounters(const GameField& field) {
    GameFieldDataManager* rules = LevelRules(field);
    return rules ? rules->gameFieldData.get() : nullptr;
}

// Turns one normal block of the pieces on offer into a special block of `type`, with the trail from the put.
void MakeSpecial(Block& block, BlockType type, engine::Vector3 putPos) {
    block.SetBlockType(type, true);
    // Its own colour again, so that the special look is drawn in it.
    block.SetCubeColor(block.blockColorType);
    block.ChangeBlockEffect(putPos);
}

} // namespace

void GameField::CrushBonus() {
    if (!UserDataManager::Inventory().consumable.isFullFire) return;
    if (_blockCrushes.Lines() <= 3) return;
    StartRoutine(DelayFullFireMask());
    StartRoutine(DelayFullFire());
}

engine::Routine GameField::DelayFullFireMask() {
    const double start = engine::Time::time();
    auto boardSorting = [this]() -> engine::SortingGroup* {
        return boardField ? boardField->gameObject().GetComponent<engine::SortingGroup>() : nullptr;
    };
    auto hudCanvas = []() -> engine::Canvas* {
        GamePlayingUIManager* hud = GamePlayingUIManager::Get();
        return hud ? hud->parentCanvas.Get() : nullptr;
    };

    BlockGroup::isLock = true;
    fullFireLock_ = true;

    co_await WaitUntilSince(start, kFireStart);
    if (engine::SortingGroup* group = boardSorting()) group->SetEnabled(true);
    if (engine::Canvas* canvas = hudCanvas()) canvas->SetSortingLayerName("OnUI");
    fullFireOnUI_ = true;

    co_await WaitUntilSince(start, kFireClear);
    if (WaterWave* wave = waterWaveShader.Get())
        if (Square* centre = SquareAt(kCentreCell)) wave->EnableWave(centre->transform().position());
    if (boardField) engine::Tweens::ShakePosition(*boardField, 0.5, 0.1f, 100, 90);
    fullFireMoved_ = true;

    co_await WaitUntilSince(start, kUnlock);
    BlockGroup::isLock = false;
    fullFireLock_ = false;
    if (engine::Canvas* canvas = hudCanvas()) canvas->SetSortingLayerName("Default");
    if (engine::SortingGroup* group = boardSorting()) group->SetEnabled(false);
    fullFireOnUI_ = false;

    co_await WaitUntilSince(start, kBoardBack);
    // The board's rest is where its layout put it, which is not the origin of its parent.
    if (boardField) boardField->SetLocalPosition(boardRestPos_);
    fullFireMoved_ = false;
}

void GameField::ReleaseClearState() {
    ReleaseClearLock();
    if (fullFireOnUI_) {
        fullFireOnUI_ = false;
        if (boardField)
            if (auto* group = boardField->gameObject().GetComponent<engine::SortingGroup>()) group->SetEnabled(false);
    }
    if (fullFireMoved_) {
        fullFireMoved_ = false;
        if (boardField) {
            engine::Tweens::Kill(*boardField);
            boardField->SetLocalPosition(boardRestPos_);
        }
    }
}

engine::Routine GameField::DelayFullFire() {
    const double start = engine::Time::time();
    const engine::Vector3 centre = SquareAt(kCentreCell) ? SquareAt(kCentreCell)->transform().localPosition()
                                                          : engine::Vector3::zero();

    co_await WaitUntilSince(start, kFireStart);
    OnPlayEffect(particleFullFireClear1Template, centre);

    co_await WaitUntilSince(start, kFireClear);
    OnPlayEffect(particleFullFireClear2Template, centre);
    SoundManager::Instance()->PlaySound(SoundType::game_allClean);

    // What lies on top of a cell: its ice, else its block, wooden boards included. The ice is what a hit
    // reaches first, also over a board.
    auto topUnit = [this](int id) -> ICrush* {
        ICrush* temp = nullptr;
        std::vector<engine::Ref<ICrush>> found;
        CheckSquareBlock(temp, id, found, true);
        return found.empty() ? nullptr : temp;
    };

    // The whole board as one elimination, decided now, before anything has gone.
    _blockCrushes = BlockCrush{};
    for (const auto& sq : _squares)
        if (sq) sq->ResetCrushStatus();
    std::vector<engine::Ref<ICrush>> tops;
    for (int id = 0; id < rowMax * colMax; ++id) {
        Square* sq = SquareAt(id);
        if (!sq) continue;
        ++sq->preNormalCrushCount;
        ++sq->preCrushCount;
        ICrush* top = topUnit(id);
        if (!top) continue;
        if (auto* unit = dynamic_cast<CrushUnit*>(top)) unit->isPreCrush = true;
        tops.emplace_back(top);
    }
    CrushList planned;
    if (!tops.empty()) planned.push_back(std::move(tops));
    CheckEffectBlock(planned);
    // No neighbour hits on the wooden boards: the clear hits each top unit once and no more, so counting
    // them would score boards (and their clods) that stay on the board.
    StatisScore();
    for (const auto& sq : _squares)
        if (sq && sq->block && !sq->obstacle) ++_blockCrushes.extraCubeCount;
    if (GameFieldDataManager* rules = LevelRules(*this)) rules->CrushAndChangeData(&_blockCrushes);
    for (const auto& sq : _squares)
        if (sq && sq->block) sq->block->IsCrushEffect = false;

    // One ring: what lies on top of each cell takes one hit; what was under a block it destroyed takes one.
    auto crushRing = [this, &topUnit](int ring) {
        struct Hit {
            engine::Ref<ICrush> top;
            std::vector<engine::Ref<ICrush>> under;
        };
        std::vector<Hit> hits;
        for (int id : RingCells(ring)) {
            Square* sq = SquareAt(id);
            if (!sq) continue;
            ++sq->preCrushCount;
            ICrush* top = topUnit(id);
            Hit hit;
            hit.top = top;
            CheckSquareCollection(top, id, hit.under);
            Block* b = sq->block.Get();
            if (b && IsSpecial(b->blockType) && b->isPreCrush && !sq->obstacle) {
                CheckSingleEffectCrush(b, nullptr);
                CrushEffect();
            }
            hits.push_back(std::move(hit));
        }
        std::vector<bool> destroyedBlock(hits.size(), false);
        for (size_t i = 0; i < hits.size(); ++i) {
            ICrush* unit = hits[i].top.Get();
            if (!unit) continue;
            const bool isBlock = unit->CompareBlockType<Block>();
            unit->Crush(&_blockCrushes);
            destroyedBlock[i] = isBlock && !hits[i].top;
        }
        // A board that kept a layer still covers its clods; a block an area took has had its cell hit.
        for (size_t i = 0; i < hits.size(); ++i) {
            if (!destroyedBlock[i]) continue;
            for (const auto& ref : hits[i].under)
                if (ICrush* unit = ref.Get()) unit->Crush(nullptr);
        }
        UpdateGroupStatus(false);
    };

    crushRing(0);
    for (int ring = 1; ring < kRings; ++ring) {
        co_await WaitUntilSince(start, kFireClear + kRingStep * ring);
        crushRing(ring);
    }

    co_await WaitUntilSince(start, kFireClear + kRingStep * kRings);
    if (!OfferedGroups().empty()) UpdateGroupStatus(true);
    if (GameUIManager* ui = GameUIManager::inst.Get().Get()) ui->OnValueChange();
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) {
        hud->ShowCrushScore();
        if (GameFieldData* counters = LevelCounters(*this)) hud->SetShowTips(counters->manyEliminate);
    }
}

void GameField::CheckSingleEffectCrush(Block* block, CrushList* crushes) {
    if (!block || block->IsCrushEffect) return;
    const std::vector<int> area = EffectArea(block->Index, block->blockType);
    block->IsCrushEffect = true;
    std::vector<engine::Ref<ICrush>> reached;
    for (int cell : area) {
        Square* sq = SquareAt(cell);
        if (!sq) continue;
        ++sq->curEffectCount;
        if (ICrush* unit = sq->GetCurEffectTargetICrush()) reached.emplace_back(unit);
    }
    if (crushes && !reached.empty()) crushes->push_back(std::move(reached));
    // The areas reach further special blocks, which spread their own in turn; each spreads once.
    for (int id = 0; id < rowMax * colMax; ++id) {
        Square* sq = SquareAt(id);
        if (!sq) continue;
        if (Block* next = sq->GetCurEffectTarget()) CheckSingleEffectCrush(next, crushes);
    }
}

void GameField::CrushEffect() {
    for (const auto& sq : _squares)
        if (sq) sq->EffectCrush();
}

void GameField::CrushBonusAfterSpawn(engine::Vector3 putPos) {
    const UConsumableInventory& bonuses = UserDataManager::Inventory().consumable;

    if (bonuses.isThreeSeriesCrushBonus) {
        const GameFieldData* counters = LevelCounters(*this);
        if (counters && counters->seriesCrushCount > 0 && counters->seriesCrushCount % 3 == 0) {
            const std::vector<Block*> blocks = GetAllBlockExceptCollection();
            if (!blocks.empty()) {
                Block* chosen = blocks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(blocks.size())))];
                MakeSpecial(*chosen, BlockType::Crush3x3, putPos);
            }
        }
    }

    if (bonuses.isEffectCrush && _blockCrushes.Lines() == 3) {
        // Drawn afresh: a block the series bonus has just made special is no longer a candidate.
        const std::vector<Block*> blocks = GetAllBlockExceptCollection();
        if (!blocks.empty()) {
            Block* chosen = blocks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(blocks.size())))];
            const BlockType kinds[3] = {BlockType::CrushRow, BlockType::CrushCol, BlockType::Crush3x3};
            MakeSpecial(*chosen, kinds[engine::Random::Range(0, 3)], putPos);
        }
    }
}

std::vector<Block*> GameField::GetAllBlockExceptCollection() const {
    std::vector<Block*> blocks;
    for (BlockGroup* group : OfferedGroups())
        for (const auto& ref : group->cubes)
            if (Block* b = ref.Get(); b && b->blockType == BlockType::Normal) blocks.push_back(b);
    return blocks;
}
