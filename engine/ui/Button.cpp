/*
 * Click checks for interactability itself, while OnClick raises the event unconditionally.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnClick(const PointerEvent& e) {
    (void)e;
    onClick.Invoke();
}

} // namespace engine
