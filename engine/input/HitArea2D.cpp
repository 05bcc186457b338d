#include "engine/input/HitArea2D.h"

#include "engine/Transform.h"

namespace engine {

bool HitArea2D::ContainsWorldPoint(Vector2 world) const {
    // The point is moved into local space, so the rectangle stays axis-aligned however the object
    // is turned; its edges count as inside.
    const Vector3 local = transform().InverseTransformPoint({world.x, world.y, 0});
    return local.x >= area_.xMin() && local.x <= area_.xMax() && local.y >= area_.yMin() && local.y <= area_.yMax();
}

void HitArea2D::SendPointerDown(const PointerEvent& e) {
    OnPointerDown(e);
    onPointerDown.Invoke(e);
}

void HitArea2D::SendPointerDrag(const PointerEvent& e) {
    OnPointerDrag(e);
    onPointerDrag.Invoke(e);
}

void HitArea2D::SendPointerUp(const PointerEvent& e) {
    OnPointerUp(e);
    onPointerUp.Invoke(e);
}

void HitArea2D::SendPointerCancel() {
    OnPointerCancel();
    onPointerCancel.Invoke();
}

} // namespace engine
