#pragma once
// A scroll view: a content rectangle moved inside a viewport rectangle by dragging, horizontally and/or
// vertically, and held so the content always covers the viewport (an axis whose content is no larger
// than the viewport does not move). The position on each axis is also a fraction 0..1: horizontally 0
// shows the content's left edge, 1 its right edge; vertically 0 its bottom, 1 its top.
//
// The input service starts a drag once a pressed pointer has moved `InputService::dragThreshold` pixels
// on a graphic inside the scroll view, so a tap on a button in the content still clicks; from then on
// the button hears no release and the scroll view hears the drag instead. While dragged, the content
// follows the pointer from where it went down.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;

class ScrollRect final : public Component {
public:
    Event<const PointerEvent&> onBeginDrag;
    Event<const PointerEvent&> onDrag;
    Event<const PointerEvent&> onEndDrag;
    // The normalised position, whenever it changes.
    Event<Vector2> onValueChanged;

    // The nearest scroll view that is on, on the object or above it; null when none.
    static ScrollRect* Above(const GameObject& object);

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = Ref<RectTransform>(r); }
    // The scroll view's own rectangle unless set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = Ref<RectTransform>(r); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    bool dragging() const { return dragging_; }

    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float t);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 t);

    // Called by the input service.
    void SendBeginDrag(const PointerEvent& e);
    void SendDrag(const PointerEvent& e);
    void SendEndDrag(const PointerEvent& e);

protected:
    void Disable() override;

private:
    // Moves the content so its lower-left corner lies at `corner` on the canvas, within its bounds.
    void MoveContentTo(Vector2 corner);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
    Vector2 dragStartCorner_;
};

} // namespace engine
