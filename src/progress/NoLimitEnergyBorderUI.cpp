/*
 * Offers unlimited energy for watched videos. OnVideo shows the video, and its callback leads to
 * OnVideoWatched, which counts it and, once the inventory reports unlimited energy, tops up,
 * announces the win, refreshes the menu and closes. OnClose may pass the player on to the energy
 * purchase, depending on the shared isActive flag set by the opener.
 */
#include "progress/NoLimitEnergyBorderUI.h"

#include "framework/DialogManager.h"
#include "framework/SoundManager.h"
#include "platform/AdManager.h"
#include "platform/TrackHelper.h"
#include "play/GameUIManager.h"
#include "progress/MainUIManager.h"
#include "progress/NoEnergyBorderUI.h"
#include "progress/RewardBorder.h"
#include "progress/UserDataManager.h"
#include "progress/UserInfoUI.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// How long the won picture stays before it flies, and how long it flies.
constexpr double kHoldSeconds = 2;
constexpr double kFlySeconds = 1;

UConsumableInventory& Consumable() { return UserDataManager::Inventory().consumable; }

// The menu's dialog parent, as the in-game interface knows it; the menu's own while no level is loaded.
engine::Transform* TipsParent(const MainUIManager& menu) {
    if (GameUIManager* ui = GameUIManager::inst.Get().Get())
        if (engine::Transform* t = ui->borderParent.Get()) return t;
    return menu.borderParent.Get();
}

} // namespace

void NoLimitEnergyBorderUI::OnEnableProc() { ShowCount(); }

void NoLimitEnergyBorderUI::ShowCount() {
    if (engine::Text* t = txtCount.Get())
        t->SetText(std::to_string(Consumable().noLimitEnergyVideoCount) + "/" + std::to_string(kVideos));
}

void NoLimitEnergyBorderUI::OnVideo() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    // Won already (a tap while the dialog closes): another video would win nothing.
    if (UserDataManager::Inventory().IsNoLimitEnergy()) {
        Close();
        return;
    }
    const engine::Ref<NoLimitEnergyBorderUI> self(this);
    AdManager::Instance()->ShowVideo(kVideoSituation, [self] {
        // The callback holds a reference, not a bare pointer, because the dialog object may be
        // gone when the video ends.
        if (NoLimitEnergyBorderUI* dialog = self.Get()) dialog->OnVideoWatched();
    });
}

void NoLimitEnergyBorderUI::OnVideoWatched() {
    UserDataManager* user = UserDataManager::Instance();
    user->OnChangeNoLimitEnergyCount(1);
    ShowCount();
    // The inventory decides whether the offer is won, not the count on screen. After a first video
    // from zero the text reads "1/2" and the dialog stays open for the next.
    if (!UserDataManager::Inventory().IsNoLimitEnergy()) return;
    UConsumableInventory& c = Consumable();
    // Raises energy but never lowers it: 3 becomes 10, while 14 stays 14.
    if (c.energy < kTopUpEnergy) c.energy = kTopUpEnergy;
    TrackHelper::TrackEvent("energy_infinity");
    ShowGetTips();
    MainUIManager::ChangeUIEvent->Invoke();
    if (UserInfoUI* bar = UserInfoUI::inst.Get().Get()) bar->RefreshInfo();
    Close();
}

void NoLimitEnergyBorderUI::ShowGetTips() {
    MainUIManager* menu = MainUIManager::inst.Get().Get();
    engine::CanvasGroup* energyButton = menu ? menu->btnEnergy.Get() : nullptr;
    engine::Transform* parent = menu ? TipsParent(*menu) : nullptr;
    if (noLimitSk && energyButton && parent) {
        // The copy hangs under the menu's dialog parent, not under this dialog, so it can go on
        // flying after the dialog closes.
        engine::GameObject* copy = noLimitSk->Instantiate(&parent->gameObject());
        if (!copy) return;
        copy->transform().ResetLocal();
        if (auto* anim = copy->GetComponent<engine::SkeletonAnimation>()) anim->Play("animation", false);
        const engine::Ref<engine::GameObject> tip(copy);
        engine::Sequence& s = engine::Tweens::NewSequence();
        // The target position is read once, here. The copy rests for 2 seconds, flies for 1 and is
        // then destroyed; the reference check covers a copy that was removed earlier with its
        // parent.
        s.AppendInterval(kHoldSeconds)
            .Append(engine::Tweens::Move(copy->transform(), energyButton->transform().position(), kFlySeconds))
            .AppendCallback([tip] {
                if (engine::GameObject* o = tip.Get()) engine::DestroyObject(o);
            });
        return;
    }
    // Reached when the picture, the energy counter or the parent is absent.
    if (auto* reward = DialogManager::Instance()->ShowDialog<RewardBorder>()) {
        ShopItemBaseData unlimited;
        unlimited.itemType = ItemType::NoLimitEnergy;
        unlimited.getCount = 0;
        reward->Open(&unlimited);
    }
}

void NoLimitEnergyBorderUI::OnClose() {
    UConsumableInventory& c = Consumable();
    // The purchase offer follows only if the dialog was not opened from the menu icon, has not
    // followed before under this flag, and energy is still lacking.
    if (!isActive.Get() && !c.isShowSecoundInfinity && !UserDataManager::Instance()->CheckEnergy()) {
        DialogManager::Instance()->ShowDialog<NoEnergyBorderUI>();
        c.isShowSecoundInfinity = true;
    }
    // Cleared only after the test above has used it. The flag is shared by all showings, so a
    // leftover true would make the next one look opened from the icon.
    isActive = false;
    DialogBase::OnClose();
}
