#pragma once
// The board controller: the 9x9 squares and the tray, the level start, placement with its preview, the
// elimination of full lines with its timed destruction, and the refill of the tray. One per playing
// scene, published in `inst`.
#include "board/BlockColorType.h"
#include "board/BlockCrush.h"
#include "board/BlockGroup.h"
#include "board/BlockGroupData.h"
#include "board/BlockGroupHardType.h"
#include "board/BlockGroupTrack.h"
#include "board/BlockType.h"
#include "board/BoardMask.h"
#include "board/StageData.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

class CrushPlan;
class ExtraStorage;
class GameFieldDataManager;
class ICrush;
class Block;
class RotateItem;
class Square;
class WaterWave;
namespace engine {
class GameObject;
class Transform;
class Tween;
} // namespace engine

class GameField : public engine::Component {
public:
    using CrushList = std::vector<std::vector<engine::Ref<ICrush>>>;

    inline static engine::AppStatic<engine::Ref<GameField>> inst;
    static constexpr int rowMax = 9;
    static constexpr int colMax = 9;

    std::vector<engine::Ref<Square>> _squares;
    std::vector<engine::Ref<BlockGroup>> _cubeGroups;
    std::vector<engine::Transform*> touchFields;
    engine::Transform* boardField = nullptr;
    engine::Ref<ExtraStorage> storageItem;
    engine::Ref<RotateItem> rotateItem;
    engine::Ref<GameFieldDataManager> GameDataManager;
    std::shared_ptr<engine::Template> squareTemplate;
    std::shared_ptr<engine::Template> blockGroupTemplate;
    std::vector<BlockColorType> vaildColors;
    int totalStep = 0;
    const StageData* _stageData = nullptr;

    // --- Piece generation ---
    int _presetGroup = 0;
    std::map<BlockGroupHardType, std::vector<const BlockGroupData*>> blockHardDic;
    std::vector<float> blockTypeList = std::vector<float>(6, 0.0f);
    float fakeBlockPercentA = 0;
    float fakeBlockPercentB = 0;
    float fakeBlockPercentC = 0;
    int noCrushCount = 0;
    bool isRevival = false;

    // --- Placement preview and elimination ---
    std::vector<int> checkPutList;
    CrushList _crushList;
    std::vector<std::vector<engine::Ref<Block>>> _recursionList;
    std::vector<engine::Ref<ICrush>> _collectionList;
    BlockCrush _blockCrushes;

    // --- Hints ---
    float hintTime = 0;
    float hintTimeDuration = 5;
    float _hintCrushTime = 0;
    float hintCrushTimeDuration = 8;
    int _noCrushCountForHint = 0;
    int _noCrushCountForHintCount = 2;
    int _hintCrushCount = 0;

    bool isCurInfinityRotate = false;
    bool isCurInfinityKey = false;
    bool isCurInfinityHammer = false;

    // --- Hammer ---
    int hammerCalcCount = 0;
    int hammerCount = 0;
    int hammerCalcAdd = 0;
    // The demonstration shown while the hammer is armed: a small board, its pointer and strike.
    engine::GameObject* hammerBoardField = nullptr;
    engine::GameObject* fingerForHammer = nullptr;
    std::shared_ptr<engine::Template> hammerTemplate;
    engine::Ref<engine::GameObject> hammerSAForCourse;
    std::vector<engine::Ref<Square>> _squaresForHammer;
    engine::RoutineHandle _hammerCourse;
    // Seconds from the tap to the hits of a smash.
    static constexpr double kHammerHitDelay = 1.0;
    // Hits a smash gives its square: past any ice and every layer of a board.
    static constexpr int kHammerHits = 10;

    int touchCount = 0;
    inline static engine::AppStatic<int> touchCounts;

    // --- Presentation ---
    engine::GameObject* quickFlushEffect = nullptr;
    std::shared_ptr<engine::Template> crush3x3EffectTemplate;
    std::shared_ptr<engine::Template> crushRowEffectTemplate;
    std::shared_ptr<engine::Template> crushColEffectTemplate;
    std::shared_ptr<engine::Template> crushLightEffectTemplate;
    std::shared_ptr<engine::Template> bombTemplate;
    std::shared_ptr<engine::Template> particleFullFireClear1Template;
    std::shared_ptr<engine::Template> particleFullFireClear2Template;
    engine::Ref<WaterWave> waterWaveShader;
    engine::Vector3 waterWaveStartPos;

