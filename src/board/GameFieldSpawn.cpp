// The refill of the tray: preset pieces first, then the weighted generator that favours pieces that fit,
// gives small pieces on a crowded board and a single block after a dry run; then the colours.
#include "board/GameField.h"

#include "board/BlockGroup.h"
#include "board/BlockGroupDataService.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/RotateItem.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GameconfigDataService.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

constexpr int kTraySlots = 3;
// Must match the six weights listed in InitConfig and the enum's values, which HardTypeAt takes to
// run from 0 in the same order.
constexpr int kHardTypes = 6;

BlockGroupHardType HardTypeAt(int t) { return static_cast<BlockGroupHardType>(t); }

// A missing manager or missing data reads as 0, which callers treat like a tray that has not been
// refilled: colours already on offer are then not avoided.
int FlushCount(const engine::Ref<GameFieldDataManager>& manager) {
    GameFieldDataManager* m = manager.Get();
    return m && m->gameFieldData ? m->gameFieldData->flushCount : 0;
}

// Each entry, in order, goes to a random place among those already taken (the end included).
std::vector<BlockColorType> ShuffleColors(const std::vector<BlockColorType>& colors, engine::Rng& rng) {
    std::vector<BlockColorType> shuffled;
    shuffled.reserve(colors.size());
    for (BlockColorType c : colors) {
        // The + 1 makes the end a possible place; for the first colour the range is 0 to 1, so it
        // lands at 0. One number is drawn per colour, so the length of the list decides how far
        // the stream moves on.
        const int at = rng.Range(0, static_cast<int>(shuffled.size()) + 1);
        shuffled.insert(shuffled.begin() + at, c);
    }
    return shuffled;
}

} // namespace

void GameField::InitConfig() {
    // The level's first tray is drawn before the per-attempt reset, and a revival of the previous attempt
    // must not make it class A.
    isRevival = false;
    const int level = GameManager::CurStageId();
    GameconfigDataService::Instance().gameConfig.ApplyHardMode(level, fakeBlockPercentA, fakeBlockPercentB,
                                                               fakeBlockPercentC);

    blockHardDic.clear();
    for (int t = 0; t < kHardTypes; ++t) blockHardDic[HardTypeAt(t)] = {};
    // The lists hold pointers into the catalogue's own vector, so that vector must not grow or be
    // reordered while they are in use.
    for (const BlockGroupData& g : BlockGroupDataService::Instance().groups)
        blockHardDic[g.blockGroupHardType].push_back(&g);

    const BlockHard weights = _stageData ? _stageData->blockHardList : BlockHard{};
    const std::array<int, kHardTypes> w{weights.A, weights.B, weights.C, weights.D, weights.E, weights.F};
    std::array<double, kHardTypes> share{};
    double sum = 0;
    for (int t = 0; t < kHardTypes; ++t) {
        // A class counts by its distinct type values, not by its number of shapes, so many
        // variants of one type do not make it likelier. With weight 2 and 3 types in A, and weight
        // 1 and 4 types in B, the products are 6 and 4, giving shares of 0.6 and 0.4.
        std::set<int> families;
        for (const BlockGroupData* g : blockHardDic[HardTypeAt(t)]) families.insert(g->type);
        share[static_cast<size_t>(t)] = static_cast<double>(w[static_cast<size_t>(t)]) *
                                        static_cast<double>(families.size());
        sum += share[static_cast<size_t>(t)];
    }
    // Without any weight no class can be chosen, and every draw takes the whole catalogue.
    blockTypeList.assign(kHardTypes, 0.0f);
    if (sum != 0)
        for (int t = 0; t < kHardTypes; ++t)
            blockTypeList[static_cast<size_t>(t)] = static_cast<float>(share[static_cast<size_t>(t)] / sum);
}

