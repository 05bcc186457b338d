/*
 * Starts and resets levels on the 9x9 board and plays the blast effects of its special blocks. A
 * start loads the rules, lists the level's colours, builds and tints the squares, gives out the
 * pieces and then clears the counters of the attempt; each step uses what the one before left.
 * Squares are stored by id, row by row, and the tutorial hooks and effects find their cell through
 * that id. While the board is enabled it listens to the events of pieces and of the rotate item.
 * Whatever ends an attempt early must also stop its routines and give back the shared pick-up
 * lock.
 */
#include "board/GameField.h"

#include "board/BlockItem.h"
#include "board/ExtraStorage.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/RotateItem.h"
#include "framework/SoundManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

namespace {

using GroupHandler = engine::Delegate<void(BlockGroup*)>;

// A 3x3 blast goes off this long after its bomb appears.
constexpr double kBombFuseSeconds = 0.15;

// The colours in a random order: each, in turn, goes to a random place among those already placed.
std::vector<BlockColorType> Shuffled(const std::vector<BlockColorType>& colors, engine::Rng& rng) {
    std::vector<BlockColorType> out;
    for (BlockColorType c : colors) {
        // The upper bound is one past the last index, so the end of the list can be drawn too; for
        // the first colour the only place is 0.
        const int at = rng.Range(0, static_cast<int>(out.size()) + 1);
        out.insert(out.begin() + at, c);
    }
    return out;
}

// Folds the high half of the clock's ticks into the low half, so that both halves count in a
// 32-bit seed: ticks of 0x0000000100000003 give 1 ^ 3 = 2.
uint32_t ClockSeed() {
    const auto ticks = static_cast<uint64_t>(engine::Clock::Now().ticks);
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

} // namespace

// --- Life cycle ------------------------------------------------------------------------------------------

void GameField::Create() {
    inst = engine::Ref<GameField>(this);
    // Taken before anything shakes the board; ShakeBorad returns it to this place.
    if (boardField) boardRestPos_ = boardField->localPosition();
}

// Every handler added here needs its twin in Disable, built from the same object and method. One
// left behind would still point at this board after it has gone.
void GameField::Enable() {
    BlockGroup::GroupTouchedEvent->Add(GroupHandler(this, &GameField::OnGroupTouched));
    BlockGroup::GroupDragEvent->Add(GroupHandler(this, &GameField::OnGroupDrag));
    BlockGroup::GroupPutEvent->Add(GroupHandler(this, &GameField::OnGroupPut));
    BlockGroup::GroupPutExtraEvent->Add(BlockGroup::ExtraEvent::Handler(this, &GameField::SetExtraStorage));
    RotateItem::GroupChangeEvent->Add(engine::Delegate<void(bool)>(this, &GameField::RotateBegin));
    BlockItem::GroupChangeEvent->Add(engine::Delegate<void()>(this, &GameField::CloseRotateItem));
}

void GameField::Disable() {
    BlockGroup::GroupTouchedEvent->Remove(GroupHandler(this, &GameField::OnGroupTouched));
    BlockGroup::GroupDragEvent->Remove(GroupHandler(this, &GameField::OnGroupDrag));
    BlockGroup::GroupPutEvent->Remove(GroupHandler(this, &GameField::OnGroupPut));
    BlockGroup::GroupPutExtraEvent->Remove(BlockGroup::ExtraEvent::Handler(this, &GameField::SetExtraStorage));
    RotateItem::GroupChangeEvent->Remove(engine::Delegate<void(bool)>(this, &GameField::RotateBegin));
    BlockItem::GroupChangeEvent->Remove(engine::Delegate<void()>(this, &GameField::CloseRotateItem));
    // The clear's routine stops with the board; left locked, no piece of the next board could be picked up.
    ReleaseClearLock();
}

// Only the board that took the lock gives it back: isLock is shared by all pieces, so without the
// flag a board being disabled could undo a lock it never set. A second call does nothing.
void GameField::ReleaseClearLock() {
    if (!fullFireLock_) return;
    BlockGroup::isLock = false;
    fullFireLock_ = false;
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get())
        if (engine::Canvas* canvas = hud->parentCanvas.Get()) canvas->SetSortingLayerName("Default");
}

