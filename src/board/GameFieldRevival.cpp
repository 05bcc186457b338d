// Putting a failed level back into play for the three kinds of failure, and emptying the board cell by
// cell once a level is won.
#include "board/GameField.h"

#include "board/BlockGroup.h"
#include "board/ExtraStorage.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/RotateItem.h"
#include "framework/SoundManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameconfigDataService.h"
#include "play/StageLimitUI.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"

#include <vector>

namespace {

constexpr int kTraySlots = 3;
constexpr int kStepsForRevival = 5;
constexpr double kClearStepSeconds = 0.05;

// A fresh tray after a failure: class-A shapes that fit now, topped up from the generator when class A
// has nothing that fits.
void DealRevivalTray(GameField& field) {
    for (engine::Ref<BlockGroup>& g : field._cubeGroups)
        if (BlockGroup* group = g.Get()) engine::DestroyImmediate(&group->gameObject());
    // Clearing, rather than nulling the entries as SpawnGroups does, brings size() back to 0, so
    // the first piece dealt lands in slot 0.
    field._cubeGroups.clear();

    // The list index is the slot: every piece is appended to the emptied list.
    const auto deal = [&field](const BlockGroupData* record) {
        field.SpawnGroupInSlot(record, static_cast<int>(field._cubeGroups.size()));
    };

    const auto classA = field.blockHardDic.find(BlockGroupHardType::A);
    for (int n = 0; n < kTraySlots; ++n) {
        if (classA == field.blockHardDic.end()) break;
        // A working copy, because misfits are erased as they are tried: a shape is tested at most
        // once per slot, while blockHardDic stays whole. The next slot starts from a new copy, so
        // the same shape can be dealt twice. Dealing leaves the board as it is, so when nothing
        // fits for the first slot, nothing fits for the others either.
        std::vector<const BlockGroupData*> left = classA->second;
        while (!left.empty()) {
            const int at = engine::Random::Range(0, static_cast<int>(left.size()));
            const BlockGroupData* record = left[static_cast<size_t>(at)];
            if (field.CheckPutBlockForFakeRandom(record)) {
                deal(record);
                break;
            }
            left.erase(left.begin() + at);
        }
    }

    const size_t dealt = field._cubeGroups.size();
    if (dealt < static_cast<size_t>(kTraySlots)) {
        const std::vector<const BlockGroupData*> drawn = field.GetFakeRandomVaildBlocks();
        // The generator's pieces are read by slot number, not from the start: with one piece
        // already dealt, slots 1 and 2 take drawn[1] and drawn[2].
        for (size_t i = dealt; i < static_cast<size_t>(kTraySlots); ++i)
            if (i < drawn.size() && drawn[i]) deal(drawn[i]);
    }

    for (BlockGroup* group : field.OfferedGroups()) {
        if (!field.vaildColors.empty()) {
            // Each piece draws on its own, so two pieces can share a colour.
            const int pick = engine::Random::Range(0, static_cast<int>(field.vaildColors.size()));
            group->SetGroupColor(static_cast<int>(field.vaildColors[static_cast<size_t>(pick)]));
        }
        group->transform().ResetLocal();
        group->CloseHint();
        group->ResetStatus();
    }
}

} // namespace

void GameField::ResetForNovaildGroupRevival() {
    if (GameFieldDataManager* rules = GameDataManager.Get()) rules->SetHasEnableGroup(true);
    DealRevivalTray(*this);
    RevivalGameField();
}

void GameField::ResetForNoStep() {
    if (GameFieldDataManager* rules = GameDataManager.Get(); rules && rules->gameFieldData)
        rules->gameFieldData->curStep += kStepsForRevival;
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->SetStepLimit(kStepsForRevival);
    if (StageLimitUI* limit = StageLimitUI::Get()) limit->OnStepLimit();
    DealRevivalTray(*this);
    RevivalGameField();
}

// Unlike the other two revivals, this one keeps the pieces on offer and just resets their hints
// and status.
void GameField::ResetForNoTimeRevival() {
    // Presets are counted from the start again, so the next refill serves the first entries of the
    // level's list.
    _presetGroup = 0;
    if (GameFieldDataManager* rules = GameDataManager.Get())
        rules->RestartCountDownAndAddSecond(GameconfigDataService::Instance().gameConfig.RevivalTime);
    if (StageLimitUI* limit = StageLimitUI::Get()) limit->OnTimeLimit();
    for (BlockGroup* group : OfferedGroups()) {
        group->CloseHint();
        group->ResetStatus();
    }
    RevivalGameField();
}

// The shared last step of the three revivals. It must follow the dealing of a new tray, because it
// works on whatever pieces OfferedGroups returns at that moment.
void GameField::RevivalGameField() {
    SoundManager::Instance()->PlayMusic(SoundType::BGM_gaming);
    // The granted time must not run out while the player is still looking at the board.
    GameFieldDataManager::isBegin = false;
    BlockGroup* stored = StoredGroup();
    if (stored) {
        stored->CloseHint();
        stored->ResetStatus();
    }
    ResetGameField();
    // From here GetFakeRandomVaildBlocks draws from class A, until InitConfig clears the flag. On
    // a first revival the tray was dealt before this line, so a top-up there still went by the
    // level's weights.
    isRevival = true;
    UpdateGroupStatus(false);
    // Rotate mode ends with the failure's revival; pieces kept through it go back to their first shapes.
    const bool wasRotating = RotateItem::flag.Get();
    RotateItem::CloseItem();

    std::vector<BlockGroup*> pieces = OfferedGroups();
    // OfferedGroups does not cover the stored piece, so it is added by hand to be put back in
    // place with the rest.
    if (stored) pieces.push_back(stored);
    for (BlockGroup* group : pieces) {
        if (wasRotating) group->CloseRotateItem();
        group->transform().SetLocalPosition(engine::Vector3::zero());
        group->Smaller();
    }
    ClearShadow();
    RotateItem::isBanRotate = false;
}

void GameField::ResetGameField() {
    for (const auto& ref : _squares) {
        Square* sq = ref.Get();
        if (!sq) continue;
        sq->ShowShadow(false);
        sq->ShowTargetPos(false);
        if (Block* block = sq->block.Get()) {
            block->SetStatus(BlockGroup::GroupStatus::Enable);
            block->SetFade(false);
        }
    }
}

void GameField::ClearAllForSuccess(float& waitTime) {
    int occupied = 0;
    for (const auto& ref : _squares)
        if (ref && ref->block) ++occupied;
    // Ten occupied cells give 0.2 + 0.3 = 0.5 seconds. The caller has the figure as soon as this
    // method returns, while the sweep runs on as a routine.
    waitTime = 0.2f + 0.03f * static_cast<float>(occupied);
    StartRoutine(ClearAll());
}

engine::Routine GameField::ClearAll() {
    for (int id = rowMax * colMax - 1; id >= 0; --id) {
        const engine::Ref<Square> sq(SquareAt(id));
        // Cells with nothing to crush are skipped before the wait, so gaps in the board cause no
        // pauses.
        if (!sq || (!sq->block && !sq->bottom)) continue;
        co_await engine::Wait(kClearStepSeconds);
        // The square may be destroyed during the wait, so the reference is resolved again before
        // use.
        if (Square* cell = sq.Get()) cell->CrushThisSquare();
    }
}
