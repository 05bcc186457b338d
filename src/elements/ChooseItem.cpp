#include "elements/ChooseItem.h"

#include "board/BlockGroup.h"
#include "board/BlockGroupDataService.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/RotateItem.h"
#include "framework/DialogManager.h"
#include "framework/SoundManager.h"
#include "platform/TrackHelper.h"
#include "play/GameFieldDataManager.h"
#include "play/GameUIManager.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/HitArea2D.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A press that wanders this far from the point under the chooser is a drag at once, held or not.
constexpr float kDragDistance = 2.5f;
// The turn into the new shape, and the badge's pop.
constexpr double kTurnSeconds = 0.15;
constexpr double kArrowPopSeconds = 0.2;
// The rotate marker sits on the frame's top right corner.
constexpr float kMarkerCorner = 0.9f;

bool IsPlaying() { return GameFieldDataManager::gameProcess.Get() == GameProcess::Gameing; }

bool RotateLessonRuns() { return CourseDataManager::Instance().IsOnCourse(CourseType::FirstRotate); }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

} // namespace

void ChooseItem::Create() {
    if (chooseBox2D) {
        chooseBox2D->onPointerDown.Add([this](const engine::PointerEvent& e) { OnMouseDown(e); });
        chooseBox2D->onPointerDrag.Add([this](const engine::PointerEvent& e) { OnMouseDrag(e); });
        chooseBox2D->onPointerUp.Add([this](const engine::PointerEvent&) { OnMouseUp(); });
        chooseBox2D->onPointerCancel.Add([this] { OnMouseCancel(); });
    }
}

int ChooseItem::IndexOf(int id) const {
    for (size_t i = 0; i < TypeOfGroups.size(); ++i)
        if (TypeOfGroups[i] && TypeOfGroups[i]->id == id) return static_cast<int>(i);
    return 0;
}

void ChooseItem::Init(BlockGroup* group) {
    blockGroup = group;
    BlockGroup* piece = blockGroup.Get();
    if (!piece || !piece->Data) return;
    originId = piece->Data->id;
    originData = piece->Data;
    originEffectBlockType = BlockType::Normal;
    originEffectRow = 0;
    originEffectCol = 0;
    for (const auto& ref : piece->cubes) {
        const Block* b = ref.Get();
        if (!b || b->blockType == BlockType::Normal) continue;
        originEffectRow = b->Delta.row;
        originEffectCol = b->Delta.col;
        originEffectBlockType = b->blockType;
        break;
    }
    TypeOfGroups = BlockGroupDataService::Instance().GetGroupsByType(piece->Data->type);
    if (chooseBox2D) chooseBox2D->SetEnabled(true);
    if (TypeOfGroups.size() >= 2) curId = nextId = IndexOf(originId);
    isRotate = false;
    SetArrow(false);
    Show(ChooseBox, true);
    FitToSlot();
    pressed_ = false;
    _beginDrag = false;
    _curDragTime = 0;
}

void ChooseItem::Rebuild(const BlockGroupData* shape, BlockType special, int row, int col) {
    BlockGroup* piece = blockGroup.Get();
    if (!piece || !shape) return;
    const BlockColorType kept = piece->FirstColor();
    for (const auto& ref : piece->cubes)
        if (Block* b = ref.Get()) engine::DestroyImmediate(&b->gameObject());
    piece->cubes.clear();
    // The shapes of a family share their size class, so the piece keeps its scale (a parked piece's too).
    const engine::Vector3 scale = piece->transform().localScale();
    piece->InitWithData(shape);
    piece->transform().SetLocalScale(scale);
    piece->SetTargetColor(kept);
    if (special == BlockType::Normal) return;
    for (const auto& ref : piece->cubes) {
        Block* b = ref.Get();
        if (!b || b->Delta.row != row || b->Delta.col != col) continue;
        b->SetBlockType(special, true);
        // Set again so that the special look is drawn, in the piece's colour.
        b->SetCubeColor(kept);
        break;
    }
}

