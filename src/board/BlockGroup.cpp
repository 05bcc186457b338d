/*
 * Runs one puzzle piece from the building of its blocks to its drop on the board or its return to
 * the slot. InitWithData fills `cubes`, and the other methods reach the blocks through those
 * references, skipping any that are gone. A press passes from OnMouseDown to DownBlock, drags move
 * the piece and raise GroupDragEvent, and the release asks EnablePut whether the blocks'
 * ParentSquare cells accept it. `isDrag` lets the piece follow the pointer and `isDown` lets the
 * release be handled; a dialog clears just the first. Clearing ParentSquare is how a drop is
 * turned into a return.
 */
#include "board/BlockGroup.h"

#include "board/BlockGroupDataService.h"
#include "board/ExtraStorage.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/ChooseItem.h"
#include "framework/DialogBase.h"
#include "framework/DialogManager.h"
#include "framework/SoundManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GamePlayingUIManager.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/HitArea2D.h"
#include "engine/input/InputService.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <array>

namespace {

// The tray shows blocks at half the board's pitch; dragged, they nearly fill a cell.
constexpr engine::Vector3 kSmallScale{0.5f, 0.5f, 0};
constexpr engine::Vector3 kLargeScale{0.95f, 0.95f, 0};
constexpr double kReturnTime = 0.3;
constexpr engine::Color kDisabledTint{0.5f, 0.5f, 0.5f, 1};

bool IsPlaying() { return GameFieldDataManager::gameProcess.Get() == GameProcess::Gameing; }

// The lessons during which the tutorial owns the board's markers and the pieces' tint.
bool PutLessonRuns() {
    const CourseDataManager& course = CourseDataManager::Instance();
    return course.IsOnCourse(CourseType::FirstPut) || course.IsOnCourse(CourseType::FirstRotate);
}

// Can be null, so callers test the result before using it.
GameField* Board() { return GameField::inst.Get().Get(); }

void ShowHint(const engine::Ref<engine::SkeletonAnimation>& hint, bool show) {
    engine::SkeletonAnimation* h = hint.Get();
    if (!h) return;
    h->gameObject().SetActive(show);
    if (show) h->Play("animation", false);
}

} // namespace

// Blocks are appended to `cubes`, so call this on a piece that has none yet. With null data or no
// template the piece stays empty, and EnablePut then refuses it.
void BlockGroup::InitWithData(const BlockGroupData* data) {
    Data = data;
    if (!data || !blockTemplate) return;
    for (int i = 0; i < data->row; ++i) {
        for (int j = 0; j < data->column; ++j) {
            if (!data->IsBlock(i, j)) continue;
            engine::GameObject* object = blockTemplate->Instantiate(&gameObject());
            Block* block = object->GetComponent<Block>();
            if (!block) {
                // A copy without a Block could not be reached through `cubes` and would stay under
                // the piece as a stray object.
                engine::DestroyImmediate(object);
                continue;
            }
            const auto fi = static_cast<float>(i);
            const auto fj = static_cast<float>(j);
            const auto rows = static_cast<float>(data->row - 1);
            const auto cols = static_cast<float>(data->column - 1);
            block->Delta = {i, j};
            // Both layouts are centred on the piece with row 0 on top, at a pitch of 0.35 in the
            // tray and 0.7 when dragged. In a piece of 2 rows and 3 columns, cell (0, 0) lies at
            // (-0.35, 0.175) small and (-0.7, 0.35) large.
            block->SetPosition({0.35f * fj - 0.175f * cols, 0.175f * rows - 0.35f * fi, 0},
                               {0.7f * fj - 0.35f * cols, 0.35f * rows - 0.7f * fi, -0.01f});
            engine::Transform& t = object->transform();
            t.SetLocalPosition(block->SmallPos);
            t.SetLocalEulerAngles(engine::Vector3::zero());
            t.SetLocalScale(kSmallScale);
            block->SetBlockType(BlockType::Normal, true);
            cubes.emplace_back(block);
        }
    }
    RefreshCubeScale();
}

