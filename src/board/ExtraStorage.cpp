#include "board/ExtraStorage.h"

#include "board/BlockGroup.h"
#include "board/GameField.h"
#include "framework/DialogManager.h"
#include "play/GameFieldDataManager.h"
#include "play/NoItemBorderUI.h"
#include "progress/ItemType.h"

#include "engine/GameObject.h"
#include "engine/input/HitArea2D.h"
#include "engine/tween/Tweens.h"

namespace {

GameField* Board() { return GameField::inst.Get().Get(); }

// The piece slides from where it is shown now to its new place at local zero.
void SlideHome(BlockGroup& group, engine::Vector3 fromWorld) {
    engine::Transform& t = group.transform();
    engine::Tweens::Kill(t);
    t.SetPosition(fromWorld);
    engine::Tweens::LocalMove(t, engine::Vector3::zero(), ExtraStorage::kMoveTime).SetEase(engine::Ease::OutQuad);
}

} // namespace

void ExtraStorage::Create() {
    if (!_collider) _collider = GetComponent<engine::HitArea2D>();
    if (!blockItem) blockItem = &transform();
}

bool ExtraStorage::ContainPos(float x, float y) const { return _collider && _collider->ContainsWorldPoint({x, y}); }

void ExtraStorage::SetItem(BlockGroup* group) {
    if (!group) return;
    const engine::Vector3 from = group->transform().position();
    blockGroup = engine::Ref<BlockGroup>(group);
    group->IsExtra = true;
    previewing_ = false;
    group->gameObject().SetParent(&blockItem->gameObject(), false);
    group->transform().ResetLocal(engine::Vector3::zero());
    group->transform().SetLocalEulerAngles(engine::Vector3::zero());
    // Tray size, shown at the slot's own size (the piece knows it is parked).
    group->Smaller();
    SlideHome(*group, from);
    group->SetCubeAlpha(engine::Color::white());
    if (GameField* field = Board()) field->_hintCrushTime = 0;
}

void ExtraStorage::Release(BlockGroup* group) {
    if (!group || blockGroup.Get() != group) return;
    blockGroup = nullptr;
    group->IsExtra = false;
    previewing_ = false;
}

void ExtraStorage::ClearExtraStorage() {
    previewing_ = false;
    BlockGroup* group = blockGroup.Get();
    blockGroup = nullptr;
    if (!group) return;
    group->IsExtra = false;
    // Out of play at once; its memory goes at the end of the frame.
    group->gameObject().SetParent(nullptr);
    group->gameObject().SetActive(false);
    engine::DestroyObject(&group->gameObject());
}

void ExtraStorage::ShowPreBlock(BlockGroup* group) {
    if (!group) return;
    engine::Transform* traySlot = group->transform().parent();
    BlockGroup* parked = blockGroup.Get();
    if (parked && parked != group) {
        // The parked piece makes way towards the tray slot it would take; only once per hover, so that
        // the moves of the finger over the slot do not restart it.
        if (!previewing_ && traySlot) {
            engine::Tweens::Kill(parked->transform());
            engine::Tweens::Move(parked->transform(), traySlot->position(), kMoveTime);
        }
        parked->SetCubeAlpha(halfAlpha);
    }
    group->Smaller();
    if (!group->IsExtra) group->transform().SetLocalScale(group->transform().localScale() * BlockGroup::kParkedScale);
    group->transform().SetPosition(blockItem->position());
    group->SetCubeAlpha(halfAlpha);
    previewing_ = true;
}

void ExtraStorage::SetOriginalPos() {
    if (!previewing_) return;
    previewing_ = false;
    BlockGroup* parked = blockGroup.Get();
    // A parked piece being dragged off its own slot follows the finger.
    if (!parked || parked->isDrag) return;
    engine::Tweens::Kill(parked->transform());
    engine::Tweens::LocalMove(parked->transform(), engine::Vector3::zero(), kMoveTime);
    parked->SetCubeAlpha(engine::Color::white());
}

void ExtraStorage::OnGetButton() {
    if (GameFieldDataManager::gameProcess.Get() == GameProcess::Gameing) OnGetItem(nullptr);
}

void ExtraStorage::OnGetItem(BlockGroup* group) {
    auto* dialog = DialogManager::Instance()->ShowDialog<NoItemBorderUI>();
    if (!dialog) return;
    dialog->Init(ItemType::StorageItem);
    dialog->blockGroup = engine::Ref<BlockGroup>(group);
}