void ChooseItem::ChangeBlock() {
    BlockGroup* piece = blockGroup.Get();
    if (!piece || !piece->Data || TypeOfGroups.size() < 2) return;
    const int next = (curId + 1) % static_cast<int>(TypeOfGroups.size());
    curId = nextId = next;
    RotateItem::RotateCallBack(piece);

    BlockType special = BlockType::Normal;
    int r = 0, c = 0;
    for (const auto& ref : piece->cubes) {
        const Block* b = ref.Get();
        if (!b || b->blockType == BlockType::Normal) continue;
        special = b->blockType;
        r = b->Delta.row;
        c = b->Delta.col;
        break;
    }
    // The catalogue's next shape is the quarter turn clockwise: shape cell (r, c) goes to (c, rows - 1 - r).
    const int rows = piece->Data->row;
    const BlockGroupData* shape = TypeOfGroups[static_cast<size_t>(next)];
    Rebuild(shape, special, c, rows - 1 - r);

    // Turned also when the turns came round to the first shape with the special block elsewhere: placed
    // so, the piece is not the one the tray offered.
    isRotate = shape->id != originId || !SpecialAtOrigin(*piece);
    SetArrow(isRotate);
    RotateItem::IsRotateCheck();
    GameField* field = GameField::inst.Get().Get();
    if (field) {
        field->UpdateGroupStatus(false);
        ForgetCrushHint(*field);
    }
    RotateItem::curRotateBlock = engine::Ref<BlockGroup>(piece);

    // The new shape's blocks turn in from a quarter turn back about the piece's centre, so the eye follows
    // where each block went; the frame and the badges stay upright.
    if (engine::Tween* running = turnTween_.Get()) running->Kill();
    SetTurn(90);
    turnTween_ = &engine::Tweens::To<float>(
                      this, [this] { return turnAngle_; }, [this](float a) { SetTurn(a); }, 0.0f, kTurnSeconds)
                      .SetEase(engine::Ease::OutQuad);
}

void ChooseItem::ForgetCrushHint(GameField& field) {
    // The lessons own the highlights while they run.
    const CourseDataManager& course = CourseDataManager::Instance();
    if (course.IsOnCourse(CourseType::FirstPut) || course.IsOnCourse(CourseType::FirstRotate)) return;
    const std::vector<BlockGroup*> pieces = field.OfferedGroups();
    if (std::none_of(pieces.begin(), pieces.end(), [](const BlockGroup* g) { return g->IsCourse; })) return;
    // A crush hint shown before the turn points at cells for a shape that is gone; the next search
    // looks at the turned shapes.
    for (BlockGroup* g : pieces) {
        g->SetCourseBlock(false);
        g->IsCourse = false;
    }
    for (const auto& sq : field.GetSquares())
        if (sq) sq->SetSquareStatus(Square::SquareStatus::Normal);
}

void ChooseItem::SetTurn(float degrees) {
    turnAngle_ = degrees;
    BlockGroup* piece = blockGroup.Get();
    if (!piece) return;
    const float rad = degrees * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(rad), sn = std::sin(rad);
    for (const auto& ref : piece->cubes) {
        Block* b = ref.Get();
        if (!b) continue;
        const engine::Vector3 p = b->SmallPos;
        b->transform().SetLocalPosition({p.x * cs - p.y * sn, p.x * sn + p.y * cs, p.z});
        // A column blaster is the row blaster stood on end.
        const float base = b->blockType == BlockType::CrushCol ? 90.0f : 0.0f;
        b->transform().SetLocalEulerAngles({0, 0, base + degrees});
    }
}

void ChooseItem::FinishTurn() {
    if (engine::Tween* running = turnTween_.Get()) running->Complete();
    turnTween_ = nullptr;
}

void ChooseItem::ResetThisBlock() {
    BlockGroup* piece = blockGroup.Get();
    if (!piece || TypeOfGroups.size() <= 1 || originId == 0) return;
    curId = nextId = IndexOf(originId);
    SetArrow(false);
    FinishTurn();
    // A piece still in its first shape keeps its blocks, unless turns that came round to that shape
    // carried its special block elsewhere (a bar's end block goes to the other end).
    if (piece->Data == originData && SpecialAtOrigin(*piece)) return;
    Rebuild(originData, originEffectBlockType, originEffectRow, originEffectCol);
}

bool ChooseItem::SpecialAtOrigin(const BlockGroup& piece) const {
    for (const auto& ref : piece.cubes) {
        const Block* b = ref.Get();
        if (!b || b->blockType == BlockType::Normal) continue;
        return b->blockType == originEffectBlockType && b->Delta.row == originEffectRow &&
               b->Delta.col == originEffectCol;
    }
    return originEffectBlockType == BlockType::Normal;
}

void ChooseItem::ClearChooseItem() {
    Show(ChooseBox, false);
    pressed_ = false;
    _beginDrag = false;
    _curDragTime = 0;
}

void ChooseItem::CloseChooseItem() {
    ResetThisBlock();
    if (BlockGroup* piece = blockGroup.Get()) piece->SetRotateStatus(false);
    isRotate = false;
}

void ChooseItem::SetArrow(bool show) {
    engine::GameObject* arrow = imgArrow.Get();
    if (!arrow) return;
    const bool wasShown = arrow->activeSelf();
    arrow->SetActive(show);
    engine::Tweens::Kill(arrow->transform());
    arrow->transform().SetLocalScale(engine::Vector3::one());
    if (show && !wasShown) {
        arrow->transform().SetLocalScale({0.2f, 0.2f, 1});
        engine::Tweens::Scale(arrow->transform(), 1.0f, kArrowPopSeconds).SetEase(engine::Ease::OutBack);
    }
}

// --- Touch -----------------------------------------------------------------------------------------------