void GameField::SpawnGroups() {
    for (engine::Ref<BlockGroup>& g : _cubeGroups) {
        if (BlockGroup* group = g.Get()) engine::DestroyImmediate(&group->gameObject());
        // The entry stays in the list as an empty reference, which SpawnGroupInSlot looks for and
        // fills again.
        g = nullptr;
    }
    AutoSpawnGroup();
    UpdateGroupStatus(false);
    for (BlockGroup* group : OfferedGroups()) group->ResetStatus();
    // A tray that comes while rotate mode is on (parking the last piece does not end the mode) shows its
    // choosers like the tray the mode opened on.
    if (RotateItem::flag.Get())
        for (BlockGroup* group : OfferedGroups())
            if (group->CheckCanRotate()) group->OnRotate(true);
    // The reporting pass waits while blocks are still marked for destruction, for the reason given
    // in CheckAfterRotateClosed.
    if (!HasPreCrushBlock()) UpdateGroupStatus(true);
}

// Fills the free slots and leaves the others alone, so it serves both an emptied tray and a partly
// used one. SpawnGroups empties the tray before calling it.
void GameField::AutoSpawnGroup() {
    while (_cubeGroups.size() < static_cast<size_t>(kTraySlots)) _cubeGroups.emplace_back();

    std::vector<BlockColorType> alreadyInColor;
    const std::vector<BlockGroup*> onOffer = OfferedGroups();
    if (FlushCount(GameDataManager) > 0 && !onOffer.empty())
        for (BlockGroup* group : onOffer) alreadyInColor.push_back(group->FirstColor());

    // After a quick refill the tray list no longer follows the slots, so a slot is judged by its children.
    const auto slotHasPiece = [&](int slot) {
        // A slot without a touch field counts as free; SpawnGroupInSlot then logs an error and
        // makes nothing.
        if (slot >= static_cast<int>(touchFields.size()) || !touchFields[static_cast<size_t>(slot)]) return false;
        const engine::Transform* field = touchFields[static_cast<size_t>(slot)];
        return std::any_of(onOffer.begin(), onOffer.end(),
                           [&](BlockGroup* g) { return g->transform().parent() == field; });
    };

    const BlockGroupDataService& catalogue = BlockGroupDataService::Instance();
    std::vector<BlockGroup*> made;
    const auto spawn = [&](const BlockGroupData* record, int slot) {
        if (!record) return;
        if (BlockGroup* g = SpawnGroupInSlot(record, slot)) made.push_back(g);
    };

    const std::vector<int> presets = GetPresetBlocks();
    // _presetGroup counts places in the flattened id list, not entries of presetGroups, and moves
    // on just for slots that take a preset.
    const int left = static_cast<int>(presets.size()) - _presetGroup;
    if (left >= kTraySlots) {
        for (int slot = 0; slot < kTraySlots; ++slot) {
            if (slotHasPiece(slot)) continue;
            // A missing id still uses up its place in the list, or the tray would stall on it.
            spawn(catalogue.GetGroupData(presets[static_cast<size_t>(_presetGroup)]), slot);
            ++_presetGroup;
        }
    } else {
        // The last presets go to the first slots and the generator serves the rest. With 5 ids and
        // _presetGroup at 3, slots 0 and 1 take ids 3 and 4 of the list, counted from 0, and slot
        // 2 takes drawn[2]. The max keeps n at 0 if the counter is past the end.
        const int n = std::max(left, 0);
        for (int slot = 0; slot < n; ++slot) {
            if (slotHasPiece(slot)) continue;
            spawn(catalogue.GetGroupData(presets[static_cast<size_t>(_presetGroup)]), slot);
            ++_presetGroup;
        }
        // Three pieces are drawn however few are needed, and each slot reads the one with its own
        // number. The call can also reset noCrushCount.
        const std::vector<const BlockGroupData*> drawn = GetFakeRandomVaildBlocks();
        for (int slot = n; slot < kTraySlots; ++slot) {
            if (slotHasPiece(slot)) continue;
            if (static_cast<size_t>(slot) < drawn.size()) spawn(drawn[static_cast<size_t>(slot)], slot);
        }
    }

    UpdateGroupStatus(false);
    SetColor(alreadyInColor, made);
}