    // --- Level start and life cycle ---
    void Init(const StageData* data);
    void InitForCourse(const StageData* data, const std::vector<int>& groupids, bool isOpenUI);
    void ResetField();
    void InitBoard();
    void InitColor();
    void ExtraInit();
    const std::vector<engine::Ref<Square>>& GetSquares() const { return _squares; }
    std::vector<engine::Ref<BlockGroup>>& GetCubeGroup() { return _cubeGroups; }
    std::vector<engine::Ref<BlockGroup>>& GetBlockGroup() { return _cubeGroups; }
    const std::vector<engine::Transform*>& GetTouchField() const { return touchFields; }
    BlockCrush& GetBlockCrush() { return _blockCrushes; }
    // The square `id`, or null outside 0..80 or before the board is built.
    Square* SquareAt(int id) const;
    // The pieces on offer that exist, in tray-list order.
    std::vector<BlockGroup*> OfferedGroups() const;
    // The parked piece, or null.
    BlockGroup* StoredGroup() const;

    // --- Cell masks: kept in step with every change of a square's block or ice ---
    // Reads square `id` again into the masks; the squares call it when a layer comes, goes or changes.
    void RefreshCellMasks(int id);
    // True when the kept masks say what the squares hold (a check for tests and tools; changes nothing).
    bool CellMasksMatchSquares();
    // Cells holding a block of any kind.
    BoardMask BlockCells();
    // The blocks of a piece as cell offsets from its anchor, in `cubes` order.
    struct ShapeOffsets {
        std::array<int, BoardMask::kCells> offset{};
        size_t count = 0;
        std::span<const int> Cells() const { return {offset.data(), count}; }
    };
    // The anchors (cell id of the top-left corner of the piece's box; ascending ids are the anchor order)
    // at which `group` covers no cell of `blocked`; `shape` gets the piece's offsets (none when it fits
    // nowhere for want of a block).
    BoardMask FitAnchors(const BlockGroup& group, const BoardMask& blocked, ShapeOffsets& shape);
    BoardMask FitAnchors(const BlockGroup& group, const BoardMask& blocked);
    // The cells a piece cannot take after the previewed move (the dragged piece's cells that no previewed
    // line clears, and blocks the previewed lines leave).
    BoardMask AfterPutBlockedCells();
    // The cells of row, column or box `k` (0..8) as a mask; `kind` 0 rows, 1 columns, 2 boxes.
    static BoardMask LineMask(int kind, int k);

    // --- Tutorial hooks ---
    void CloseAllSquare();
    void OpenOneSquareForCourse(int id);
    bool CheckNoCourseSquare() const;
    bool CheckIsCourseSquare() const;

    // --- Placement ---
    virtual void CheckPutBlock(BlockGroup* group);
    virtual void UpdateGroupStatus(bool isCheckData);
    void OnGroupTouched(BlockGroup* group);
    void OnGroupDrag(BlockGroup* group);
    void OnCheckShowBlockCrush(BlockGroup* group);
    void CheckEffectBlock(const CrushList& _crushList, std::vector<engine::Ref<Block>>& tempEffectListList,
                          CrushList& crushList, std::vector<int>& crushSquare);
    void UpdateGroupStatusAfterPut(bool flag);
    void CheckPutBlockAfterPut(BlockGroup* group);
    void ClearShadow();
    void OnGroupPut(BlockGroup* group);
    std::vector<BlockGroupTrack> TrackHelperForPut(int block_index, bool is_eliminate, BlockGroup* block);
    // Every block on the board returns to its normal look.
    void ResetBoardBlockStatus();

