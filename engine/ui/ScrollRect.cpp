/*
 * Scrolls a content rectangle inside a viewport, working in canvas coordinates. Drags and the
 * normalised-position setters both work out a wanted lower-left corner and hand it to
 * MoveContentTo, which clamps it, converts the move into the parent's space and raises
 * onValueChanged. The scroll position is not stored: the fractions are derived from the two
 * rectangles whenever they are asked for. A drag has to open with SendBeginDrag, which records the
 * corner that SendDrag measures from.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

// How far the content can travel on one axis: its size beyond the viewport's, 0 when it fits.
float Travel(float contentSize, float viewSize) { return std::max(0.0f, contentSize - viewSize); }

} // namespace

// Climbs from the object through its parents. A scroll view that is off is passed over, so one
// further up can still be found.
ScrollRect* ScrollRect::Above(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (ScrollRect* s : o->GetComponents<ScrollRect>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::horizontalNormalizedPosition() const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return 0;
    const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    const float travel = Travel(cr.width, vr.width);
    // Content 300 wide in a viewport 100 wide can travel 200; with its left edge 50 to the left of
    // the viewport's, the fraction is 50 / 200 = 0.25. Content that fits gives 0 instead of a
    // division by zero.
    return travel > 0 ? (vr.x - cr.x) / travel : 0;
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return 0;
    const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    const float travel = Travel(cr.height, vr.height);
    return travel > 0 ? (vr.y - cr.y) / travel : 0;
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    SetNormalizedPosition({t, verticalNormalizedPosition()});
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    SetNormalizedPosition({horizontalNormalizedPosition(), t});
}

void ScrollRect::SetNormalizedPosition(Vector2 t) {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return;
    const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    Vector2 corner = cr.position();
    // The inverse of the getter: 0.25 of a travel of 200 puts the content's edge 50 before the
    // viewport's. An axis without travel keeps its present corner.
    if (Travel(cr.width, vr.width) > 0) corner.x = vr.x - std::clamp(t.x, 0.0f, 1.0f) * (cr.width - vr.width);
    if (Travel(cr.height, vr.height) > 0) corner.y = vr.y - std::clamp(t.y, 0.0f, 1.0f) * (cr.height - vr.height);
    MoveContentTo(corner);
}

void ScrollRect::MoveContentTo(Vector2 corner) {
    RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return;
    const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    // An axis whose content fits stays where it is; otherwise the content keeps covering the viewport.
    corner.x = Travel(cr.width, vr.width) > 0 ? std::clamp(corner.x, vr.xMax() - cr.width, vr.x) : cr.x;
    // For a viewport from 0 to 100 and content 300 high, the corner may lie between 100 - 300 =
    // -200 and 0.
    corner.y = Travel(cr.height, vr.height) > 0 ? std::clamp(corner.y, vr.yMax() - cr.height, vr.y) : cr.y;
    if (corner == cr.position()) return;
    // Has to be read before the move, since the fractions come from the live rectangles.
    const Vector2 before = normalizedPosition();
    // The anchored position lives in the parent's space, which may be scaled against the canvas.
    Vector2 delta = corner - cr.position();
    if (const RectTransform* parent = c->parentRect())
        delta = parent->CanvasToLocal(corner) - parent->CanvasToLocal(cr.position());
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    const Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::SendBeginDrag(const PointerEvent& e) {
    if (!isActiveAndEnabled() || dragging_) return;
    const RectTransform* c = content();
    if (!c) return;
    dragging_ = true;
    // Stays fixed for the whole drag. SendDrag adds the full distance from the press to it, so
    // movement lost to clamping at an edge does not build up as an offset.
    dragStartCorner_ = c->CanvasRect().position();
    onBeginDrag.Invoke(e);
    SendDrag(e);
}

void ScrollRect::SendDrag(const PointerEvent& e) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    const RectTransform* c = content();
    const Canvas* canvas = c ? c->canvas() : nullptr;
    if (canvas) {
        // From the press, not from the threshold: the content stays under the finger.
        const Vector2 moved = canvas->ScreenToCanvas(e.screenPosition) - canvas->ScreenToCanvas(e.pressScreenPosition);
        const Rect cr = c->CanvasRect();
        MoveContentTo({horizontal_ ? dragStartCorner_.x + moved.x : cr.x,
                       vertical_ ? dragStartCorner_.y + moved.y : cr.y});
    }
    onDrag.Invoke(e);
}

void ScrollRect::SendEndDrag(const PointerEvent& e) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke(e);
}

// Switching off in mid-drag ends it silently: a later SendEndDrag finds dragging_ false and raises
// nothing.
void ScrollRect::Disable() { dragging_ = false; }

} // namespace engine