std::vector<int> GameField::GetPresetBlocks() const {
    std::vector<int> ids;
    if (!_stageData) return ids;
    // Ids below 2 all become 1, so a 0 or a negative id in the level data still yields a piece id.
    const auto add = [&](int id) { ids.push_back(id < 2 ? 1 : id); };
    for (const PresetGroup& p : _stageData->presetGroups) {
        if (p.isSingle) {
            add(p.minId);
        } else {
            // Both ends are included: 4 to 6 adds 4, 5 and 6, and a range whose minimum is above
            // its maximum adds nothing.
            for (int id = p.minId; id <= p.maxId; ++id) add(id);
        }
    }
    return ids;
}

std::vector<const BlockGroupData*> GameField::GetFakeRandomVaildBlocks() {
    const BlockGroupDataService& catalogue = BlockGroupDataService::Instance();
    const GameConfig& config = GameconfigDataService::Instance().gameConfig;

    std::vector<const BlockGroupData*> whole;
    whole.reserve(catalogue.groups.size());
    for (const BlockGroupData& g : catalogue.groups) whole.push_back(&g);

    std::vector<const BlockGroupData*> result;
    // Kept from draw to draw: a draw that finds nothing fitting repeats the previous choice.
    const BlockGroupData* chosen = nullptr;
    // Each draw picks a class, then a shape from it, and may then swap that shape for a small one
    // on a crowded board. The board does not change between draws, so the three pieces are each
    // judged against the same cells, not against one another.
    for (int draw = 0; draw < kTraySlots; ++draw) {
        const int b = engine::Random::Range(0, 100);
        const float u = engine::Random::Range(0.0f, 1.0f);
        int type = -1;
        float cumulative = 0;
        for (int t = 0; t < kHardTypes; ++t) {
            cumulative += blockTypeList[static_cast<size_t>(t)];
            // The shares are laid end to end and u picks the stretch it falls in. With shares 0.6
            // and 0.4, u = 0.7 passes the first and stops at the second, so type is 1. If no
            // stretch is hit, type stays -1 and the whole catalogue is used.
            if (u < cumulative) {
                type = t;
                break;
            }
        }
        // The random class is overridden after it is drawn, so a revival uses up the same random
        // numbers as a normal draw.
        if (isRevival) type = 0;

        const std::vector<const BlockGroupData*>* candidates = &whole;
        if (type >= 0) {
            const auto it = blockHardDic.find(HardTypeAt(type));
            // A class without shapes falls back to the whole catalogue, which keeps the draw from
            // coming up empty.
            if (it != blockHardDic.end() && !it->second.empty()) candidates = &it->second;
        }

        // b runs from 0 to 99, so fakeBlockPercentA is the chance in percent of looking for a
        // fitting shape: at 30, the values 0 to 29 pass. Otherwise a shape is taken without
        // testing it.
        if (fakeBlockPercentA > static_cast<float>(b)) {
            std::vector<const BlockGroupData*> remaining = *candidates;
            std::vector<const BlockGroupData*> shuffled;
            shuffled.reserve(remaining.size());
            while (!remaining.empty()) {
                const int at = engine::Random::Range(0, static_cast<int>(remaining.size()));
                shuffled.push_back(remaining[static_cast<size_t>(at)]);
                remaining.erase(remaining.begin() + at);
            }
            // Taking the first fit from a shuffled list gives each fitting shape the same chance
            // and stops testing as soon as one is found.
            const auto fit = std::find_if(shuffled.begin(), shuffled.end(),
                                          [&](const BlockGroupData* g) { return CheckPutBlockForFakeRandom(g); });
            if (fit != shuffled.end())
                chosen = *fit;
            else if (!chosen && !shuffled.empty())
                chosen = shuffled.front();
        } else if (!candidates->empty()) {
            chosen = (*candidates)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates->size())))];
        }

        int cells = 0;
        for (int id = 0; id < rowMax * colMax; ++id)
            if (const Square* sq = SquareAt(id); sq && sq->block) ++cells;
        const int boxes = Get3x3SquareIsBlock();
        // Either many filled cells, or fewer cells spread over enough boxes, count as crowded.
        // With limits of 40 cells, or 8 boxes and 30 cells, a board of 32 cells over 9 boxes
        // qualifies, but the same 32 over 5 boxes does not.
        if (cells >= config.blockCount || (boxes >= config.nineSquare && cells >= config.allCubeCount)) {
            const int d = engine::Random::Range(0, 100);
            if (fakeBlockPercentC > static_cast<float>(d)) {
                engine::Log::Info("触发小方块，概率点数{}", d);
                // The upper bound is excluded, so this gives ids 1 to 5. The piece is not tested
                // for fit, and it becomes the previous choice that a later draw may repeat.
                chosen = catalogue.GetGroupData(engine::Random::Range(1, 6));
            }
        }
        result.push_back(chosen);
    }

    if (std::none_of(result.begin(), result.end(),
                     [&](const BlockGroupData* g) { return CheckPutBlockForFakeRandom(g); }))
        result[2] = catalogue.GetGroupData(1);

    if (noCrushCount >= config.nForNoCrush) {
        // The counter restarts as the single block is handed out, so the next one needs a full run
        // of nForNoCrush again.
        noCrushCount = 0;
        result[static_cast<size_t>(engine::Random::Range(0, kTraySlots))] = catalogue.GetGroupData(1);
    }
    return result;
}