    // --- Elimination ---
    virtual void GoCrush(BlockGroup* curPutBlock);
    void RowCrush();
    void ColCrush();
    void QuadCrush();
    void CheckEffectBlock(CrushList& crushList);
    void AfterCrush(CrushList& crushList);
    void StatisScore();
    std::vector<engine::Ref<ICrush>>& CheckSquareBlock(ICrush*& temp, int idx, std::vector<engine::Ref<ICrush>>& list,
                                                       bool isForceCrush);
    std::vector<engine::Ref<ICrush>>& CheckSquareCollection(ICrush* temp, int idx,
                                                            std::vector<engine::Ref<ICrush>>& list);
    void CheckCrush();
    engine::Routine CheckCrushRoutine();
    // One line sweep over `cells`, delivering what `plan`, its put's elimination, decided for them.
    engine::Routine CrushSquareCoroutine(std::vector<engine::Ref<Square>> cells, std::shared_ptr<CrushPlan> plan);
    engine::Routine CheckSingleEffectCrush(int id, BlockType blockType, std::shared_ptr<std::vector<int>> tempEffectId);
    engine::Routine DelayUIChange(float duration);
    // True when some block on the board is flagged to be destroyed by a running elimination.
    bool HasPreCrushBlock() const;
    // The cells a special block at `id` reaches (its own cell included), in sweep-independent order.
    static std::vector<int> EffectArea(int id, BlockType blockType);
    // The cells of row, column or box `k` (0..8); `kind` 0 rows, 1 columns, 2 boxes.
    static std::array<int, 9> LineCells(int kind, int k);

    // --- Piece generation ---
    void InitConfig();
    void SpawnGroups();
    void AutoSpawnGroup();
    std::vector<int> GetPresetBlocks() const;
    std::vector<const BlockGroupData*> GetFakeRandomVaildBlocks();
    bool CheckPutBlockForFakeRandom(const BlockGroupData* data) const;
    int Get3x3SquareIsBlock() const;
    void SetColor(std::vector<BlockColorType> alreadyInColor, const std::vector<BlockGroup*>& tempGroup);
    void OrderSpawnGroup(const std::vector<int>& groupids);
    // A new piece of `record` in tray slot `slot`, stored in the first empty tray entry.
    BlockGroup* SpawnGroupInSlot(const BlockGroupData* record, int slot);

    // --- Hints ---
    void ResetHintTime() { hintTime = 0; }
    void HintTarget();
    void OnCheckBlockCrushHintMax();
    void OnCheckBlockCrushHint(BlockGroup* group);
    void OnCheckBlockCrushHintHelper(const std::vector<int>& group, CrushList& tempCheckShowCrush,
                                     std::vector<int>& crushSquares);

    // --- Revival, reset and the win clear ---
    void ResetForNovaildGroupRevival();
    void ResetForNoStep();
    void ResetForNoTimeRevival();
    void RevivalGameField();
    void ResetGameField();
    void ClearAllForSuccess(float& waitTime);
    engine::Routine ClearAll();

    // --- Elimination bonuses ---
    engine::Routine DelayFullFireMask();
    engine::Routine DelayFullFire();
    void CheckSingleEffectCrush(Block* block, CrushList* crushes);
    void CrushEffect();
    std::vector<Block*> GetAllBlockExceptCollection() const;

    // --- The storage slot ---
    // Parks `group` (a piece on offer) in the storage slot, swapping it with the piece parked there, when
    // the pointer is over the slot or `isForce`; a swapped piece goes to `parent` (the group's own tray
    // slot when null). Without a key the item dialog opens instead.
    void SetExtraStorage(BlockGroup* group, engine::Transform* parent, bool isForce);

    // --- Later parts: the rotate item, hammer, presentation and bonuses ---
    void RotateBegin(bool flag);
    virtual void CloseRotateItem();
    void OnUseRotation();
    // The fit test with the no-fit report, a frame after rotate mode closed.
    engine::Routine CheckAfterRotateClosed();
    virtual void ChangeHammerCount(int lines);
    virtual void CloseCourseHammer();
    virtual void CrushBonus();
    void CrushBonusAfterSpawn(engine::Vector3 putPos);
    virtual void TouchToCrushForSingleEffect(int id);
    void InitForHammerCourse();
    // Hides the demonstration and stops its loop.
    void HideHammerDemonstration();
    // The hammer's strike at square `id`'s place under `parent`, drawn from `sortingOrder` on.
    engine::GameObject* PlayHammerStrike(engine::Transform& parent, engine::Vector3 localPos, int sortingOrder);
    virtual void ShakeBorad();
    void CrushEffectForDelay(int id, BlockType blockType);
    void SetFlushEffect(int value);
    void CheckTransition();

protected:
    void Create() override;
    void Enable() override;
    void Disable() override;
    void Tick() override;
    void Pause(bool paused) override;

private:
    // The rows, columns and boxes that blocks on the empty cells `covered` would complete: each one's top
    // units go to `lines` as one entry, its cells to `cells`, and each of its cells counts one more
    // previewed line. Gives how many lines were found.
    int CollectLinesCompletedBy(const std::vector<int>& covered, CrushList& lines, std::vector<int>& cells);

