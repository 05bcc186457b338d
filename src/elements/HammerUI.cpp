/*
 * Drives the hammer button: its charge bar in thirds, the glow of a full bar and the armed state
 * in which the next action is a hammer blow. UpdateProgress draws the charge from the counters
 * kept by GameField, while OnUseItem toggles isReady and locks the pieces for as long as it is
 * set. CloseHammerUI is the way out for everything but the button itself, and leaves the visual
 * part to PutAway on the registered instance. Looping tweens are held in members, so that each can
 * be stopped before it is started again.
 */
#include "elements/HammerUI.h"

#include "board/BlockGroup.h"
#include "board/GameField.h"
#include "elements/RotateItem.h"
#include "framework/DialogBase.h"
#include "framework/DialogUtils.h"
#include "framework/GameTips.h"
#include "framework/SoundManager.h"
#include "play/GameConfig.h"
#include "play/GameconfigDataService.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "tutorial/CourseDataManager.h"
#include "tutorial/MaskTips.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// Rewinds before killing, so that the target returns to the value it had when the tween began
// instead of freezing in mid-swing. A value meant to last must therefore be set after this call.
void StopTween(engine::Ref<engine::Tween>& tween) {
    if (engine::Tween* t = tween.Get()) {
        t->Rewind();
        t->Kill();
    }
    tween = nullptr;
}

GameField* Field() { return GameField::inst.Get().Get(); }

} // namespace

void HammerUI::Create() { inst = engine::Ref<HammerUI>(this); }

// Clears the registration only while it still points here, so that an instance created later keeps
// its own.
void HammerUI::Destroy() {
    if (inst.Get().Get() == this) inst = nullptr;
}

void HammerUI::Enable() { DialogBase::onDialogShow->Add({this, &HammerUI::OnDialogShow}); }

void HammerUI::Disable() { DialogBase::onDialogShow->Remove({this, &HammerUI::OnDialogShow}); }

// The check matters: CloseHammerUI clears BlockGroup::isLock unconditionally, and would also
// release a lock that the hammer did not set.
void HammerUI::OnDialogShow(DialogBase*) {
    if (isReady) CloseHammerUI(false);
}

void HammerUI::Init() {
    // A level starts with the hammer put away and the bar empty.
    if (isReady) CloseHammerUI(false);
    // A tip still waiting for its frame would otherwise show itself again after being hidden here.
    StopRoutine(guideTip_);
    guideTip_ = {};
    Show(imgGuideTip, false);
    Show(imgAciveHammer, false);
    for (const auto& flash : effSld) Show(flash, false);
    isShow = false;
    StopFullGlow();
    SetArmedLook(false);
    SetBar(0);
}

void HammerUI::UpdateProgress() {
    // A refresh while armed would leave the pieces locked behind a button that no longer shows it.
    if (isReady) CloseHammerUI(false);
    isReady = false;
    Show(imgAcive, false);
    GameField* field = Field();
    if (!field) return;
    // Three steps fill the bar: a count of 2 gives 0.67, and 3 gives exactly 1.
    const float value = static_cast<float>(field->hammerCalcCount) / 3.0f;
    SetBar(value);
    if (value >= 1) {
        field->hammerCalcAdd = 0;
        Show(imgAcive, true);
        Show(imgAciveHammer, true);
        if (engine::GameObject* icon = imgHammer.Get()) {
            engine::Tweens::Kill(icon->transform());
            icon->transform().SetLocalScale({1, 1, 1});
        }
        // isShow remembers that the full bar has been announced, so later refreshes repeat neither
        // the flashes nor the glow's start. Init and a used hammer reset it.
        if (!isShow) {
            isShow = true;
            for (size_t i = 0; i < effSld.size(); ++i) PlayThird(i);
            StartFullGlow();
        }
        return;
    }
    // Flashes only the newly gained thirds, from the latest backwards: with a count of 2 and 2
    // added, indices 1 and 0. The index check covers an addition larger than the count.
    for (int n = 0; n < field->hammerCalcAdd; ++n) {
        const int index = field->hammerCalcCount - 1 - n;
        if (index >= 0) PlayThird(static_cast<size_t>(index));
    }
    // The gain is consumed once shown, so a second refresh does not flash it again.
    field->hammerCalcAdd = 0;
}

