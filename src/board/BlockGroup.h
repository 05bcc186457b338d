#pragma once
// A piece: a rigid group of blocks offered in a tray slot and dragged onto the board. It turns the
// finger's press, moves and release into pick-up, drag and drop, and hands them to the board through
// its static events.
#include "board/BlockColorType.h"
#include "board/BlockGroupData.h"
#include "board/BoardMask.h"
#include "board/PutGroupResult.h"
#include "board/PutStatus.h"

#include "framework/JsonData.h"

#include "engine/AppStatic.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/input/PointerEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class DialogBase;
class Block;
class ChooseItem;
class Square;
namespace engine {
class HitArea2D;
class SkeletonAnimation;
class Transform;
class Tween;
} // namespace engine

class BlockGroup : public engine::Component {
public:
    // Enable: fits somewhere; Disable: fits nowhere; OnlyOne: fits in exactly one place; Bright: the
    // tutorial highlights it.
    enum class GroupStatus : int32_t {
        Enable = 0,
        Disable = 1,
        OnlyOne = 2,
        Bright = 3,
    };

    using GroupEvent = engine::Event<BlockGroup*>;
    using ExtraEvent = engine::Event<BlockGroup*, engine::Transform*, bool>;
    static GroupEvent MakeGroupEvent() {
        GroupEvent e;
        e.Add([](BlockGroup*) {});
        return e;
    }
    static ExtraEvent MakeExtraEvent() {
        ExtraEvent e;
        e.Add([](BlockGroup*, engine::Transform*, bool) {});
        return e;
    }
    inline static engine::AppStatic<GroupEvent> GroupTouchedEvent{MakeGroupEvent()};
    inline static engine::AppStatic<GroupEvent> GroupDragEvent{MakeGroupEvent()};
    inline static engine::AppStatic<GroupEvent> GroupPutEvent{MakeGroupEvent()};
    // The piece, its tray slot, and whether parking is forced.
    inline static engine::AppStatic<ExtraEvent> GroupPutExtraEvent{MakeExtraEvent()};
    // While set no piece can be picked up.
    inline static engine::AppStatic<bool> isLock{false};
    // A parked piece shows at this part of tray size, so that the longest shapes fit the storage slot.
    static constexpr float kParkedScale = 0.8f;

    std::vector<engine::Ref<Block>> cubes;
    const BlockGroupData* Data = nullptr;
    GroupStatus Status = GroupStatus::Enable;
    // One place where the piece fits, or none.
    std::optional<std::vector<engine::Ref<Square>>> TargetSquares;
    std::vector<std::vector<int>> canPutGroup;
    PutGroupResult canPutGroupResult;
    bool IsExtra = false;
    bool IsCourse = false;
    bool isDown = false;
    bool isDrag = false;
    bool isPreSetStorage = false;
    PutStatus _putStatus = PutStatus::Vaild;
    PutStatus _originPutStatus = PutStatus::Vaild;
    float upPos = 0;
    float upAddPos = 1;
    float upFactor = 0;
    float tempUpPos = 0;
    float tempUpAddPos = 0;
    float tempUpFactor = 0;

    // --- Set up by the piece template ---
    std::shared_ptr<engine::Template> blockTemplate;
    engine::HitArea2D* blockGroupBox2D = nullptr;
    engine::Ref<ChooseItem> rotateChooseItem;
    engine::Ref<engine::SkeletonAnimation> rotateSpine;
    engine::Ref<engine::SkeletonAnimation> crushHint;
    engine::Ref<engine::SkeletonAnimation> noVaildHint;

    void InitWithData(const BlockGroupData* data);
    void Smaller();
    void Larger();
    void RefreshCubeScale();
    void SetHandMode();
    void SetStatus(GroupStatus s);
    void SetStatusForAfterPut(GroupStatus s);
    void SetCubeStatus(GroupStatus s);
    void ResetStatus();
    void TriggerHint(PutStatus p);
    void CloseHint();
    void SetGroupColor(int c);
    void SetTargetColor(BlockColorType c);
    void SetEnable(bool enable);
    void SetBoxCol2D(bool enable);
    void SetCubeAlpha(engine::Color c);
    void SetCubeAlpha(float alpha);
    void SetCubeOrder(int order);
    void SetCourseBlock(bool isCourse);
    // Stores the places at `anchors` (ascending, the anchor order) in `canPutGroup`: at anchor a, the cells
    // a + offsets[i], one per block in `cubes` order.
    void CheckBlockMaxCrush(BoardMask anchors, std::span<const int> offsets);
    bool CheckCanRotate() const;
    void OnRotate(bool isShow);
    void SetRotateStatus(bool isShow);
    void CloseRotateItem();
    bool EnablePut() const;
    void DownBlock();

    // --- Touch (from the piece's hit area) ---
    void OnMouseDown(const engine::PointerEvent& e);
    void OnMouseDrag(const engine::PointerEvent& e);
    void OnMouseUp();
    // The press was lost without a release (another press took over, the window lost the focus): the
    // piece goes back as from a drop where it does not fit, never onto the board or into storage.
    void CancelDrag();

    // The colour of the first block (the piece's colour); blue for a piece without blocks.
    BlockColorType FirstColor() const;

protected:
    void Create() override;
    void Enable() override;
    void Disable() override;

private:
    void OnDialogShow(DialogBase* dialog);

    // The tutorial's endless pulse, rewound when the highlight goes.
    engine::Ref<engine::Tween> coursePulse_;
};
DATA_ENUM(BlockGroup::GroupStatus, Enable, Bright)
