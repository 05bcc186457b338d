/*
 * Turns pointer events into a tint and into hooks that derived controls override. The Send methods
 * update pressed_ and over_, refresh the tint through ShowState and then call the hooks. A press
 * opens the sequence: drags and releases are ignored while pressed_ is false.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // Dropping the press means the coming release is ignored, even if the control is switched on
    // again before it.
    if (!v) pressed_ = false;
    ShowState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = Ref<Graphic>(g);
    ShowState();
}

void Selectable::Disable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic()) g->SetStateTint(kNormalTint);
}

void Selectable::ShowState() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable()) g->SetStateTint(kDisabledTint);
    else g->SetStateTint(pressed_ && over_ ? kPressedTint : kNormalTint);
}

void Selectable::SendPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    pressed_ = true;
    over_ = true;
    ShowState();
    OnPointerDown(e);
}

void Selectable::SendPointerDrag(const PointerEvent& e, bool over) {
    if (!pressed_) return;
    over_ = over;
    ShowState();
    if (IsInteractable()) OnPointerDrag(e);
}

void Selectable::SendPointerCancel() {
    pressed_ = false;
    over_ = false;
    ShowState();
}

void Selectable::SendPointerUp(const PointerEvent& e, bool over) {
    if (!pressed_) return;
    // Cleared before the hooks run, so pressed() already reads false inside OnPointerUp and
    // OnClick.
    pressed_ = false;
    over_ = false;
    ShowState();
    // A control switched off while held does not act on the release.
    if (!IsInteractable()) return;
    OnPointerUp(e);
    if (over) OnClick(e);
}

} // namespace engine
