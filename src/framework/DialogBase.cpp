#include "framework/DialogBase.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/DialogController.h"
#include "engine/ui/RectTransform.h"

using engine::Animator;
using engine::DialogController;

namespace {

// A controller that can play the closing animation: on, with the "IsOpen" switch. Anything less
// (no controller, one turned off, one without the switch) would never report the end of a close, so
// the dialog closes at once instead.
Animator* Closable(const engine::Ref<Animator>& ref) {
    Animator* a = ref.Get();
    return a && a->isActiveAndEnabled() && a->HasParameter(DialogController::kIsOpen) ? a : nullptr;
}

bool Finished(const Animator& a, const char* state) {
    const Animator::StateInfo& s = a.GetCurrentStateInfo();
    return s.IsName(state) && s.normalizedTime >= 1;
}

} // namespace

bool DialogBase::IsVisible() const { return gameObject().activeSelf(); }

void DialogBase::Create() {
    animator = engine::Ref<Animator>(GetComponent<Animator>());
    AwakeProc();
}

void DialogBase::Enable() {
    // The newest dialog draws over the others.
    gameObject().SetAsLastSibling();
    StartRoutine(WatchOpening());
    onDialogShow->Invoke(this);
    OnEnableProc();
}

void DialogBase::First() {
    auto& rect = engine::RectTransform::Of(gameObject());
    rect.Stretch();
    rect.SetPivot({0.5f, 0.5f});
    transform().ResetLocal();
    StartProc();
}

void DialogBase::Disable() { OnDisableProc(); }

engine::Routine DialogBase::WatchOpening() {
    const Animator* a = animator.Get();
    if (!a || !a->HasState(DialogController::kOpen)) {
        OnPopAnimEnd();
        co_return;
    }
    for (;;) {
        a = animator.Get();
        if (!a) co_return;
        // Until the controller has been turned on for this showing, what it says is the last showing's.
        if (a->isActiveAndEnabled() && Finished(*a, DialogController::kOpen)) {
            OnPopAnimEnd();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void DialogBase::Close() {
    if (!IsVisible()) return;
    if (Animator* a = Closable(animator)) {
        if (!a->GetBool(DialogController::kIsOpen)) return; // a close is under way
        a->SetBool(DialogController::kIsOpen, false);
        // One watcher at a time: one left over from a close that was called off must not report too.
        StopRoutine(closing_);
        closing_ = StartRoutine(WatchClosing());
        return;
    }
    gameObject().SetActive(false);
    OnClose();
}

engine::Routine DialogBase::WatchClosing() {
    bool wantToClose = true;
    if (const Animator* a = animator.Get(); a && a->HasState(DialogController::kClose)) {
        for (;;) {
            a = animator.Get();
            if (!a || Finished(*a, DialogController::kClose)) break;
            // Set again before the closing state ended, the switch calls the close off.
            wantToClose = !a->GetBool(DialogController::kIsOpen);
            co_await engine::NextFrame();
        }
    }
    if (!wantToClose) co_return;
    gameObject().SetActive(false);
    OnClose();
}

void DialogBase::OnClose() {
    // A copy, so that a listener that sets another listener does not pull the running one away.
    if (auto listener = closeListener) listener();
}
