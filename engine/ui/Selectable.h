#pragma once
// The base of interface controls that take the pointer (buttons, sliders): interactable or not (a
// canvas group above can also make it not), with a target graphic tinted by its state: pressed while
// the pointer is held down over it, grey when not interactable. The input service finds the control
// of the topmost graphic under a press on the graphic's object or above it.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component {
public:
    static constexpr Color kNormalTint{1, 1, 1, 1};
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable itself, on, and not switched off by a canvas group.
    bool IsInteractable() const;
    // The graphic that shows the state; the one on the same object unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    bool pressed() const { return pressed_; }

    // Called by the input service; `over` says whether the pointer is over the control at the time.
    void SendPointerDown(const PointerEvent& e);
    void SendPointerDrag(const PointerEvent& e, bool over);
    void SendPointerUp(const PointerEvent& e, bool over);
    // The press was taken over (a scroll view began dragging): no release and no click follow.
    void SendPointerCancel();
    // Whether the control uses the drag itself (a slider), so a scroll view around it keeps still.
    virtual bool usesDrag() const { return false; }

protected:
    Selectable() = default;
    void Enable() override { ShowState(); }
    void Disable() override;
    void Tick() override { ShowState(); }

    virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
    virtual void OnPointerDrag(const PointerEvent& e) { (void)e; }
    // A press and release over the same control.
    virtual void OnClick(const PointerEvent& e) { (void)e; }
    virtual void OnPointerUp(const PointerEvent& e) { (void)e; }

    void ShowState();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool over_ = false;
    Ref<Graphic> target_;
};

} // namespace engine