void ChooseItem::OnMouseDown(const engine::PointerEvent&) {
    if (!IsPlaying() || BlockGroup::isLock.Get() || DialogManager::IsShowing()) return;
    pressed_ = true;
    _beginDrag = false;
    _curDragTime = 0;
}

void ChooseItem::FitToSlot() {
    BlockGroup* piece = blockGroup.Get();
    if (!piece) return;
    const float pieceScale = piece->transform().localScale().x;
    if (pieceScale <= 0) return;
    // A piece of a larger class is drawn smaller (and a parked one smaller still); the chooser undoes the
    // first, so that every frame of the tray has one size, and follows the second, to fit the slot.
    const float slotScale = piece->IsExtra ? BlockGroup::kParkedScale : 1.0f;
    const float s = kFrameScale * slotScale / pieceScale;
    if (std::fabs(transform().localScale().x - s) > 1e-4f) transform().SetLocalScale({s, s, 1});
    if (engine::SkeletonAnimation* marker = piece->rotateSpine.Get()) {
        const engine::Vector3 corner{kMarkerCorner * s, kMarkerCorner * s, 0};
        const engine::Vector3 at = marker->transform().localPosition();
        if (std::fabs(at.x - corner.x) > 1e-4f || std::fabs(at.y - corner.y) > 1e-4f)
            marker->transform().SetLocalPosition(corner);
    }
}

void ChooseItem::Tick() {
    // A parked piece swapped into the tray, or a tray piece parked, while the mode is on changes its scale.
    if (!pressed_) FitToSlot();
    if (!pressed_ || _beginDrag) return;
    // A dialog or a lock that comes up under a held finger ends the press: it neither turns nor picks up.
    if (DialogManager::IsShowing() || BlockGroup::isLock.Get() || !IsPlaying()) {
        EndPress();
        return;
    }
    // The lesson's piece must be turned before it can be placed.
    if (RotateLessonRuns() && !isRotate) return;
    _curDragTime += static_cast<float>(engine::Time::deltaTime());
    if (_curDragTime >= _dragTime) BeginDrag();
}

void ChooseItem::OnMouseDrag(const engine::PointerEvent& e) {
    if (!pressed_) return;
    BlockGroup* piece = blockGroup.Get();
    if (!piece) return;
    if (!_beginDrag) {
        if (RotateLessonRuns() && !isRotate) return;
        const engine::Vector3 at = transform().position();
        const float dx = e.worldPosition.x - at.x;
        const float dy = e.worldPosition.y - (at.y - 1);
        if (std::sqrt(dx * dx + dy * dy) >= kDragDistance) BeginDrag();
    }
    if (_beginDrag) piece->OnMouseDrag(e);
}

void ChooseItem::BeginDrag() {
    BlockGroup* piece = blockGroup.Get();
    if (!piece) return;
    // Whatever stopped a normal press stops this pick-up; the press stays a tap.
    if (!IsPlaying() || BlockGroup::isLock.Get()) return;
    _beginDrag = true;
    FinishTurn();
    piece->DownBlock();
    Show(ChooseBox, false);
    piece->SetRotateStatus(false);
    SetArrow(false);
}

void ChooseItem::EndPress() {
    pressed_ = false;
    _beginDrag = false;
    _curDragTime = 0;
    BlockGroup* piece = blockGroup.Get();
    if (!piece) return;
    piece->SetRotateStatus(true);
    isRotate = piece->Data && (piece->Data->id != originId || !SpecialAtOrigin(*piece));
    SetArrow(isRotate);
    Show(ChooseBox, true);
}

void ChooseItem::OnMouseUp() {
    if (!pressed_) return;
    SoundManager::Instance()->PlaySound(SoundType::game_puzzlesCatch);
    if (!_beginDrag) {
        CourseDataManager& course = CourseDataManager::Instance();
        if (course.IsOnCourse(CourseType::FirstRotate) && ChooseItem::IsCanRotate.Get()) {
            ChooseItem::IsCanRotate = false;
            if (GameUIManager* ui = GameUIManager::inst.Get().Get()) ui->ShowCourseTip("旋转后就可以使用了");
            int& step = UserDataManager::Inventory().consumable.tutorialStep;
            TrackHelper::FinishTutorial("guide", step, 1);
            step += 1;
            course.CheckCourseUI();
        }
        ChangeBlock();
    }
    const engine::Ref<BlockGroup> piece = blockGroup;
    EndPress();
    // Last: a drop on a fitting place consumes the piece, and this chooser with it.
    if (BlockGroup* g = piece.Get()) g->OnMouseUp();
}

void ChooseItem::OnMouseCancel() {
    if (!pressed_) return;
    const bool dragging = _beginDrag;
    const engine::Ref<BlockGroup> piece = blockGroup;
    EndPress();
    if (BlockGroup* g = piece.Get(); g && dragging) g->CancelDrag();
}
