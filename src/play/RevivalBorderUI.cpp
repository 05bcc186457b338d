/*
 * Runs a timed choice between paying gold, watching a video and giving up, and applies the outcome
 * when the dialog closes. OnEnableProc resets the state and starts CountDown; then a button or the
 * end of the countdown settles decided_ and isRevival and calls Close(). Revive repairs the board
 * before closing, while OnClose looks at isRevival alone to choose between playing on and the
 * result dialog. A close that does not come through Revive therefore counts as a failure.
 */
#include "play/RevivalBorderUI.h"

#include "board/GameField.h"
#include "elements/HammerUI.h"
#include "framework/DialogManager.h"
#include "framework/GameTips.h"
#include "framework/SoundManager.h"
#include "platform/AdManager.h"
#include "play/CountDownRing.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "play/GameconfigDataService.h"
#include "progress/PassBorderUI.h"
#include "progress/UserDataManager.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

GameFieldDataManager* Rules() { return GameFieldDataManager::inst.Get().Get(); }

} // namespace

FailType RevivalBorderUI::CurFailType() {
    GameFieldDataManager* rules = Rules();
    return rules && rules->gameFieldData ? rules->gameFieldData->failType : FailType::None;
}

// Everything but the two named failures is treated as running out of steps, here and in
// VideoSituation, Init and Revive; a new FailType needs a look at all four.
std::string RevivalBorderUI::GoldReason(FailType failType) {
    switch (failType) {
    case FailType::NoVaildGroup: return "RevivalNoVaild";
    case FailType::NoTime: return "RevivalNoTime";
    default: return "RevivalNoStep";
    }
}

std::string RevivalBorderUI::VideoSituation(FailType failType) {
    switch (failType) {
    case FailType::NoVaildGroup: return "NoVaildRevival";
    case FailType::NoTime: return "NoTimeRevival";
    default: return "NoStepRevival";
    }
}

void RevivalBorderUI::OnEnableProc() {
    revivalTime = kDecideSeconds;
    // 10 seconds become 100 ticks, each of which CountDown waits out for kStep, 0.1 s.
    tenthsLeft_ = static_cast<int>(kDecideSeconds * 10);
    isRevival = false;
    decided_ = false;
    ShowCountDown();
    ShowGold();
    Init();
    // Two routines running at once would both lower tenthsLeft_ and halve the time to decide, so
    // an earlier one is stopped first.
    StopRoutine(_revivalCor);
    _revivalCor = StartRoutine(CountDown());
}

void RevivalBorderUI::OnDisableProc() { StopRoutine(_revivalCor); }

void RevivalBorderUI::Init() {
    const FailType failType = CurFailType();
    if (engine::GameObject* p = noTimeInfo.Get()) p->SetActive(failType == FailType::NoTime);
    if (engine::GameObject* p = noVaildInfo.Get()) p->SetActive(failType == FailType::NoVaildGroup);
    if (engine::GameObject* p = noStepInfo.Get())
        p->SetActive(failType != FailType::NoTime && failType != FailType::NoVaildGroup);
    // Replaces the wording the template was built with, so that the panel names the configured
    // number of seconds.
    if (engine::Text* t = txtTimeGain.Get())
        t->SetText("复活后增加" + std::to_string(GameconfigDataService::Instance().gameConfig.RevivalTime) + "秒");
}

engine::Routine RevivalBorderUI::CountDown() {
    while (tenthsLeft_ > 0) {
        co_await engine::Wait(kStep);
        --tenthsLeft_;
        // Worked out from the whole tenths each time, not by repeated subtraction, so no rounding
        // error builds up: 37 ticks left give 3.7.
        revivalTime = static_cast<float>(tenthsLeft_) / 10;
        ShowCountDown();
    }
    // Out of time counts as giving up.
    decided_ = true;
    isRevival = false;
    Close();
}