// The hint timers run here once the hint work lands.
// Leaving or re-entering the app must not strand a piece under a finger that is gone.
void GameField::Pause(bool paused) {
    (void)paused;
    // Runs on leaving and on coming back alike. The loop goes over a copied list, so a handler
    // that changes the tray entries does not disturb it.
    for (BlockGroup* group : OfferedGroups()) group->OnMouseUp();
}

// --- Level start -----------------------------------------------------------------------------------------

void GameField::Init(const StageData* data) {
    // The pointer is kept, not the data, so the stage data must outlive the attempt. The order
    // below matters: InitBoard tints with the colours InitColor lists and seeds the stream the
    // tray's colours come from, and ExtraInit needs the pieces to exist.
    _stageData = data;
    if (!GameDataManager) GameDataManager = GameFieldDataManager::inst.Get();
    if (GameFieldDataManager* rules = GameDataManager.Get()) rules->Init(data);
    InitColor();
    InitConfig();
    totalStep = 0;
    InitBoard();
    SpawnGroups();
    ExtraInit();
}

// The same sequence as Init, but with the pieces named in `groupids` instead of drawn ones. With
// `isOpenUI` false the rules and the HUD are left as they are, and only the board and its pieces
// start afresh.
void GameField::InitForCourse(const StageData* data, const std::vector<int>& groupids, bool isOpenUI) {
    _stageData = data;
    if (!GameDataManager) GameDataManager = GameFieldDataManager::inst.Get();
    if (isOpenUI)
        if (GameFieldDataManager* rules = GameDataManager.Get()) rules->Init(data);
    InitColor();
    InitConfig();
    totalStep = 0;
    InitBoard();
    OrderSpawnGroup(groupids);
    if (isOpenUI)
        if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->InitForCourse();
    ExtraInit();
    CourseDataManager::Instance().CheckCourse(0);
}

void GameField::ResetField() {
    // Sweeps, blasts and clears of the attempt being left find their cells by id: running on, they would
    // hit the next attempt's board.
    StopAllRoutines();
    // Follows the stop above, because the stopped clear can no longer put the board, the HUD and
    // the lock back itself.
    ReleaseClearState();
    _presetGroup = 0;
    RotateItem::CloseItem();
    if (ExtraStorage* storage = storageItem.Get()) storage->ClearExtraStorage();
    for (const auto& ref : _squares) {
        if (Square* sq = ref.Get()) {
            sq->ClearThisSquare();
            sq->ShowShadow(false);
        }
    }
}

