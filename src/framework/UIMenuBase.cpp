/*
 * Shows and hides a full-screen menu, either at once or after a closing animation. First finds the
 * animator and the root, and the other methods check those references before use. AnimClose only
 * clears the animator's open flag and starts WatchClosing, which polls the animation frame by
 * frame, then hides the object and runs the action.
 */
#include "framework/UIMenuBase.h"

#include "framework/SoundManager.h"

#include "engine/Application.h"
#include "engine/anim/Animator.h"
#include "engine/anim/DialogController.h"
#include "engine/ui/RectTransform.h"

#include <utility>

using engine::Animator;
using engine::DialogController;

void UIMenuBase::First() {
    _animator = engine::Ref<Animator>(gameObject().GetComponentInChildren<Animator>(true));
    _root = engine::Ref<engine::GameObject>(gameObject().Find("Root"));
}

void UIMenuBase::Enable() {
    auto& rect = engine::RectTransform::Of(gameObject());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    isClick = false;
}

void UIMenuBase::Disable() {
    if (engine::GameObject* root = _root.Get()) root->transform().SetLocalScale({1, 1, 1});
}

void UIMenuBase::Open() {
    gameObject().SetActive(true);
    if (Animator* a = _animator.Get()) a->gameObject().SetActive(true);
    isClick = false;
}

void UIMenuBase::Close() {
    SoundManager::Instance()->PlaySound(SoundType::btn_negative);
    gameObject().SetActive(false);
}

void UIMenuBase::AnimClose(std::function<void()> action) {
    Animator* a = _animator.Get();
    // As on dialogs: a controller that is off or has no "IsOpen" could never say the close has ended.
    if (a && a->isActiveAndEnabled() && a->HasParameter(DialogController::kIsOpen)) {
        // A cleared flag means a close has already been asked for, so this call's action is
        // dropped and never runs.
        if (!a->GetBool(DialogController::kIsOpen)) return;
        a->SetBool(DialogController::kIsOpen, false);
        // The watcher of a close that was reopened may still be polling; stopping it keeps its old
        // action from running too.
        StopRoutine(closing_);
        closing_ = StartRoutine(WatchClosing(std::move(action)));
        return;
    }
    gameObject().SetActive(false);
    if (action) action();
}

engine::Routine UIMenuBase::WatchClosing(std::function<void()> action) {
    bool wantToClose = true;
    if (const Animator* a = _animator.Get(); a && a->HasState(DialogController::kClose)) {
        for (;;) {
            // Fetched again each frame, as the animator may be destroyed during the wait.
            a = _animator.Get();
            if (!a) break;
            const Animator::StateInfo& s = a->GetCurrentStateInfo();
            if (s.IsName(DialogController::kClose) && s.normalizedTime >= 1) break;
            // If the flag has been set again by the last read here, the close is cancelled:
            // neither hiding nor action follows.
            wantToClose = !a->GetBool(DialogController::kIsOpen);
            co_await engine::NextFrame();
        }
    }
    if (!wantToClose) co_return;
    if (Animator* a = _animator.Get()) a->gameObject().SetActive(false);
    else gameObject().SetActive(false);
    if (action) action();
}

void UIMenuBase::BackToMain() {
    AnimClose();
    engine::Application::Current().world().LoadScene(1);
}
