// The board's handling of a piece from pick-up to landing: where each piece fits, the landing preview
// while dragging, the put itself and the hand-over to elimination and refill.
#include "board/GameField.h"

#include "board/ExtraStorage.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/ChooseItem.h"
#include "elements/HammerUI.h"
#include "elements/ICrush.h"
#include "elements/RotateItem.h"
#include "platform/TrackHelper.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/StageLimitUI.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/HitArea2D.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Wooden boards occupy a cell but do not fill it for a line.
bool IsWooden(BlockType t) { return t == BlockType::Solid || t == BlockType::Solid2; }

// What a preview counts on a cell: its top unit when it holds a block other than a wooden board, with the
// block told which cell it stands on. Null otherwise.
ICrush* PreviewUnit(Square* sq) {
    if (!sq) return nullptr;
    Block* b = sq->block.Get();
    if (!b || IsWooden(b->blockType)) return nullptr;
    // CheckEffectBlock uses Index both as the centre of a blast and to recognise a block it has
    // already handled, so it must be right before the unit is passed on.
    b->Index = sq->id;
    return sq->GetTopICrush();
}

// The array follows the order of Target, whose value is the index; a value past the end gives an
// empty name.
const char* TargetName(Target t) {
    static constexpr std::array<const char*, 10> names{"Score", "Clods", "Ice", "Gem", "Board",
                                                       "blueBlock", "greenBlock", "orangeBlock", "pinkBlock", "Star"};
    const auto i = static_cast<size_t>(t);
    return i < names.size() ? names[i] : "";
}

// The `k`-th anchor of `anchors` in ascending order.
int NthAnchor(BoardMask anchors, int k) {
    // `k` starts at 0 and must be below the number of anchors. With anchors 3, 10 and 20 and k =
    // 1, cell 3 is removed and 10 returned.
    for (; k > 0; --k) anchors.Set(anchors.First(), false);
    return anchors.First();
}

// `target` becomes the squares of `cells`, keeping its storage.
void SetPlace(const GameField& field, const std::vector<int>& cells,
              std::optional<std::vector<engine::Ref<Square>>>& target) {
    if (!target) target.emplace();
    target->clear();
    for (int id : cells) target->emplace_back(field.SquareAt(id));
}

// `target` becomes the squares a piece of blocks at `offsets` covers at `anchor`, keeping its storage.
void SetPlace(const GameField& field, std::span<const int> offsets, int anchor,
              std::optional<std::vector<engine::Ref<Square>>>& target) {
    if (!target) target.emplace();
    target->clear();
    // Offsets are in cells, nine to a row: at anchor 20, offsets 0, 1 and 9 cover 20, 21 and 29.
    for (int offset : offsets) target->emplace_back(field.SquareAt(anchor + offset));
}

// The parked piece counts too, so a game with a full board goes on as long as that piece still
// fits.
std::vector<BlockGroup*> AllPieces(const GameField& field) {
    std::vector<BlockGroup*> pieces = field.OfferedGroups();
    if (BlockGroup* stored = field.StoredGroup()) pieces.push_back(stored);
    return pieces;
}

} // namespace

// Finds where a piece fits on the board as it stands and sets its status from the number of
// places. TargetSquares gets the place to point out, chosen at random when there are several.
void GameField::CheckPutBlock(BlockGroup* group) {
    if (!group) return;
    ShapeOffsets shape;
    const BoardMask anchors = FitAnchors(*group, BlockCells(), shape);
    // Must run before canPutGroup is read below, as it takes in the anchors just found.
    group->CheckBlockMaxCrush(anchors, shape.Cells());
    const int count = static_cast<int>(group->canPutGroup.size());
    if (count == 1) {
        // A piece marked by a lesson or a hint keeps its status while it fits; the Disable case
        // below applies to it all the same.
        if (!group->IsCourse) group->SetStatus(BlockGroup::GroupStatus::OnlyOne);
        SetPlace(*this, group->canPutGroup.front(), group->TargetSquares);
    } else if (count > 1) {
        if (!group->IsCourse) group->SetStatus(BlockGroup::GroupStatus::Enable);
        SetPlace(*this, group->canPutGroup[static_cast<size_t>(engine::Random::Range(0, count))], group->TargetSquares);
    } else {
        group->SetStatus(BlockGroup::GroupStatus::Disable);
        // Dropped so that no place from an earlier board is pointed out.
        group->TargetSquares.reset();
    }
    group->ResetStatus();
}

