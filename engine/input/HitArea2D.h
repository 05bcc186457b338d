#pragma once
// A rectangle in its object's local space (rotated and scaled with it) that the pointer can press in the
// world when no interface control is under it. It hears the press, every move while held (drag) and the
// release, wherever the pointer is by then, as overridable hooks and as events. A press whose release is
// lost (another press of the same pointer came first, the window lost the focus) ends in a cancel instead:
// nothing was let go where the pointer last was. Where hit areas overlap
// the one of higher priority wins, then the later in tree order.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Rect.h"

namespace engine {

class HitArea2D : public Component {
public:
    Event<const PointerEvent&> onPointerDown;
    Event<const PointerEvent&> onPointerDrag;
    Event<const PointerEvent&> onPointerUp;
    Event<> onPointerCancel;

    // A unit square about the object's position unless set.
    Rect area() const { return area_; }
    void SetArea(Rect r) { area_ = r; }
    int priority() const { return priority_; }
    void SetPriority(int p) { priority_ = p; }

    bool ContainsWorldPoint(Vector2 world) const;

    // Called by the input service: the hook, then the event.
    void SendPointerDown(const PointerEvent& e);
    void SendPointerDrag(const PointerEvent& e);
    void SendPointerUp(const PointerEvent& e);
    void SendPointerCancel();

protected:
    virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
    virtual void OnPointerDrag(const PointerEvent& e) { (void)e; }
    virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
    virtual void OnPointerCancel() {}

private:
    Rect area_{-0.5f, -0.5f, 1, 1};
    int priority_ = 0;
};

} // namespace engine
