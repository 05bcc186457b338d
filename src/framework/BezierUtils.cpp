/*
 * Starts flights on a transform through its BezierMove component, and evaluates the curve formulas
 * which that component calls back for its sample points. The two classes therefore depend on each
 * other.
 */
#include "framework/BezierUtils.h"

#include "framework/BezierMove.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {

// Reuses the mover already on the object, so repeated flights don't pile up components.
BezierMove& MoverOf(engine::Transform& target) {
    auto* m = target.gameObject().GetComponent<BezierMove>();
    return m ? *m : *target.gameObject().AddComponent<BezierMove>();
}

} // namespace

engine::Ref<engine::Tween> BezierUtils::DoBezier(engine::Transform& target, Vector3 controlPos, Vector3 endPos, float dt,
                                                 float pointCount) {
    return MoverOf(target).DoBezier(controlPos, endPos, dt, pointCount);
}

engine::Ref<engine::Tween> BezierUtils::DoBezier(engine::Transform& target, Vector3 controlPos1, Vector3 controlPos2,
                                                 Vector3 endPos, float dt, float pointCount) {
    return MoverOf(target).DoBezier(controlPos1, controlPos2, endPos, dt, pointCount);
}

Vector3 BezierUtils::Bezier2(Vector3 s, Vector3 c, Vector3 e, float t) {
    const float u = 1 - t;
    // The weights sum to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    return s * (u * u) + c * (2 * u * t) + e * (t * t);
}

Vector3 BezierUtils::Bezier3(Vector3 s, Vector3 c1, Vector3 c2, Vector3 e, float t) {
    const float u = 1 - t;
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
    return s * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + e * (t * t * t);
}
