#pragma once
// A control that raises `onClick` when a press and its release both land on it while it is interactable.
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
public:
    Event<> onClick;

    // Clicks as a press and release over it would, when it is interactable.
    void Click();

protected:
    void OnClick(const PointerEvent& e) override;
};

} // namespace engine
