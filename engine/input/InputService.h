#pragma once
// Turns the mouse, touches and keys into what the game hears: pointer press, move and release in screen
// pixels (bottom-left origin). A press goes to the topmost interface graphic under it first; the control
// of that graphic (a button, a slider) then hears the drag and the release, and a button clicks when the
// release is over it too. A press over any interface graphic never reaches the world; elsewhere the hit
// area under it (through the main camera) hears press, drag and release. A press on a graphic inside a
// scroll view becomes that view's drag once the pointer has moved `dragThreshold` pixels, unless its
// control uses drags itself (a slider); the control then hears no release and no click. A release that
// never comes (a press of a pointer still down, the window losing the focus) cancels the press: the
// control, view or hit area lets go without a click, a drop or a release. Escape and Android's back key
// raise `onBack`. With a window, the service takes the event queue over from the render service at the
// start of every frame; tests and the automation driver inject the same events by hand.
#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/input/PointerEvent.h"

#include <map>

union SDL_Event;

namespace engine {

class HitArea2D;
class ScrollRect;
class Selectable;

class InputService final : public Service {
public:
    enum class BackKey { Escape };

    explicit InputService(Application& app);
    ~InputService() override;

    // Raised for every pointer, whatever it lands on, after the controls and hit areas have heard it.
    Event<const PointerEvent&> onPointerDown;
    Event<const PointerEvent&> onPointerMove;
    Event<const PointerEvent&> onPointerUp;
    Event<> onBack;

    void Press(Vector2 screenPoint, int pointerId = 0);
    void Move(Vector2 screenPoint, int pointerId = 0);
    void Release(Vector2 screenPoint, int pointerId = 0);
    // Lets a pointer go without a release (see above); nothing when it is not down.
    void Cancel(int pointerId = 0);
    void CancelAll();
    void Key(BackKey key);
    // A mouse, touch or key event of SDL; true when it was input's business.
    bool HandleEvent(const SDL_Event& event);

    bool IsPointerOverControl(Vector2 screenPoint) const;
    // Over the last place the pointer was seen.
    bool IsPointerOverControl() const { return IsPointerOverControl(lastPosition_); }
    bool IsPointerDown(int pointerId = 0) const { return pointers_.count(pointerId) != 0; }
    Vector2 pointerPosition() const { return lastPosition_; }

    // Screen pixels a press must travel before a scroll view takes it over as a drag.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The topmost hit area under a world point, or null.
    HitArea2D* HitAreaAt(Vector2 worldPoint) const;

private:
    struct Pointer {
        Vector2 pressScreen;
        Vector2 pressWorld;
        Ref<Selectable> control;
        Ref<HitArea2D> hitArea;
        Ref<ScrollRect> scroll;
        bool scrolling = false;
    };
    PointerEvent MakeEvent(int pointerId, Vector2 screen, const Pointer* pointer) const;
    Selectable* ControlAt(Vector2 screenPoint) const;
    void PumpEvents();

    Application& app_;
    std::map<int, Pointer> pointers_;
    Vector2 lastPosition_;
    float dragThreshold_ = 10;
    int hook_ = 0;
};

} // namespace engine