// Refreshes the fit of every offered and parked piece. Only with isCheckData does a board where
// none fits get reported to the rules.
void GameField::UpdateGroupStatus(bool isCheckData) {
    // With no pieces at all this stays true, so a checking call on an empty tray also counts as
    // nothing fitting.
    bool noneFits = true;
    for (BlockGroup* g : AllPieces(*this)) {
        CheckPutBlock(g);
        // There is no early exit on the first fit, since the remaining pieces need their status
        // refreshed too.
        if (g->Status != BlockGroup::GroupStatus::Disable) noneFits = false;
    }
    if (noneFits && isCheckData) {
        engine::Log::Info("no valid group!");
        if (GameFieldDataManager* rules = GameDataManager.Get()) rules->OnValueChange(false);
    }
}

void GameField::OnGroupTouched(BlockGroup* group) {
    // Only a piece with a single possible place has it lit up on touch.
    if (group && group->Status == BlockGroup::GroupStatus::OnlyOne && group->TargetSquares) {
        const BlockColorType color = group->FirstColor();
        for (const auto& sq : *group->TargetSquares)
            if (sq) sq->ShowSelected(true, color);
    }
    // Forgetting the last drag's cells makes the first valid position of this one compute its
    // preview, even if the cells are the same.
    checkPutList = {};
}

// Finds the empty square under each block, then shows the shadow and the preview of the landing.
// The squares stored here are the ones OnGroupPut fills.
void GameField::OnGroupDrag(BlockGroup* group) {
    if (!group) return;
    for (const auto& ref : group->cubes) {
        Block* b = ref.Get();
        if (!b) continue;
        // Cleared first, so a block now over an occupied cell or off the board does not keep the
        // square of the previous move.
        b->ParentSquare = nullptr;
        b->SetOrder(10);
        if (auto* effect = b->skeletonAnimationCrushEffect.Get()) effect->SetSortingOrder(11);
        const engine::Vector3 pos = b->transform().position();
        for (const auto& sqRef : _squares) {
            Square* sq = sqRef.Get();
            if (sq && !sq->block && sq->ContainPos(pos.x, pos.y)) {
                b->ParentSquare = sq;
                break;
            }
        }
    }

    // With the list emptied, coming back to the same cells counts as a new position and the
    // preview is built again.
    if (!group->EnablePut()) {
        ResetBoardBlockStatus();
        checkPutList.clear();
        ClearShadow();
        return;
    }

    ClearShadow();
    std::vector<int> covered;
    // ParentSquare is used without a test here: EnablePut has to accept only pieces whose blocks
    // all have a square.
    for (const auto& ref : group->cubes) {
        Square* sq = ref->ParentSquare.Get();
        sq->ShowShadow(true);
        // The ids follow the order of the piece's blocks, which makes the comparison with the
        // previous list a plain one.
        covered.push_back(sq->id);
    }
    // Recomputing lines and the other pieces' fit on every pointer move would be wasted work.
    if (!checkPutList.empty() && checkPutList == covered) return;

    checkPutList.clear();
    // CollectLinesCompletedBy only adds to these counts, so they must start from zero for each new
    // position.
    for (const auto& sq : _squares)
        if (sq) sq->preCrushCountForAfterPut = 0;
    checkPutList = covered;
    // Marks of the previous position are taken off before OnCheckShowBlockCrush sets the new ones.
    // The other pieces come last, because AfterPutBlockedCells reads both checkPutList and the
    // line counts that call leaves behind.
    ResetBoardBlockStatus();
    OnCheckShowBlockCrush(group);
    UpdateGroupStatusAfterPut(false);
}