void HammerUI::OnUseItem() {
    GameField* field = Field();
    if (!field) return;
    if (field->hammerCount <= 0) {
        GameTips::Instance()->PopTips(kNoHammerTip);
        return;
    }
    // Once the attempt is decided there is nothing left to smash; a hammer armed then could still score.
    if (!isReady && GameFieldDataManager::gameProcess.Get() != GameProcess::Gameing) return;
    // Rotate mode and the hammer exclude each other: the choosers close and the pieces turn back.
    if (RotateItem::flag.Get()) {
        RotateItem::isRotate = false;
        RotateItem::CloseItem();
        RotateItem::GroupChangeEvent->Invoke(false);
        field->CloseRotateItem();
    }
    field->ResetHintTime();
    SoundManager::Instance()->PlaySound(SoundType::game_itemRotate);
    isReady = !isReady;
    if (isReady) {
        if (engine::GameObject* icon = imgHammer.Get()) {
            engine::Transform& t = icon->transform();
            engine::Tweens::Kill(t);
            StopTween(hammerUseDA);
            // Set after StopTween, whose rewind could overwrite it. The pulse then swings between
            // this scale and kArmedPulseScale.
            t.SetLocalScale({kArmedScale, kArmedScale, 1});
            hammerUseDA = engine::Ref<engine::Tween>(&engine::Tweens::Scale(t, kArmedPulseScale, kArmedPulseSeconds)
                                                          .SetLoops(-1, engine::LoopType::Yoyo));
        }
        // The marker pulses only when it is already showing, which UpdateProgress arranges for a
        // full bar.
        if (engine::GameObject* marker = imgAciveHammer.Get(); marker && marker->activeSelf()) {
            engine::Transform& t = marker->transform();
            StopTween(fullMarkerPulse_);
            fullMarkerPulse_ = engine::Ref<engine::Tween>(
                &engine::Tweens::Scale(t, 1.12f, kArmedPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo));
        }
        if (CourseDataManager::Instance().IsCoursePass(CourseType::Hammer)) field->InitForHammerCourse();
    } else {
        // Disarming with the button spends nothing: the full marker, the glow and isShow stay as
        // they are.
        StopTween(hammerUseDA);
        StopTween(fullMarkerPulse_);
        if (engine::GameObject* icon = imgHammer.Get()) icon->transform().SetLocalScale({1, 1, 1});
        field->CloseCourseHammer();
    }
    // While this is set, ChooseItem ignores new presses and ends a held one.
    BlockGroup::isLock = isReady.Get();
    SetArmedLook(isReady);
}

// Works without a live instance: the flag and the piece lock are cleared even when there is no
// button to restyle. `isUse` tells a spent hammer from one merely put away.
void HammerUI::CloseHammerUI(bool isUse) {
    const bool wasReady = isReady.Get();
    isReady = false;
    // The tutorial's mask is the hammer's only while it is armed; after an ordinary put it belongs to
    // whichever lesson shows it.
    if (wasReady)
        if (MaskTips* mask = DialogUtils::courseMaskTips.Get().Get()) mask->gameObject().SetActive(false);
    if (HammerUI* ui = inst.Get().Get()) ui->PutAway(isUse);
    if (GameField* field = Field()) field->HideHammerDemonstration();
    BlockGroup::isLock = false;
}

void HammerUI::PutAway(bool isUse) {
    StopTween(hammerUseDA);
    StopTween(fullMarkerPulse_);
    if (engine::GameObject* icon = imgHammer.Get()) {
        engine::Tweens::Kill(icon->transform());
        icon->transform().SetLocalScale({1, 1, 1});
    }
    SetArmedLook(false);
    // An unused hammer keeps its full marker and glow, since the charge is still there.
    if (!isUse) return;
    Show(imgAciveHammer, false);
    isShow = false;
    // On the level set as hammerCourseLevel the guide tip outlasts the hammer's use.
    if (GameManager::CurStageId() != GameconfigDataService::Instance().gameConfig.hammerCourseLevel)
        Show(imgGuideTip, false);
    StopFullGlow();
}