void BlockGroup::Smaller() {
    // Back to one first: RefreshCubeScale leaves the scale of short pieces alone, and the parked
    // factor below multiplies what it finds, so repeated calls would otherwise keep shrinking a
    // parked piece.
    transform().SetLocalScale(engine::Vector3::one());
    for (const auto& ref : cubes) {
        if (Block* b = ref.Get()) {
            b->transform().SetLocalScale(kSmallScale);
            b->transform().SetLocalPosition(b->SmallPos);
        }
    }
    RefreshCubeScale();
    if (IsExtra) transform().SetLocalScale(transform().localScale() * kParkedScale);
}

void BlockGroup::Larger() {
    transform().SetLocalScale(engine::Vector3::one());
    // The lift goes on the blocks, not on the piece, whose own position stays at the pointer. With
    // tempUpPos 1.6 and a factor of 0 it is 1.25; with the 0.35, 0 and 0 of a non-zero operation
    // habit it is nothing.
    const engine::Vector3 lift{0, tempUpPos + tempUpAddPos * tempUpFactor - 0.35f, 0};
    for (const auto& ref : cubes) {
        if (Block* b = ref.Get()) {
            b->transform().SetLocalScale(kLargeScale);
            b->transform().SetLocalPosition(b->LargePos + lift);
        }
    }
}

// Five is tested after four, so a 4 by 5 piece ends at 0.83. Pieces with neither length keep the
// scale they have, which is why Smaller resets it beforehand.
void BlockGroup::RefreshCubeScale() {
    if (!Data) return;
    if (Data->row == 4 || Data->column == 4) transform().SetLocalScale({0.93f, 0.93f, 0.93f});
    if (Data->row == 5 || Data->column == 5) transform().SetLocalScale({0.83f, 0.83f, 0.83f});
}

// These are starting values: DownBlock replaces tempUpPos right after calling this, and dragging
// changes the factor.
void BlockGroup::SetHandMode() {
    if (UserDataManager::operationHabit() != 0) {
        tempUpPos = 0;
        tempUpAddPos = 0;
        tempUpFactor = 0;
    } else {
        tempUpPos = upPos;
        tempUpAddPos = upAddPos;
        tempUpFactor = upFactor;
    }
}

// Also records whether the piece fits before a drag, the state TriggerHint measures changes
// against.
void BlockGroup::SetStatus(GroupStatus s) {
    Status = s;
    _originPutStatus = s == GroupStatus::Disable ? PutStatus::NoVaild : PutStatus::Vaild;
    SetCubeStatus(s);
}

// Leaves _originPutStatus as it was, so hints are still compared with the earlier fit.
void BlockGroup::SetStatusForAfterPut(GroupStatus s) {
    Status = s;
    SetCubeStatus(s);
}

void BlockGroup::SetCubeStatus(GroupStatus s) {
    for (const auto& ref : cubes)
        if (Block* b = ref.Get()) b->SetStatus(s);
}

void BlockGroup::ResetStatus() { _putStatus = TargetSquares ? PutStatus::Vaild : PutStatus::NoVaild; }

// Repeats of the current state return at once, so a hint is started on a change and not on every
// call. From an origin of Vaild, a change to NoVaild shows noVaildHint, and the change back only
// closes it.
void BlockGroup::TriggerHint(PutStatus p) {
    if (p == _putStatus) return;
    CloseHint();
    _putStatus = p;
    // Only a change against the fit before the drag is worth a flash.
    if (p == _originPutStatus) return;
    ShowHint(p == PutStatus::NoVaild ? noVaildHint : crushHint, true);
}

void BlockGroup::CloseHint() {
    ShowHint(crushHint, false);
    ShowHint(noVaildHint, false);
}

void BlockGroup::SetGroupColor(int c) { SetTargetColor(static_cast<BlockColorType>(c)); }