void GameField::InitBoard() {
    // The old objects go before the list is emptied, as the list is the way to reach them here. If
    // the build then stops for want of a template, the list stays empty and SquareAt gives null
    // for every id.
    for (const auto& ref : _squares)
        if (Square* sq = ref.Get()) engine::DestroyObject(&sq->gameObject());
    _squares.clear();
    if (!squareTemplate || !boardField) {
        engine::Log::Error("GameField: no square template or board to build the squares on");
        return;
    }

    // Without stage data the count is 0, so all 81 squares are still built, each from a default
    // SquareData.
    const size_t cells = _stageData ? _stageData->data.size() : 0;
    if (cells < static_cast<size_t>(StageData::kCellCount))
        engine::Log::Error("GameField: the level holds {} cells of 81; the missing ones are left empty", cells);
    for (int r = 0; r < rowMax; ++r) {
        for (int c = 0; c < colMax; ++c) {
            engine::GameObject* go = squareTemplate->Instantiate(&boardField->gameObject());
            auto* sq = go->GetComponent<Square>();
            // Row 4, column 7 gets id 43. The loops add the squares in this same order, so the id
            // is also the index in _squares, which SquareAt relies on.
            sq->id = c + 9 * r;
            // Cells are 0.7 apart and centred on the board: column 0 lies at x = -2.8 and column 8
            // at 2.8, row 0 at the top with y = 2.8, and id 40 at the origin.
            go->transform().ResetLocal({0.7f * static_cast<float>(c) - 2.8f, -0.7f * static_cast<float>(r) + 2.8f, 0});
            sq->Delta = {r, c};
            const auto id = static_cast<size_t>(sq->id);
            sq->Init(id < cells ? _stageData->data[id] : SquareData{});
            sq->SetSquareStatus(Square::SquareStatus::Normal);
            _squares.emplace_back(sq);
        }
    }

    colorRng_.Seed(ClockSeed());
    if (vaildColors.empty()) return;
    std::vector<BlockColorType> band;
    for (int b = 0; b < 9; ++b) {
        // A new order is drawn for each band of three boxes, so with three or more colours the
        // boxes side by side in a band differ. Boxes above one another may still match.
        if (b % 3 == 0) band = Shuffled(vaildColors, colorRng_);
        // With fewer than three colours the last one is repeated: for two, the boxes of a band
        // take entries 0, 1 and 1.
        BlockColorType color = band[static_cast<size_t>(std::min(b % 3, static_cast<int>(band.size()) - 1))];
        // On stage 3 the bottom right box is orange whatever was drawn, even if orange is not
        // among the level's colours.
        if (GameManager::CurStageId() == 3 && b == 8) color = BlockColorType::orange;
        // Box 5, for example, covers rows 3 to 5 and columns 6 to 8.
        for (int r = 3 * (b / 3); r < 3 * (b / 3) + 3; ++r) {
            for (int c = 3 * (b % 3); c < 3 * (b % 3) + 3; ++c) {
                Block* block = _squares[static_cast<size_t>(c + 9 * r)]->block.Get();
                // Empty cells are passed over, and Solid and Solid2 blocks keep the look they were
                // built with.
                if (block && block->blockType != BlockType::Solid && block->blockType != BlockType::Solid2)
                    block->SetCubeColor(color);
            }
        }
    }
    for (const auto& ref : _squares) {
        ref->ShowSelected(false);
        ref->isCanPut = true;
    }
}

// Rebuilds the list from the level's flags. Without stage data it stays empty, and InitBoard then
// leaves the blocks untinted.
void GameField::InitColor() {
    vaildColors.clear();
    if (!_stageData) return;
    const VaildColor& v = _stageData->vaildColor;
    if (v.isBlue) vaildColors.push_back(BlockColorType::blue);
    if (v.isGreen) vaildColors.push_back(BlockColorType::green);
    if (v.isOrange) vaildColors.push_back(BlockColorType::orange);
    if (v.isPink) vaildColors.push_back(BlockColorType::pink);
}

void GameField::ExtraInit() {
    SoundManager::Instance()->PlayMusic(SoundType::BGM_gaming);
    // The parked piece is added by hand, since it is held by the storage slot and OfferedGroups
    // reads just the tray entries.
    std::vector<BlockGroup*> pieces = OfferedGroups();
    if (BlockGroup* stored = StoredGroup()) pieces.push_back(stored);
    for (BlockGroup* group : pieces) {
        // Local zero is the centre of whatever holder the piece lies under, so the same line
        // serves the tray slots and the storage slot.
        group->transform().SetLocalPosition({0, 0, 0});
        group->Smaller();
    }
    for (const auto& ref : _squares)
        if (Square* sq = ref.Get()) sq->ShowShadow(false);
    totalStep = 0;
    UserDataManager* user = UserDataManager::Instance();
    user->CheckUnLockSuccess();
    RotateItem::isBanRotate = false;
    // These are copies taken at the start; a later change in the user data does not reach them by
    // itself.
    isCurInfinityRotate = user->isInfinityRotate;
    isCurInfinityKey = user->isInfinityKey;
    isCurInfinityHammer = user->isInfinityHammer;
    touchCount = 0;
    // Unlike touchCount, this one is shared across boards, so a new board does not start it at
    // zero by itself.
    touchCounts = 0;
    hammerCalcCount = 0;
    hammerCount = 0;
    hammerCalcAdd = 0;
    isRevival = false;
    SetFlushEffect(0);
    _hintCrushTime = 0;
    // Replaces the 2 the field is declared with.
    _noCrushCountForHintCount = 3;
    CourseDataManager::Instance().CheckCourseForBegin();
}