void RevivalBorderUI::ShowCountDown() {
    if (CountDownRing* ring = imgCountDown.Get()) ring->SetFillAmount(revivalTime / kDecideSeconds);
    // The cast drops the fraction: 9.9 is shown as 9, and the whole last second as 0. The ring
    // moves with every tick, so 3.7 s left fills 0.37 of it.
    if (engine::Text* t = txtCountDown.Get()) t->SetText(std::to_string(static_cast<int>(revivalTime)));
}

void RevivalBorderUI::ShowGold() {
    const int gold = UserDataManager::Inventory().consumable.gold;
    if (engine::Text* t = txtUserGold.Get()) t->SetText(std::to_string(gold));
    if (engine::GameObject* mark = imgNotEnough.Get()) mark->SetActive(gold < kGoldPrice);
}

void RevivalBorderUI::RevivalForGold() {
    if (!Deciding()) return;
    UConsumableInventory& inventory = UserDataManager::Inventory().consumable;
    if (inventory.gold < kGoldPrice) {
        GameTips::Instance()->PopTips(kNotEnoughGold);
        return;
    }
    // Reached only with enough gold and an open choice. Revive sets decided_ straight after, so a
    // second press stops at Deciding() and does not pay twice.
    inventory.ChangeGold(-kGoldPrice, GoldReason(CurFailType()));
    Revive();
}

void RevivalBorderUI::RevivalForVideo() {
    if (!Deciding()) return;
    // The callback holds a reference instead of the bare pointer, because the dialog may be gone
    // by the time the video ends.
    const engine::Ref<RevivalBorderUI> self(this);
    AdManager::Instance()->ShowVideo(VideoSituation(CurFailType()), [self] {
        // On the phone the reward comes back later: the offer may have run out meanwhile.
        if (RevivalBorderUI* dialog = self.Get(); dialog && dialog->Deciding()) dialog->Revive();
    });
}

void RevivalBorderUI::OnFail() {
    if (!Deciding()) return;
    decided_ = true;
    StopRoutine(_revivalCor);
    isRevival = false;
    Close();
}

void RevivalBorderUI::Revive() {
    decided_ = true;
    StopRoutine(_revivalCor);
    // Must be set before Close(), since OnClose decides by it.
    isRevival = true;
    if (GameField* field = GameField::inst.Get().Get()) {
        switch (CurFailType()) {
        case FailType::NoVaildGroup: field->ResetForNovaildGroupRevival(); break;
        case FailType::NoTime: field->ResetForNoTimeRevival(); break;
        default: field->ResetForNoStep(); break;
        }
    }
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->ResetUIForRevival();
    ShowGold();
    Close();
}

void RevivalBorderUI::OnClose() {
    StopRoutine(_revivalCor);
    GameFieldDataManager* rules = Rules();
    if (isRevival) {
        SoundManager::Instance()->PlaySound(SoundType::game_continue);
        if (GameUIManager* ui = GameUIManager::inst.Get().Get()) ui->Init();
        ShowGold();
        if (GamePlayingUIManager* hud = GamePlayingUIManager::Get(); hud && sgGameContinueTemplate)
            if (engine::GameObject* banner = sgGameContinueTemplate->Instantiate(&hud->gameObject())) {
                engine::Transform& t = banner->transform();
                t.SetLocalScale({0.3f, 0.3f, 1});
                engine::Tweens::Scale(t, 1.0f, 0.3);
                engine::DestroyObject(banner, kContinueShownFor);
            }
        if (rules) rules->isBeginCountDown = true;
        GameFieldDataManager::gameProcess = GameProcess::Gameing;
        if (HammerUI::isReady.Get()) HammerUI::CloseHammerUI(false);
    } else {
        if (GameManager* manager = GameManager::inst.Get().Get()) manager->OnFail(FailType::None);
        if (rules) rules->isBeginCountDown = true;
        GameFieldDataManager::gameProcess = GameProcess::Fail;
        DialogManager* dialogs = DialogManager::Instance();
        // Comes before ShowDialog, or the result dialog would be hidden along with the rest.
        dialogs->HideAllDialog();
        dialogs->ShowDialog<PassBorderUI>();
    }
    DialogBase::OnClose();
}
