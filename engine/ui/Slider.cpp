/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. Changes
 * from code, from the range and from the pointer meet in Set, which cleans the value, moves the
 * visuals and then raises onValueChanged if asked to. Pointer positions are first turned into a
 * fraction of the track's width.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float min, float max) {
    min_ = min;
    // A maximum below the minimum collapses the range to the minimum, because std::clamp must not
    // get reversed bounds.
    max_ = std::max(min, max);
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
}

float Slider::Clean(float v) const {
    v = std::clamp(v, min_, max_);
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float cleaned = Clean(v);
    const bool changed = cleaned != value_;
    value_ = cleaned;
    // Runs even when the value is unchanged, since a new range alone alters its share.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// 15 in a range of 10 to 30 gives 5 / 20 = 0.25; an empty range gives 0.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }
void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

void Slider::SetFillRect(RectTransform* r) {
    fill_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fill_.Get()) {
        f->SetAnchorMin({0, f->anchorMin().y});
        f->SetAnchorMax({t, f->anchorMax().y});
    }
    if (RectTransform* h = handle_.Get()) {
        h->SetAnchorMin({t, h->anchorMin().y});
        h->SetAnchorMax({t, h->anchorMax().y});
    }
}

void Slider::SetFromPointer(const PointerEvent& e) {
    // The track is the area the fill or handle moves in: their parent, else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* f = fill_.Get()) track = f->parentRect();
    if (!track)
        if (RectTransform* h = handle_.Get()) track = h->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const Canvas* c = track->canvas();
    if (!c) return;
    const Rect r = track->CanvasRect();
    if (!(r.width > 0)) return;
    const Vector2 p = c->ScreenToCanvas(e.screenPosition);
    // On a track from 100 to 300, a pointer at 150 gives 0.25. Past either end the fraction stays
    // at 0 or 1.
    SetNormalizedValue(std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e); }
void Slider::OnPointerDrag(const PointerEvent& e) { SetFromPointer(e); }

} // namespace engine