// --- Look-ups ----------------------------------------------------------------------------------------------

Square* GameField::SquareAt(int id) const {
    // The size test covers a board not built yet, when even id 0 has no square. An id of 81 or -1
    // gives null rather than a neighbour.
    if (id < 0 || id >= rowMax * colMax || static_cast<size_t>(id) >= _squares.size()) return nullptr;
    return _squares[static_cast<size_t>(id)].Get();
}

// Empty entries and pieces that have gone are skipped, so the result can be shorter than
// _cubeGroups and its indexes are not tray slots.
std::vector<BlockGroup*> GameField::OfferedGroups() const {
    std::vector<BlockGroup*> out;
    for (const auto& ref : _cubeGroups)
        if (BlockGroup* g = ref.Get()) out.push_back(g);
    return out;
}

BlockGroup* GameField::StoredGroup() const {
    ExtraStorage* storage = storageItem.Get();
    return storage ? storage->GetBlockGroup() : nullptr;
}

// --- Tutorial hooks ----------------------------------------------------------------------------------------

void GameField::CloseAllSquare() {
    // Shuts the whole board to drops; OpenOneSquareForCourse then opens single squares again, so
    // it has to be called after this.
    for (const auto& ref : _squares) {
        Square* sq = ref.Get();
        if (!sq) continue;
        sq->isCanPut = false;
        sq->ShowSelected(false);
        sq->SetSquareStatus(Square::SquareStatus::Normal);
        if (Block* shown = sq->courseBlock.Get()) engine::DestroyObject(&shown->gameObject());
        // Cleared at once, so that nothing uses the block while its object is waiting to be
        // destroyed.
        sq->courseBlock = nullptr;
    }
}

void GameField::OpenOneSquareForCourse(int id) {
    Square* sq = SquareAt(id);
    if (!sq) return;
    // The square is opened in any course; the sample block below belongs to the FirstPut course
    // alone.
    sq->isCanPut = true;
    sq->SetSquareStatus(Square::SquareStatus::Course);
    if (!CourseDataManager::Instance().IsOnCourse(CourseType::FirstPut)) return;
    // Steps -1, 0 and 1 show pink, green and orange; at other steps the square is marked without a
    // block.
    switch (UserDataManager::Inventory().consumable.tutorialStep) {
    case -1: sq->ShowCourseBlock(BlockColorType::pink); break;
    case 0: sq->ShowCourseBlock(BlockColorType::green); break;
    case 1: sq->ShowCourseBlock(BlockColorType::orange); break;
    default: break;
    }
}

// Also true when no squares are built.
bool GameField::CheckNoCourseSquare() const {
    return std::none_of(_squares.begin(), _squares.end(), [](const engine::Ref<Square>& ref) {
        return ref && ref->squareStatus == Square::SquareStatus::Course;
    });
}

// Asks for a square that is marked for the course and holds a block as well; a marked but empty
// one does not count.
bool GameField::CheckIsCourseSquare() const {
    return std::any_of(_squares.begin(), _squares.end(), [](const engine::Ref<Square>& ref) {
        return ref && ref->block && ref->squareStatus == Square::SquareStatus::Course;
    });
}

// --- Later work ----------------------------------------------------------------------------------------

// Belts move nothing yet: no level places one.
void GameField::CheckTransition() {}

// --- Presentation ------------------------------------------------------------------------------------------

void GameField::ShakeBorad() {
    if (!boardField) return;
    // Whatever shakes the board now (a blast, the full-board clear) stops before the new shake starts.
    engine::Tweens::Rewind(*boardField);
    // A shake cut short can leave the board off its place, and the next one would then swing
    // around the wrong point.
    boardField->SetLocalPosition(boardRestPos_);
    engine::Transform* board = boardField;
    const engine::Vector3 rest = boardRestPos_;
    // The lambda holds the transform and the rest position by value and does not reach back into
    // this component.
    engine::Tweens::ShakePosition(*board, 0.4, 0.1f, 70, 360).OnComplete([board, rest] {
        board->SetLocalPosition(rest);
    });
}