void GameField::OnCheckShowBlockCrush(BlockGroup* group) {
    if (!group) return;
    std::vector<int> covered;
    for (const auto& ref : group->cubes)
        if (ref && ref->ParentSquare) covered.push_back(ref->ParentSquare->id);

    CrushList preview;
    // Gathers the cells of the completed lines and then those of the chained blasts; a cell hit
    // twice is in it twice.
    std::vector<int> previewed;
    CollectLinesCompletedBy(covered, preview, previewed);

    std::vector<engine::Ref<Block>> handled;
    CrushList areas;
    CheckEffectBlock(preview, handled, areas, previewed);

    for (int id : previewed) {
        Square* sq = SquareAt(id);
        // The dragged piece's own cells hold no block yet and are passed over.
        if (sq && sq->block) sq->block->ShowPreCrush();
    }
}

// Finds each line that is full once `covered` is filled and returns how many there are. It also
// appends their blocks and cells to the two lists and raises the squares' line counts, which the
// caller has to reset beforehand.
int GameField::CollectLinesCompletedBy(const std::vector<int>& covered, CrushList& lines, std::vector<int>& cells) {
    // This call brings masks_ up to date, so it must come before masks_ is read directly below.
    const BoardMask blocks = BlockCells();
    BoardMask filled = blocks & ~masks_.wooden;
    // A covered cell that already holds a block adds nothing, so a wooden board under the piece
    // still keeps its line open.
    for (int id : covered)
        if (id >= 0 && id < BoardMask::kCells && !blocks.Test(id)) filled.Set(id);
    int found = 0;
    for (int kind = 0; kind < 3; ++kind) {
        for (int k = 0; k < 9; ++k) {
            if (!filled.Covers(LineMask(kind, k))) continue;
            ++found;
            const auto line = LineCells(kind, k);
            std::vector<engine::Ref<ICrush>> units;
            // Only blocks already on the board become units; the piece's cells complete the line
            // without adding one.
            for (int id : line)
                if (blocks.Test(id) && !masks_.wooden.Test(id)) units.emplace_back(PreviewUnit(SquareAt(id)));
            lines.push_back(std::move(units));
            for (int id : line) {
                // One count per line: if row 2 and column 3 are both full, cell 21 gets 2.
                // AfterPutBlockedCells compares this with the ice, where a strength of 1 takes two
                // lines to free the block.
                if (Square* sq = SquareAt(id)) ++sq->preCrushCountForAfterPut;
                cells.push_back(id);
            }
        }
    }
    return found;
}

void GameField::CheckEffectBlock(const CrushList& crushIn, std::vector<engine::Ref<Block>>& tempEffectListList,
                                 CrushList& crushList, std::vector<int>& crushSquare) {
    // Works in passes: each block in `crushIn` is blasted once, and the units its area reaches are
    // the input of the next pass. It ends when a pass meets no block that has not been handled.
    if (crushIn.empty()) return;
    CrushList passAreas;
    std::vector<engine::Ref<Block>> passBlocks;
    for (const auto& entry : crushIn) {
        for (const auto& unitRef : entry) {
            ICrush* unit = unitRef.Get();
            // Units that are not blocks set off nothing, and this test is what permits the cast
            // below.
            if (!unit || !unit->CompareBlockType<Block>()) continue;
            auto* block = static_cast<Block*>(unit);
            // A block in two lines of the same pass counts once, like one handled in an earlier pass;
            // otherwise its area would be counted twice and could win the crush hint wrongly.
            const auto sameCell = [&](const engine::Ref<Block>& b) { return b && b->Index == block->Index; };
            if (std::any_of(tempEffectListList.begin(), tempEffectListList.end(), sameCell) ||
                std::any_of(passBlocks.begin(), passBlocks.end(), sameCell))
                continue;

            std::vector<engine::Ref<ICrush>> area;
            for (int id : EffectArea(block->Index, block->blockType)) {
                // A block's own cell is left out, so a blast that reaches nothing else yields an
                // empty area and does not raise the hint count.
                if (id == block->Index) continue;
                if (ICrush* u = PreviewUnit(SquareAt(id))) area.emplace_back(u);
                // The cell is recorded even when it is empty or wooden and gives no unit.
                crushSquare.push_back(id);
            }
            if (!area.empty()) ++_hintCrushCount;
            crushList.push_back(area);
            passAreas.push_back(std::move(area));
            passBlocks.emplace_back(block);
        }
    }
    // Recorded before the next pass, so that two special blocks in each other's area blast once
    // each instead of setting each other off without end.
    tempEffectListList.insert(tempEffectListList.end(), passBlocks.begin(), passBlocks.end());
    // Special blocks inside the areas chain on.
    if (!passAreas.empty()) CheckEffectBlock(passAreas, tempEffectListList, crushList, crushSquare);
}

