/*
 * Shows the storage slot's button in one of its states and passes its taps on. Lock and UnLock
 * swap the lock against the key chip, SetButtonStatus then chooses between the plus, the bare
 * count and the unlimited sign, and SetKeyCount copies the owned amount from the saved inventory.
 * UnLock turns the count on whatever the status was, so SetButtonStatus has to follow it for the
 * unlimited sign to stand alone.
 */
#include "play/StorageUI.h"

#include "board/ExtraStorage.h"
#include "board/GameField.h"
#include "framework/GameTips.h"
#include "framework/SoundManager.h"
#include "play/GameconfigDataService.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// A short bounce that makes a change or a refused tap visible.
void Bounce(const engine::Ref<engine::GameObject>& go, float amount) {
    engine::GameObject* g = go.Get();
    if (!g) return;
    // An interrupted punch leaves the object at an odd size; without the kill and the reset the
    // next one would start from there.
    engine::Tweens::Kill(g->transform());
    g->transform().SetLocalScale(engine::Vector3::one());
    engine::Tweens::PunchScale(g->transform(), {amount, amount, 0}, 0.3, 6);
}

} // namespace

void StorageUI::Lock() {
    locked_ = true;
    Show(imgLock, true);
    Show(imgKey, false);
    SetTxtCount(false);
    Show(imgBg, false);
    Show(imgAdd, false);
}

void StorageUI::UnLock() {
    locked_ = false;
    Show(imgKey, true);
    SetTxtCount(true);
    Show(imgBg, true);
    Show(imgLock, false);
}

void StorageUI::SetKeyCount() {
    const int owned = UserDataManager::Inventory().consumable.storageItem;
    if (engine::Text* t = txtCount.Get()) t->SetText(std::to_string(owned));
    // The first call only fills in the number: from -1 to 3 nothing bounces, from 3 to 2 it does,
    // and a repeated 2 stays still.
    if (shownCount_ >= 0 && owned != shownCount_) Bounce(imgBg, 0.25f);
    shownCount_ = owned;
}

void StorageUI::SetButtonStatus(int status) {
    switch (status) {
    case 0:
        SetAdd(true);
        SetLimitless(false);
        SetTxtCount(true);
        break;
    case 1:
        SetAdd(false);
        SetLimitless(false);
        SetTxtCount(true);
        break;
    case 2:
        SetAdd(false);
        SetLimitless(true);
        SetTxtCount(false);
        break;
    default: break;
    }
}

void StorageUI::SetAdd(bool show) { Show(imgAdd, show); }

void StorageUI::SetLimitless(bool show) { Show(imgLimitLess, show); }

void StorageUI::SetTxtCount(bool show) {
    if (engine::Text* t = txtCount.Get()) t->gameObject().SetActive(show);
}

std::string StorageUI::LockTip() {
    return "第" + std::to_string(GameconfigDataService::Instance().gameConfig.storageCourseLevel) + "关解锁";
}

void StorageUI::LockPress() {
    // The saved flag decides here, not locked_, so once the unlock is saved a tap has no effect
    // even if the lock is still drawn.
    if (UserDataManager::Inventory().consumable.isUnlockStorage) return;
    SoundManager::Instance()->PlaySound(SoundType::btn);
    GameTips::Instance()->PopTips(LockTip());
    if (engine::GameObject* lock = imgLock.Get(); lock && lock->childCount() > 0) {
        engine::Transform& icon = lock->GetChild(0)->transform();
        // A shake cut short leaves the icon tilted, and the next would take that tilt as its rest
        // position.
        engine::Tweens::Kill(icon);
        icon.SetLocalEulerAngles(engine::Vector3::zero());
        // A shake ends where it started.
        engine::Tweens::ShakeRotation(icon, 0.4, engine::Vector3{0, 0, 18}, 12, 0);
    }
}

void StorageUI::OnGetButton() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    if (GameField* field = GameField::inst.Get().Get())
        if (ExtraStorage* slot = field->storageItem.Get()) slot->OnGetButton();
}