void GameField::OnPlayEffect(const std::shared_ptr<engine::Template>& effect, engine::Vector3 localPos) {
    if (!effect || !boardField) return;
    engine::GameObject* go = effect->Instantiate(&boardField->gameObject());
    go->transform().ResetLocal(localPos);
    if (auto* particles = go->GetComponent<engine::ParticleSystem>()) particles->Play();
    engine::DestroyObject(go, 2);
}

// The position comes by value, so the blast does not need the square to exist once the fuse has
// run. ResetField stops the routine, and then neither sound nor shake follows.
engine::Routine GameField::BombBlast(engine::Vector3 localPos) {
    co_await engine::Wait(kBombFuseSeconds);
    SoundManager::Instance()->PlaySound(SoundType::game_blockBomb);
    OnPlayEffect(crush3x3EffectTemplate, localPos);
    ShakeBorad();
}

// Shows and sounds a special block's blast without touching any block. Types other than the three
// below have no effect here.
void GameField::CrushEffectForDelay(int id, BlockType blockType) {
    Square* sq = SquareAt(id);
    if (!sq || !boardField) return;
    const engine::Vector3 at = sq->transform().localPosition();
    // Squares and effects share boardField as parent, so the square's local position can be used
    // as it is. A missing template gives null, which every caller checks.
    auto place = [this, at](const std::shared_ptr<engine::Template>& tpl, float angle) -> engine::GameObject* {
        if (!tpl) return nullptr;
        engine::GameObject* go = tpl->Instantiate(&boardField->gameObject());
        go->transform().SetLocalPosition(at);
        go->transform().SetLocalEulerAngles({0, 0, angle});
        go->transform().SetLocalScale({1, 1, 1});
        return go;
    };
    // The blast's look outlives the blast only briefly.
    constexpr double kLingerSeconds = 1.0;

    switch (blockType) {
    case BlockType::Crush3x3: {
        engine::GameObject* bomb = place(bombTemplate, 0);
        if (bomb && bomb->childCount() > 0)
            if (auto* sparks = bomb->GetChild(0)->GetComponent<engine::ParticleSystem>()) sparks->Play();
        // The bomb goes with its own timer, so it goes even when a restart stops the blast.
        if (bomb) engine::DestroyObject(bomb, kBombFuseSeconds);
        // Started even when there is no bomb template, so the sound and the shake still come.
        StartRoutine(BombBlast(at));
        break;
    }
    case BlockType::CrushRow: {
        SoundManager::Instance()->PlaySound(SoundType::game_blockLighting);
        if (engine::GameObject* go = place(crushRowEffectTemplate, 0)) engine::DestroyObject(go, kLingerSeconds);
        break;
    }
    case BlockType::CrushCol: {
        SoundManager::Instance()->PlaySound(SoundType::game_blockLighting);
        // The row effect serves columns too, turned by 90 degrees.
        engine::GameObject* go = place(crushRowEffectTemplate, 90);
        if (!go) break;
        // Start rotations are in radians, while the object's own angle above is in degrees; the
        // two children are turned opposite ways.
        const float turns[2] = {-std::numbers::pi_v<float> / 2, std::numbers::pi_v<float> / 2};
        for (size_t i = 0; i < 2 && i < go->childCount(); ++i)
            if (auto* p = go->GetChild(i)->GetComponent<engine::ParticleSystem>()) p->SetStartRotation(turns[i]);
        engine::DestroyObject(go, kLingerSeconds);
        break;
    }
    default: break;
    }
}

// Only the sign of `value` matters: 1 and 5 look the same, and 0 or less hides the effect.
void GameField::SetFlushEffect(int value) {
    if (!quickFlushEffect) return;
    if (value > 0) {
        // Made active before the particle systems are played, since an inactive object would not
        // show them.
        quickFlushEffect->SetActive(true);
        for (auto* p : quickFlushEffect->GetComponentsInChildren<engine::ParticleSystem>()) p->Play();
    } else {
        quickFlushEffect->SetActive(false);
    }
}