void GameField::UpdateGroupStatusAfterPut(bool flag) {
    (void)flag;
    // The piece in hand is skipped: it is the one being previewed.
    for (BlockGroup* g : AllPieces(*this))
        if (!g->isDrag) CheckPutBlockAfterPut(g);
}

// Does CheckPutBlock's work for the board the previewed move would leave, so a piece can be shown
// as fitting in lines about to clear. canPutGroup is left alone and goes on describing the board
// as it is.
void GameField::CheckPutBlockAfterPut(BlockGroup* group) {
    if (!group) return;
    ShapeOffsets shape;
    const BoardMask anchors = FitAnchors(*group, AfterPutBlockedCells(), shape);
    const int count = anchors.Count();
    if (count == 1) {
        group->SetStatusForAfterPut(BlockGroup::GroupStatus::OnlyOne);
        SetPlace(*this, shape.Cells(), anchors.First(), group->TargetSquares);
        group->TriggerHint(PutStatus::Vaild);
    } else if (count > 1) {
        if (!group->IsCourse) group->SetStatusForAfterPut(BlockGroup::GroupStatus::Enable);
        // Range is given the anchor count as its upper bound, and NthAnchor turns the index drawn
        // into a cell.
        SetPlace(*this, shape.Cells(), NthAnchor(anchors, engine::Random::Range(0, count)), group->TargetSquares);
        group->TriggerHint(PutStatus::Vaild);
    } else {
        group->SetStatusForAfterPut(BlockGroup::GroupStatus::Disable);
        group->TargetSquares.reset();
        group->TriggerHint(PutStatus::NoVaild);
    }
}

void GameField::ClearShadow() {
    for (const auto& sq : _squares)
        if (sq) sq->ShowShadow(false);
}

