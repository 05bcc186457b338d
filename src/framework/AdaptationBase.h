#pragma once
// A component that follows the screen adaptation: it hears every recomputation while it exists.
#include "engine/Component.h"

class AdaptationBase : public engine::Component {
public:
    virtual void OnScreenResize() = 0;

protected:
    // Also adapts once at once: with the default "on screen change" a phone's screen never changes after
    // start, so waiting for a change would leave the component unadapted for the whole run.
    void Create() override;
    void Destroy() override;

private:
    void HearResize() { OnScreenResize(); }
};