// Tries the shape as recorded, without turning it, at each place where it lies wholly on the
// board, and stops at the first fit.
bool GameField::CheckPutBlockForFakeRandom(const BlockGroupData* data) const {
    if (!data) return false;
    const auto isFree = [&](int id) {
        const Square* sq = SquareAt(id);
        if (!sq) return true;
        const Block* block = sq->block.Get();
        // A block a running elimination is about to destroy is as good as gone.
        return !block || block->isPreCrush;
    };
    // With 9 rows and a shape 3 rows high, i runs from 0 to 6. A shape larger than the board gets
    // no pass at all and does not fit.
    for (int i = 0; i <= rowMax - data->row; ++i) {
        for (int j = 0; j <= colMax - data->column; ++j) {
            bool fits = true;
            for (int l = 0; l < data->row && fits; ++l)
                for (int m = 0; m < data->column && fits; ++m)
                    if (data->IsBlock(l, m) && !isFree((i + l) * colMax + (j + m))) fits = false;
            if (fits) return true;
        }
    }
    return false;
}

int GameField::Get3x3SquareIsBlock() const {
    int count = 0;
    for (int box = 0; box < 9; ++box) {
        // The integer division comes before the multiplication, so it rounds down to a multiple of
        // 3: box 5 starts at row 3 and column 6. One block is enough to count a box.
        const int top = box / 3 * 3;
        const int left = box % 3 * 3;
        bool any = false;
        for (int r = top; r < top + 3 && !any; ++r)
            for (int c = left; c < left + 3 && !any; ++c)
                if (const Square* sq = SquareAt(r * colMax + c); sq && sq->block) any = true;
        if (any) ++count;
    }
    return count;
}

void GameField::SetColor(std::vector<BlockColorType> alreadyInColor, const std::vector<BlockGroup*>& tempGroup) {
    InitColor();
    // The size is checked once, before colours are removed, so the list can end up shorter than
    // three. Four colours with two on offer leave two, and the new pieces then pick at random
    // below and may match.
    if (FlushCount(GameDataManager) > 0 && !alreadyInColor.empty() && vaildColors.size() > 2) {
        for (BlockColorType c : alreadyInColor) {
            const auto it = std::find(vaildColors.begin(), vaildColors.end(), c);
            if (it != vaildColors.end()) vaildColors.erase(it);
        }
    }

    // The level start's colour stream goes on here, after the boxes' colours (see colorRng_).
    const std::vector<BlockColorType> shuffled = ShuffleColors(vaildColors, colorRng_);
    for (size_t i = 0; i < tempGroup.size(); ++i) {
        BlockColorType color = BlockColorType::blue;
        if (shuffled.size() > 2) {
            // At most three pieces are made at once, so with three colours or more each gets its own.
            color = shuffled[i % shuffled.size()];
        } else if (!shuffled.empty()) {
            // This pick uses the general random source, so colorRng_ moves on by the shuffle
            // alone.
            color = shuffled[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(shuffled.size())))];
        }
        tempGroup[i]->SetGroupColor(static_cast<int>(color));
    }

    const int level = GameManager::CurStageId();
    // These fixed colours come after the normal colouring and overwrite it. They apply just when
    // three pieces were made at once, so a partial refill keeps its drawn colours.
    if (level == 1 && tempGroup.size() >= 3) {
        for (size_t i = 0; i < 3; ++i) tempGroup[i]->SetGroupColor(static_cast<int>(BlockColorType::blue));
    } else if (level == 3 && totalStep == 0 && tempGroup.size() >= 3) {
        tempGroup[2]->SetGroupColor(static_cast<int>(BlockColorType::green));
    }
}

