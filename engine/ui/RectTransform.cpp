/*
 * Works out where a rectangle lies by recursing through its parents up to the root canvas. Place
 * yields the pivot's position on the canvas, the accumulated scale and the rectangle around the
 * pivot; the other queries map its result to canvas, screen or world space. Nothing is stored
 * between calls, so setters take effect at once, but each query costs a walk up the hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Canvas* NearestCanvas(const GameObject* from) {
    for (const GameObject* o = from; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

} // namespace

RectTransform* RectTransform::CreateObject(std::string name, GameObject* parent) {
    return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
}

RectTransform* RectTransform::parentRect() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* r = o->GetComponent<RectTransform>()) return r;
    return nullptr;
}

// Layout belongs to the root, so a nested canvas is found first and then swapped for its outermost
// one.
Canvas* RectTransform::canvas() const {
    Canvas* c = NearestCanvas(&gameObject());
    return c ? c->rootCanvas() : nullptr;
}

RectTransform::Placement RectTransform::Place() const {
    // This ends the recursion: the root canvas ignores its own anchors and scale and puts its
    // origin at the lower-left corner. A nested canvas fails the last test and is placed by its
    // anchors like any other rectangle.
    if (auto* c = gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->rootCanvas() == c) {
        const Vector2 size = c->size();
        return {{0, 0}, {1, 1}, {0, 0, size.x, size.y}};
    }
    Placement parent;
    if (const RectTransform* p = parentRect()) parent = p->Place();
    const Vector2 parentSize = parent.rect.size();
    // The anchors' reference point sits between them where the pivot sits in the rectangle.
    const Vector2 anchorPoint = parent.rect.position() + Mul(anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_), parentSize);
    // In a parent 720 wide, anchors at 0 and 1 with a sizeDelta of -40 give 680; with both anchors
    // at one point, sizeDelta is the size itself.
    const Vector2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    const Vector3 s = transform().localScale();
    Placement out;
    // Only the parent's scale moves the pivot; the object's own scale is left out here, which is
    // why it scales about its pivot. Under a parent scaled by 2, an anchoredPosition of 5 moves it
    // by 10.
    out.origin = parent.origin + Mul(parent.scale, anchorPoint + anchoredPosition_);
    out.scale = Mul(parent.scale, {s.x, s.y});
    out.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    return out;
}

Rect RectTransform::rect() const { return Place().rect; }

Vector2 RectTransform::LocalToCanvas(Vector2 local) const {
    const Placement p = Place();
    return p.origin + Mul(p.scale, local);
}

Vector2 RectTransform::CanvasToLocal(Vector2 point) const {
    const Placement p = Place();
    const Vector2 d = point - p.origin;
    // A zero scale has no inverse, so that axis returns 0 instead of dividing.
    return {p.scale.x != 0 ? d.x / p.scale.x : 0, p.scale.y != 0 ? d.y / p.scale.y : 0};
}

Rect RectTransform::CanvasRect() const {
    const Placement p = Place();
    const Vector2 a = p.origin + Mul(p.scale, p.rect.position());
    const Vector2 b = p.origin + Mul(p.scale, p.rect.position() + p.rect.size());
    // A negative scale swaps the corners, and this puts them upright again. With origin 100, scale
    // -1 and a rectangle from 0 to 50, a is 100 and b is 50, giving a start of 50 and a width of
    // 50.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    const Rect r = CanvasRect();
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1;
    return {Vector2{r.xMin(), r.yMin()} * s, Vector2{r.xMax(), r.yMin()} * s, Vector2{r.xMax(), r.yMax()} * s,
            Vector2{r.xMin(), r.yMax()} * s};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = CanvasRect();
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    std::array<Vector3, 4> out;
    const Canvas* c = canvas();
    for (size_t i = 0; i < 4; ++i) out[i] = c ? c->CanvasToWorld(corners[i]) : Vector3(corners[i]);
    return out;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const auto c = ScreenCorners();
    // The upper and right edges are excluded, so a point on the edge shared by two adjoining
    // rectangles hits just one of them.
    return screenPoint.x >= c[0].x && screenPoint.x < c[2].x && screenPoint.y >= c[0].y && screenPoint.y < c[2].y;
}

} // namespace engine