void BlockGroup::SetTargetColor(BlockColorType c) {
    for (const auto& ref : cubes)
        if (Block* b = ref.Get()) b->SetCubeColor(c);
}

void BlockGroup::SetEnable(bool enable) {
    SetBoxCol2D(enable);
    SetCubeAlpha(enable ? engine::Color::white() : kDisabledTint);
}

void BlockGroup::SetBoxCol2D(bool enable) {
    if (blockGroupBox2D) blockGroupBox2D->SetEnabled(enable);
}

void BlockGroup::SetCubeAlpha(engine::Color c) {
    for (const auto& ref : cubes)
        if (Block* b = ref.Get()) b->SetColor(c);
}

void BlockGroup::SetCubeAlpha(float alpha) { SetCubeAlpha(engine::Color{1, 1, 1, alpha}); }

void BlockGroup::SetCubeOrder(int order) {
    for (const auto& ref : cubes)
        if (Block* b = ref.Get()) b->SetOrder(order);
}

void BlockGroup::SetCourseBlock(bool isCourse) {
    if (engine::Tween* pulse = coursePulse_.Get()) {
        // Rewound before it is killed, since a pulse stopped halfway would leave the piece
        // slightly enlarged. Clearing the old one first also keeps a second call with true from
        // stacking two pulses.
        pulse->Rewind();
        pulse->Kill();
    }
    coursePulse_ = nullptr;
    if (isCourse) {
        coursePulse_ = engine::Tweens::Scale(transform(), 1.05f, 0.5).SetLoops(-1, engine::LoopType::Yoyo);
        // Changes the look of the blocks only; the piece's own Status keeps its value.
        SetCubeStatus(GroupStatus::Bright);
    } else {
        SetCubeStatus(GroupStatus::Enable);
    }
}

// Lists, for each anchor cell, the cells the piece would cover there. Anchors 0 and 9 with offsets
// 0 and 1 give {0, 1} and {9, 10}. The sums are not checked against the board, so the anchors must
// already be ones where the piece fits.
void BlockGroup::CheckBlockMaxCrush(BoardMask anchors, std::span<const int> offsets) {
    // The fit test runs on every touch and on every frame of a hint search: the kept lists are refilled in
    // place rather than made anew.
    canPutGroup.resize(static_cast<size_t>(anchors.Count()));
    for (auto& ids : canPutGroup) {
        // There are as many lists as set anchors, so one is left to take on each round. The mask
        // is a copy, and clearing it does not reach the caller.
        const int a = anchors.First();
        anchors.Set(a, false);
        ids.resize(offsets.size());
        for (size_t i = 0; i < offsets.size(); ++i) ids[i] = a + offsets[i];
    }
}

// A piece that is the only shape of its type has nothing to turn into. The id is compared as well,
// so a single member that is another shape still counts.
bool BlockGroup::CheckCanRotate() const {
    if (!Data) return false;
    const auto family = BlockGroupDataService::Instance().GetGroupsByType(Data->type);
    return !(family.size() == 1 && family.front()->id == Data->id);
}

void BlockGroup::OnRotate(bool isShow) {
    if (ChooseItem* chooser = rotateChooseItem.Get()) {
        chooser->gameObject().SetActive(isShow);
        if (isShow) chooser->Init(this);
    }
    SetRotateStatus(isShow);
    // While the chooser is up the taps belong to its shape buttons.
    SetBoxCol2D(!isShow);
}

