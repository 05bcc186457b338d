#pragma once
// Position, rotation and scale relative to the parent object. The game is drawn in a plane, so only the
// rotation about the view axis (z) takes part in composing world positions; x and y angles are kept as
// given for whoever reads them.
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

class Transform final : public Component {
public:
    Transform();

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    // At `p` in its parent, upright and at unit scale: how a child is laid onto its parent.
    void ResetLocal(Vector3 p = {}) {
        localPosition_ = p;
        localEuler_ = {};
        localScale_ = {1, 1, 1};
    }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;

private:
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_{1, 1, 1};
};

} // namespace engine
