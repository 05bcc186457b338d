#pragma once
// The base of every dialog, a component on the dialog's root rectangle. Showing the object brings the
// dialog to the front of the other dialogs, watches its opening animation and tells `onDialogShow`;
// Close() plays the closing animation, hides the dialog and tells the close listener once.
//
// The animation contract: the controller on the dialog's own object has the states "Open" and "Close"
// and the bool "IsOpen" (true by default); clearing "IsOpen" plays "Close". A dialog without such a
// controller opens and closes at once. The controller runs on scaled time unless its template says
// otherwise, so dialogs that open over a paused game give theirs real time (DialogLook::AddAnimator).
//
// Dialogs are pooled hidden between showings and keep their fields: reset per-showing state in
// OnEnableProc.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class Animator;
}

class DialogBase : public engine::Component {
    static engine::Event<DialogBase*> MakeEvent() {
        engine::Event<DialogBase*> e;
        e.Add([](DialogBase*) {});
        return e;
    }

public:
    // Raised each time a dialog is shown (its first showing included), with that dialog. It starts with
    // one empty handler, as the game has always had it.
    inline static engine::AppStatic<engine::Event<DialogBase*>> onDialogShow{MakeEvent()};

    // Called each time the dialog has finished closing; may be empty.
    std::function<void()> closeListener;
    // The controller on the dialog's own object, null when it has none.
    engine::Ref<engine::Animator> animator;

    // Plays the closing animation, then hides the dialog and calls OnClose. Ignored while a close is
    // under way and on a dialog that is not showing.
    virtual void Close();
    // What close buttons are bound to.
    void ClickClose() { Close(); }
    // Replaces any earlier listener.
    void SetCloseListener(std::function<void()> listener) { closeListener = std::move(listener); }

    // Shown: the object is on (opening, open or closing).
    bool IsVisible() const;

protected:
    virtual void AwakeProc() {}
    virtual void StartProc() {}
    virtual void OnEnableProc() {}
    virtual void OnDisableProc() {}
    // The opening animation has played to its end (at once without one).
    virtual void OnPopAnimEnd() {}
    // The dialog has closed; the base calls the close listener. Overrides that want the listener call
    // the base first.
    virtual void OnClose();

    void Create() final;
    void Enable() final;
    void First() final;
    void Disable() final;

private:
    engine::Routine WatchOpening();
    engine::Routine WatchClosing();

    engine::RoutineHandle closing_;
};