// Shows or hides the marker and keeps its pulse in step with that.
void BlockGroup::SetRotateStatus(bool isShow) {
    engine::SkeletonAnimation* marker = rotateSpine.Get();
    if (!marker) return;
    const bool wasShown = marker->gameObject().activeSelf();
    marker->gameObject().SetActive(isShow);
    // Asked for the state it already has, a running pulse goes on instead of jumping back to its
    // start.
    if (isShow == wasShown) return;
    // The marker breathes while the piece waits to be turned.
    engine::Transform& t = marker->transform();
    // The old pulse may have stopped at any size, so the scale is restored before a new one takes
    // it as its base.
    engine::Tweens::Kill(t);
    t.SetLocalScale(engine::Vector3::one());
    if (isShow) engine::Tweens::Scale(t, 1.15f, 0.6).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

// Goes further than OnRotate(false), which only hides the chooser: its contents are cleared and
// closed too. The hit area comes back on so the piece can be picked up again.
void BlockGroup::CloseRotateItem() {
    if (ChooseItem* chooser = rotateChooseItem.Get()) {
        chooser->gameObject().SetActive(false);
        chooser->ClearChooseItem();
        chooser->CloseChooseItem();
    }
    SetRotateStatus(false);
    SetBoxCol2D(true);
}

// One block without a free cell refuses the whole piece. The empty case needs its own test,
// because the loop would find nothing to object to and allow the put.
bool BlockGroup::EnablePut() const {
    if (cubes.empty()) return false;
    for (const auto& ref : cubes) {
        const Block* b = ref.Get();
        if (!b) return false;
        const Square* sq = b->ParentSquare.Get();
        if (!sq || !sq->isCanPut) return false;
    }
    return true;
}

void BlockGroup::DownBlock() {
    GameField* field = Board();
    // One piece is held at a time. The one held before is let go first, as a lost release: put where
    // it last hovered it would make this press put two pieces, and its drop would wipe the markers this
    // pick-up is about to show.
    if (field)
        for (BlockGroup* other : field->OfferedGroups())
            if (other != this) other->CancelDrag();

    SoundManager::Instance()->PlaySound(SoundType::game_puzzlesCatch);
    SetHandMode();
    const auto rows = static_cast<float>(Data ? Data->row : 1);
    // Must follow SetHandMode, which would overwrite it. Taller pieces rise further: three rows
    // give 0.3 * 3 + 1 = 1.9.
    tempUpPos = UserDataManager::operationHabit() != 0 ? 0.35f : 0.3f * rows + 1;
    GroupTouchedEvent->Invoke(this);
    isDrag = true;
    isDown = true;

    if (field) {
        field->UpdateGroupStatus(false);
        field->ResetHintTime();
    }
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->ResetHintTime();

    if (PutLessonRuns()) CourseDataManager::Instance().CloseCourse();
    if (IsCourse) SetCourseBlock(false);
}

void BlockGroup::OnMouseDown(const engine::PointerEvent& e) {
    if (engine::Application::Exists()) {
        auto* input = engine::Application::Current().FindService<engine::InputService>();
        // A control lying over the piece takes the press, so the piece is not picked up through
        // it.
        if (input && input->IsPointerOverControl(e.screenPosition)) return;
    }
    if (!IsPlaying() || isLock.Get()) return;
    // Rewound rather than killed: a return to the slot starts over from where it began, and the lesson
    // pulse can still be rewound to full size when the highlight goes.
    engine::Tweens::Rewind(transform());
    DownBlock();
}

void BlockGroup::OnMouseDrag(const engine::PointerEvent& e) {
    // Once a dialog has sent the piece home `isDrag` is false, and the rest of the same gesture no
    // longer moves it.
    if (DialogManager::IsShowing() || !IsPlaying() || !isDrag) return;
    const engine::Vector2 p = e.worldPosition;

    GameField* field = Board();
    ExtraStorage* storage = field ? field->storageItem.Get() : nullptr;
    // Over the unlocked storage slot the blocks give up their cells, so a release there fails
    // EnablePut and goes out through GroupPutExtraEvent rather than as a put on the board.
    if (storage && storage->ContainPos(p.x, p.y) && UserDataManager::Inventory().consumable.isUnlockStorage) {
        isPreSetStorage = true;
        for (const auto& ref : cubes) {
            Block* b = ref.Get();
            if (!b) continue;
            if (Square* sq = b->ParentSquare.Get()) sq->ShowShadow(false);
            b->ParentSquare = nullptr;
        }
        storage->ShowPreBlock(this);
        return;
    }

    Larger();
    if (storage) storage->SetOriginalPos();
    isPreSetStorage = false;
    SetCubeAlpha(engine::Color::white());

    if (UserDataManager::operationHabit() != 0) {
        tempUpFactor = 0;
        tempUpPos = 0.35f;
        tempUpAddPos = 0;
    } else {
        // The piece rises further above the finger as it leaves the tray.
        const float localY = transform().localPosition().y;
        // At a local height of 1.75 the factor is 0.5. Outside 0 to 5 the last factor is kept.
        if (localY > 0 && localY < 5) tempUpFactor = localY / 3.5f;
    }

    const auto rows = static_cast<float>(Data ? Data->row : 1);
    const auto cols = static_cast<float>(Data ? Data->column : 1);
    // Half the piece's width is kept inside 3.2 on either side: three columns may move between
    // -2.15 and 2.15.
    const float minX = 0.35f * cols - 3.2f;
    const float maxX = 3.2f - 0.35f * cols;
    // Counts the lift as well as half the height, so the raised blocks stop with their top edge at
    // 3.85. Two rows with tempUpPos 1.6 and a factor of 0 give a limit of 1.9 for the piece
    // itself.
    const float maxY = 3.85f - (tempUpPos + 0.35f * rows + tempUpAddPos * tempUpFactor - 0.35f);
    const float x = std::min(std::max(p.x, minX), maxX);
    const float y = std::min(std::max(p.y, -10.0f), maxY);
    transform().SetPosition({x, y, 0});

    // Raised after the move, so listeners find the piece at its new place.
    GroupDragEvent->Invoke(this);
}

void BlockGroup::OnMouseUp() {
    if (DialogManager::IsShowing() || !IsPlaying() || !isDown) return;
    GameField* field = Board();
    const bool lesson = PutLessonRuns();

    if (!lesson && field)
        for (const auto& sq : field->GetSquares())
            if (sq) sq->ShowSelected(false);
    SetCubeAlpha(engine::Color::white());
    SetCubeOrder(0);

    // The put consumes this piece; what follows must not reach it once it is gone.
    const engine::Ref<BlockGroup> self(this);
    // The return to the slot. GroupPutExtraEvent is raised for each refused drop, whether or not
    // the piece was over the storage.
    if (!EnablePut()) {
        engine::Tweens::LocalMove(transform(), engine::Vector3::zero(), kReturnTime);
        Smaller();
        GroupPutExtraEvent->Invoke(this, transform().parent(), false);
        if (lesson) CourseDataManager::Instance().CheckCourseUI();
        if (IsCourse && field && !field->CheckNoCourseSquare()) SetCourseBlock(true);
    } else {
        // Copied before GroupPutEvent, which may remove this piece; from there to the end its
        // members are reached only through `self`.
        const bool wasCourse = IsCourse;
        SoundManager::Instance()->PlaySound(SoundType::game_puzzlesPut);
        GroupPutEvent->Invoke(this);
        GameFieldDataManager::isBegin = true;
        CourseDataManager& course = CourseDataManager::Instance();
        if (course.IsOnCourse(CourseType::FirstRotate)) course.CloseCourse();
        // Once the first put lesson is passed, its marked cells and highlighted pieces go back to
        // normal, including the offered pieces that were not the one put.
        if (field && (wasCourse || field->CheckIsCourseSquare()) && course.IsCoursePass(CourseType::FirstPut)) {
            for (const auto& sq : field->GetSquares())
                if (sq) sq->SetSquareStatus(Square::SquareStatus::Normal);
            for (BlockGroup* g : field->OfferedGroups()) {
                g->SetCourseBlock(false);
                g->IsCourse = false;
            }
        }
    }

    if (BlockGroup* me = self.Get()) {
        me->isDrag = false;
        me->isDown = false;
    }
    // Runs after a put and after a return alike, so no hint or preview count from this drag is
    // left for the next.
    if (field) {
        field->UpdateGroupStatus(false);
        // Asked again: the put may have ended the lesson or started one.
        const bool lessonNow = PutLessonRuns();
        for (BlockGroup* g : field->OfferedGroups()) {
            g->CloseHint();
            g->ResetStatus();
            if (!lessonNow) g->SetCubeAlpha(engine::Color::white());
        }
        // The stored piece is asked for separately, and only its hint is closed: its tint and fit
        // state stay as they are.
        if (BlockGroup* stored = field->StoredGroup()) stored->CloseHint();
        field->ResetBoardBlockStatus();
        for (const auto& sq : field->GetSquares())
            if (sq) sq->preCrushCountForAfterPut = 0;
    }
    if (BlockGroup* me = self.Get()) me->tempUpFactor = 0;
}

void BlockGroup::CancelDrag() {
    // Idle pieces leave here, so DownBlock can call this on the other offered pieces without
    // knowing which one is held.
    if (!isDown) return;
    // Over no cell and no storage slot, whatever the drop's checks then find is a return to the slot; a
    // drop that cannot run now (a dialog is up) returns it too when the finger lifts at last.
    for (const auto& ref : cubes) {
        Block* b = ref.Get();
        if (!b) continue;
        if (Square* sq = b->ParentSquare.Get()) sq->ShowShadow(false);
        b->ParentSquare = nullptr;
    }
    isPreSetStorage = false;
    OnMouseUp();
}

// Blue stands in when there are no blocks or the first one is gone.
BlockColorType BlockGroup::FirstColor() const {
    if (cubes.empty() || !cubes.front()) return BlockColorType::blue;
    return cubes.front()->blockColorType;
}

// Connects the hit area to the drag methods. A cancelled pointer goes to CancelDrag and not to
// OnMouseUp, so a lost press returns the piece instead of putting it where it last hovered.
void BlockGroup::Create() {
    if (ChooseItem* chooser = rotateChooseItem.Get()) chooser->gameObject().SetActive(false);
    SetHandMode();
    if (blockGroupBox2D) {
        blockGroupBox2D->onPointerDown.Add([this](const engine::PointerEvent& e) { OnMouseDown(e); });
        blockGroupBox2D->onPointerDrag.Add([this](const engine::PointerEvent& e) { OnMouseDrag(e); });
        blockGroupBox2D->onPointerUp.Add([this](const engine::PointerEvent&) { OnMouseUp(); });
        blockGroupBox2D->onPointerCancel.Add([this] { CancelDrag(); });
    }
}

// Listens only while enabled; Disable must name the same object and method for the removal to
// match.
void BlockGroup::Enable() { DialogBase::onDialogShow->Add({this, &BlockGroup::OnDialogShow}); }

void BlockGroup::Disable() { DialogBase::onDialogShow->Remove({this, &BlockGroup::OnDialogShow}); }

void BlockGroup::OnDialogShow(DialogBase*) {
    // `isDown` stays set on purpose of the later release: OnMouseUp needs it to run its cleanup
    // once the dialog has gone.
    if (isDrag) {
        // Two moves on one transform would pull against each other, so any running tween ends
        // before the return starts.
        engine::Tweens::Kill(transform());
        engine::Tweens::LocalMove(transform(), engine::Vector3::zero(), kReturnTime);
        Smaller();
        isDrag = false;
        // Back in the tray, the piece must not land where it was last previewed when the finger lifts.
        for (const auto& ref : cubes) {
            Block* b = ref.Get();
            if (!b) continue;
            if (Square* sq = b->ParentSquare.Get()) sq->ShowShadow(false);
            b->ParentSquare = nullptr;
        }
    } else if (IsExtra) {
        // A parked piece that is not being dragged is only moved home; its size and cells need no
        // change.
        engine::Tweens::Kill(transform());
        engine::Tweens::LocalMove(transform(), engine::Vector3::zero(), kReturnTime);
    }
}
