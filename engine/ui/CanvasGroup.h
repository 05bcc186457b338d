#pragma once
// Fades and switches off a whole subtree of interface: its alpha multiplies the alpha of every graphic
// below (groups inside groups multiply), a group that is not interactable makes every control below
// ignore presses, and one that does not block raycasts lets the pointer through its graphics to
// whatever is under them. A group that is off has no effect.
#include "engine/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

    // What the groups at and above `object` make of it.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace engine