    // Places a copy of `effect` on the board at `localPos`, plays it and lets it go after 2 s.
    void OnPlayEffect(const std::shared_ptr<engine::Template>& effect, engine::Vector3 localPos);
    engine::Routine BombBlast(engine::Vector3 localPos);
    engine::Routine HammerSmash(int id);
    engine::Routine HammerCourseLoop();
    void BuildHammerCourseBoard();

    // Where boardField rests; the shake always returns it here.
    engine::Vector3 boardRestPos_;
    // The full-board clear holds the shared pick-up lock; a board that goes away mid-clear gives it back.
    bool fullFireLock_ = false;
    // The colours of a level start and of its trays: one stream, seeded from the clock when the board is
    // built, so that the box colours and the first tray's colours are independent draws (two generators
    // seeded in the same frame would repeat each other) and a start at a given moment always looks the same.
    // Apart from the shared generator, so that colouring does not move the pieces' draws.
    engine::Rng colorRng_;
    void ReleaseClearLock();
    // From 0.4 s the clear draws the board over the HUD, from 1.6 s it shakes it off its rest; a restart
    // before it ends puts both back, with the lock.
    bool fullFireOnUI_ = false;
    bool fullFireMoved_ = false;
    void ReleaseClearState();

    // The eliminations whose sweeps still run, and, while a put plans its own, the cells whose blocks
    // they have counted: those are theirs to destroy.
    std::vector<std::weak_ptr<CrushPlan>> runningPlans_;
    BoardMask pendingCells_;
    BoardMask CellsDoomedByRunningPlans();
    // Plans the full rows (`kind` 0), columns (1) or boxes (2); gives how many.
    int PlanFullLines(int kind);

    // What lies on each cell, bit by bit: blocks, which of them are wooden boards, the three kinds of
    // special block, and the ice by strength (at least 1, 2, 3).
    struct CellMasks {
        BoardMask blocks, wooden, breakable, rowBlaster, colBlaster, boxBlaster, iced;
        std::array<BoardMask, 3> iceAtLeast;
        bool operator==(const CellMasks&) const = default;
    };
    CellMasks masks_;
    // The squares the masks were read from; a board built anew is read again as a whole.
    engine::Ref<Square> maskedFirstSquare_;
    const CellMasks& Masks();
    void RebuildCellMasks();
    // What the squares hold now, read cell by cell.
    CellMasks ReadCellMasks() const;
    void ReadCellInto(int id, CellMasks& m) const;
    // Bumped whenever the masks change, so that what is derived from them knows when to derive again.
    std::uint64_t masksVersion_ = 0;
    // What the crush hint needs of the board whatever the place: the cells each line still lacks, the lines
    // full already, the special blocks that blast (not under ice), those whose area reaches a block other
    // than a wooden board, and the count of a place that completes nothing.
    struct HintBoard {
        std::uint64_t version = ~std::uint64_t{0};
        BoardMask blocks, rowBlasters, colBlasters, boxBlasters, blasters, productive, baseFull;
        std::array<BoardMask, 27> missing{};
        std::uint32_t open = 0;
        int baseLines = 0;
        int baseCount = 0;
    };
    HintBoard hintBoard_;
    const HintBoard& HintBoardNow();
    // The cells the special blocks among `from` blast.
    BoardMask BlastedBy(const BoardMask& from) const;
    // The areas set off by the full lines `full` and the chains they start, as the crush hint counts them.
    int ChainCount(const BoardMask& full) const;
    // How many lines and special areas blocks on the empty cells `place` would complete, as the crush hint
    // counts them.
    int HintCount(const HintBoard& h, const BoardMask& place) const;
};