// Lands the piece. Its blocks move to their squares, it leaves the tray or the parking slot, the
// elimination runs, and then the tray is refilled or rechecked. The fit tests come last because
// they must see the board after the elimination.
void GameField::OnGroupPut(BlockGroup* group) {
    if (!group) return;
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->RefreshItemCount();
    if (StageLimitUI* limit = StageLimitUI::Get()) limit->BeginTimeParticle();

    totalStep += 1;
    // Starts the put with empty tallies; TrackHelperForPut reads them to tell which targets were
    // hit.
    _blockCrushes = BlockCrush{};

    for (const auto& ref : group->cubes) {
        Block* b = ref.Get();
        Square* sq = b ? b->ParentSquare.Get() : nullptr;
        if (!sq) continue;
        // The block must hang under its square before the piece's object is destroyed further
        // down.
        b->gameObject().SetParent(&sq->gameObject(), false);
        b->transform().SetLocalPosition(engine::Vector3::zero());
        b->transform().SetLocalScale(engine::Vector3::one());
        sq->block = b;
        sq->LayersChanged();
        sq->ShowShadow(false);
        b->SetStatus(BlockGroup::GroupStatus::Enable);
        // Back from the 10 it was raised to while dragged.
        b->SetOrder(0);
        b->SetIfIsInGameField(true);
        b->Index = sq->id;
        if (b->boxCollider) b->boxCollider->SetEnabled(false);
        b->PutDown();
    }

    const auto entry = std::find(_cubeGroups.begin(), _cubeGroups.end(), group);
    // A parked piece is not in this list, so not finding it is normal.
    if (entry != _cubeGroups.end()) _cubeGroups.erase(entry);
    // A parked piece put on the board empties the slot now: the fit test below must not count it.
    if (ExtraStorage* storage = storageItem.Get()) storage->Release(group);

    GameFieldData* counters = GameDataManager ? GameDataManager->gameFieldData.get() : nullptr;
    // A rotation is charged when the turned piece lands, not when it is turned.
    if (ChooseItem* chooser = group->rotateChooseItem.Get(); chooser && chooser->isRotate) {
        OnUseRotation();
        if (counters) {
            counters->rotateCount += 1;
            TrackHelper::UseProp(GameManager::curStageId, "rotate", counters->rotateCount);
        }
    }
    HammerUI::CloseHammerUI(false);
    CourseDataManager::Instance().OnCourseAfterPut();

    // The piece leaves play now (out of its slot, inactive), but its memory must stay until the end of the
    // frame: the elimination and the drop handler that raised this put still read it.
    const engine::Vector3 putPos = group->transform().position();
    group->gameObject().SetParent(nullptr);
    group->gameObject().SetActive(false);
    engine::DestroyObject(&group->gameObject());

    GoCrush(group);
    if (GameFieldDataManager* rules = GameDataManager.Get()) rules->ReduceStep(1);
    if (RotateItem::flag.Get()) CloseRotateItem();
    ResetBoardBlockStatus();

    // The test of counters here is what lets the quick branch below use it without another one.
    const bool quickRefill = UserDataManager::Inventory().consumable.isHighSpeedFlush && counters &&
                             counters->flushCount > 0;
    if (!quickRefill) {
        // Pieces left in the tray are only checked again; new ones come when the last has been
        // put.
        if (!OfferedGroups().empty()) UpdateGroupStatus(false);
        else SpawnGroups();
        if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->RefreshItemCount();
        // Uses the position read before the piece was detached from its slot.
        CrushBonusAfterSpawn(putPos);
    } else {
        AutoSpawnGroup();
        // The check that can report a lost game waits while blocks are still due to go, since
        // their cells may make room.
        if (!HasPreCrushBlock()) UpdateGroupStatus(true);
        CrushBonusAfterSpawn(putPos);
        // With one quick refill left, this put still gets it and the count falls to 0; the next
        // put takes the ordinary branch.
        counters->flushCount -= 1;
        SetFlushEffect(counters->flushCount);
    }
}

// Reports a put along with the targets it advanced, and returns those targets.
std::vector<BlockGroupTrack> GameField::TrackHelperForPut(int block_index, bool is_eliminate, BlockGroup* block) {
    std::vector<BlockGroupTrack> tracks;
    const GameFieldData* counters = GameDataManager ? GameDataManager->gameFieldData.get() : nullptr;
    if (counters) {
        for (int t = 0; t < BlockCrush::kTargetCount; ++t) {
            const auto i = static_cast<size_t>(t);
            // Listed only if the level asks for this target and the put hit it at least once.
            if (counters->targetList[i] > 0 && _blockCrushes.blockCrushData[i] > 0)
                tracks.push_back({TargetName(static_cast<Target>(t)), counters->targetList[i], counters->curtargetList[i]});
        }
    }
    const int level = GameManager::curStageId;
    // On levels 2 and 3 each put is reported, elsewhere only one that hit a target.
    if (tracks.empty() && level != 2 && level != 3) return tracks;

    // A missing piece is reported as id 0 and cell -1.
    const int pieceId = block && block->Data ? block->Data->id : 0;
    int firstCell = -1;
    // OnGroupPut has set Index to the cell by the time the blocks are on the board.
    if (block && !block->cubes.empty() && block->cubes.front()) firstCell = block->cubes.front()->Index;
    TrackHelper::PutDownBlock(level, block_index, is_eliminate, pieceId, firstCell, tracks);
    return tracks;
}

void GameField::ResetBoardBlockStatus() {
    for (const auto& sq : _squares)
        if (sq && sq->block) sq->block->SetStatus(BlockGroup::GroupStatus::Enable);
}
