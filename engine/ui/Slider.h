#pragma once
// A value between `minValue` and `maxValue` shown left to right: the fill rectangle's right anchor and
// the handle's anchors follow the value's share of the range; pressing or dragging over the slider sets
// the value under the pointer. `onValueChanged` is raised when the value changes, by code or pointer.
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable {
public:
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v);
    float value() const { return value_; }
    void SetValue(float v);
    // Sets the value without raising onValueChanged (loading a setting).
    void SetValueWithoutNotify(float v);
    // The value's share of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* fillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* r);

    bool usesDrag() const override { return true; }

protected:
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEvent& e);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

} // namespace engine