void GameField::OrderSpawnGroup(const std::vector<int>& groupids) {
    for (engine::Ref<BlockGroup>& g : _cubeGroups)
        if (BlockGroup* group = g.Get()) engine::DestroyImmediate(&group->gameObject());
    _cubeGroups.clear();
    // Clears what may still sit in a slot without being in the list. Immediate destruction matters
    // here and above: the child count must already be right when this loop reads it.
    for (engine::Transform* field : touchFields)
        if (field && field->gameObject().childCount() > 0)
            engine::DestroyImmediate(field->gameObject().GetChild(0));

    const BlockGroupDataService& catalogue = BlockGroupDataService::Instance();
    std::vector<BlockGroup*> made;
    for (size_t j = 0; j < groupids.size(); ++j) {
        // The position in groupids is the slot, so an unknown id leaves its slot empty and does
        // not shift the later pieces.
        const BlockGroupData* record = catalogue.GetGroupData(groupids[j]);
        if (!record) continue;
        BlockGroup* group = SpawnGroupInSlot(record, static_cast<int>(j));
        if (!group) continue;
        // Pink is kept out of the lessons' pieces.
        group->SetGroupColor(engine::Random::Range(0, 3));
        made.push_back(group);
    }

    // Index 1 means the second piece actually made, which is not slot 1 if an earlier id was
    // skipped.
    if (UserDataManager::Inventory().consumable.tutorialStep <= 1 && made.size() >= 2)
        made[1]->SetGroupColor(static_cast<int>(BlockColorType::blue));

    for (BlockGroup* group : made) group->ResetStatus();
    UpdateGroupStatus(false);
}

// All the tray's pieces made here are children of their slot's touch field, which is how
// AutoSpawnGroup tells a filled slot. Returns null after logging if the piece cannot be made, so
// callers must check.
BlockGroup* GameField::SpawnGroupInSlot(const BlockGroupData* record, int slot) {
    if (!record || !blockGroupTemplate || slot < 0 || slot >= static_cast<int>(touchFields.size()) ||
        !touchFields[static_cast<size_t>(slot)]) {
        engine::Log::Error("GameField: cannot place piece {} in tray slot {}", record ? record->id : 0, slot);
        return nullptr;
    }
    engine::Transform* field = touchFields[static_cast<size_t>(slot)];
    engine::GameObject* object = blockGroupTemplate->Instantiate(&field->gameObject());
    object->transform().SetLocalPosition(engine::Vector3{0, 0, 0});
    object->transform().SetLocalEulerAngles(engine::Vector3{0, 0, 0});
    BlockGroup* group = object->GetComponent<BlockGroup>();
    if (!group) {
        engine::Log::Error("GameField: the piece template has no BlockGroup");
        // The copy is already attached to the slot, so it has to be removed before giving up.
        engine::DestroyImmediate(object);
        return nullptr;
    }
    group->InitWithData(record);

    // The first empty entry is reused before the list grows, which keeps it at three after a
    // normal refill. After OrderSpawnGroup or a revival has cleared the list, pieces are appended
    // in the order they are made.
    const auto empty = std::find_if(_cubeGroups.begin(), _cubeGroups.end(),
                                    [](const engine::Ref<BlockGroup>& g) { return !g; });
    if (empty != _cubeGroups.end())
        *empty = engine::Ref<BlockGroup>(group);
    else
        _cubeGroups.emplace_back(group);
    return group;
}
