#pragma once
// The rectangle of an interface object, beside its Transform: placed in its parent's rectangle by two
// anchors (fractions of the parent's size; apart, the rectangle stretches with the parent), sized by
// `sizeDelta` on top of the anchors' span, and moved by `anchoredPosition` from the anchors' reference
// point to its pivot. The Transform's x/y scale scales the rectangle (and its children) about the
// pivot; its position and rotation play no part, so tweens of interface objects go through these
// values. A canvas's own rectangle is the whole canvas. Units are the canvas's interface units.
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/Rect.h"

#include <array>
#include <string>

namespace engine {

class Canvas;
class GameObject;

class RectTransform final : public Component {
public:
    // A new object with a rectangle under `parent`.
    static RectTransform* CreateObject(std::string name, GameObject* parent = nullptr);
    // The object's rectangle, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 a) { anchorMin_ = a; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 a) { anchorMax_ = a; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 p) { anchoredPosition_ = p; }
    // Anchors at the parent's corners, no size or offset of its own: the parent's whole rectangle.
    void Stretch();

    // The nearest rectangle above this one, null at a root.
    RectTransform* parentRect() const;
    // The canvas the rectangle lays out on (the root of the nearest one that is on); null outside any.
    Canvas* canvas() const;

    // The rectangle in its own space (origin at the pivot, before scale).
    Rect rect() const;
    // Its own space to the canvas's (interface units from the canvas's lower-left corner) and back.
    Vector2 LocalToCanvas(Vector2 local) const;
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;
    // Where the rectangle lies on its canvas, in interface units.
    Rect CanvasRect() const;
    // Corners lower-left, lower-right, upper-right, upper-left, in screen pixels and in world space (on
    // the canvas's plane; the same as screen pixels for an overlay canvas).
    std::array<Vector2, 4> ScreenCorners() const;
    std::array<Vector3, 4> WorldCorners() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

private:
    struct Placement {
        Vector2 origin; // the pivot, on the canvas
        Vector2 scale{1, 1};
        Rect rect;
    };
    Placement Place() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_;
};

} // namespace engine