void HammerUI::SetInfinity(bool flag) { Show(imgLimitLess, flag); }

void HammerUI::SetAdd(bool flag) { Show(imgAdd, flag); }

// Shares its picture with SetInfinity, so the later of the two calls decides.
void HammerUI::SetButtonStatus(int status) { Show(imgLimitLess, status == 2); }

void HammerUI::SetGuideTip(const std::string& str, float width) {
    if (engine::GameObject* tip = imgGuideTip.Get())
        if (auto* rect = tip->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({width, 50});
    // Drops a tip still pending, so that two quick calls show only the last text.
    StopRoutine(guideTip_);
    guideTip_ = StartRoutine(ShowGuideTipNextFrame(str));
}

// The text is taken by value because the coroutine resumes a frame later, when the caller's string
// may be gone.
engine::Routine HammerUI::ShowGuideTipNextFrame(std::string str) {
    // The bubble takes its new size first, so that it never shows a frame at the old one.
    co_await engine::NextFrame();
    if (engine::Text* text = txtGuideTip.Get()) text->SetText(str);
    Show(imgGuideTip, true);
}

void HammerUI::SetArmedLook(bool armed) { Show(imgAcive, armed); }

// Sets the slider without notifying, so that drawing the charge does not fire its change
// listeners.
void HammerUI::SetBar(float value) {
    if (engine::Slider* bar = sldHammer.Get()) bar->SetValueWithoutNotify(value);
    if (engine::Image* fill = sldFill.Get()) fill->SetFillAmount(value);
}

// Pops one third from 1.6 to normal size during the first half of kThirdFlashSeconds, then fades
// it out over a full kThirdFlashSeconds and hides it. An index beyond the bar is ignored.
void HammerUI::PlayThird(size_t index) {
    if (index >= effSld.size()) return;
    engine::GameObject* flash = effSld[index].Get();
    if (!flash) return;
    flash->SetActive(true);
    engine::Transform& t = flash->transform();
    engine::Tweens::Kill(t);
    t.SetLocalScale({1.6f, 1.6f, 1});
    engine::Tweens::Scale(t, 1.0f, kThirdFlashSeconds * 0.5).SetEase(engine::Ease::OutBack);
    if (auto* image = flash->GetComponent<engine::Image>()) {
        // A replay may interrupt a fade, so the old tween is killed and the alpha restored before
        // the new one starts.
        engine::Tweens::Kill(*image);
        engine::Color c = image->color();
        c.a = 1;
        image->SetColor(c);
        // Held as a Ref because the flash may be destroyed before the fade completes.
        const engine::Ref<engine::GameObject> ref(flash);
        engine::Tweens::ToAlpha(
            image, [image] { return image->color(); }, [image](engine::Color col) { image->SetColor(col); }, 0,
            kThirdFlashSeconds)
            .SetDelay(kThirdFlashSeconds * 0.5)
            .OnComplete([ref] {
                if (engine::GameObject* g = ref.Get()) g->SetActive(false);
            });
    }
}

void HammerUI::StartFullGlow() {
    engine::GameObject* glow = sgFull.Get();
    if (!glow) return;
    glow->SetActive(true);
    StopTween(fullGlow_);
    engine::Transform& t = glow->transform();
    // Each turn runs from 0 to -360, the same orientation, so with linear easing the restart shows
    // no jump.
    t.SetLocalEulerAngles({0, 0, 0});
    fullGlow_ = engine::Ref<engine::Tween>(&engine::Tweens::LocalRotate(t, -360.0f, kFullGlowTurnSeconds,
                                                                        engine::RotateMode::Beyond360)
                                                .SetEase(engine::Ease::Linear)
                                                .SetLoops(-1, engine::LoopType::Restart));
}

void HammerUI::StopFullGlow() {
    StopTween(fullGlow_);
    Show(sgFull, false);
}
