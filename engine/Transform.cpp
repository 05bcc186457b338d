/*
 * Computes world values on request by recursing through the parents; only local values are stored.
 * Nothing is cached, so a moved parent shows in its children at the next read, and deeper trees
 * cost more. The world setters convert into the parent's space first.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

} // namespace

Transform::Transform() = default;

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

// Scales, then turns about z, then shifts. With position (10, 0, 0), z angle 90 and scale 2, local
// (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 world = eulerAngles();
    const Vector3 s = lossyScale();
    const float c = std::cos(world.z * kDegToRad), sn = std::sin(world.z * kDegToRad);
    const float x = local.x * s.x, y = local.y * s.y;
    const Vector3 origin = position();
    return {origin.x + x * c - y * sn, origin.y + x * sn + y * c, origin.z + local.z * s.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const Vector3 world = eulerAngles();
    const Vector3 s = lossyScale();
    const float c = std::cos(world.z * kDegToRad), sn = std::sin(world.z * kDegToRad);
    const Vector3 d = worldPoint - position();
    const float x = d.x * c + d.y * sn, y = -d.x * sn + d.y * c;
    // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
    auto div = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
    return {div(x, s.x), div(y, s.y), div(d.z, s.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Vector3 Transform::eulerAngles() const {
    const Transform* p = parent();
    if (!p) return localEuler_;
    const Vector3 pe = p->eulerAngles();
    // Angles are summed without wrapping: 350 under a parent at 20 reads 370.
    return {localEuler_.x, localEuler_.y, pe.z + localEuler_.z};
}

void Transform::SetEulerAngles(Vector3 world) {
    const Transform* p = parent();
    localEuler_ = p ? Vector3{world.x, world.y, world.z - p->eulerAngles().z} : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

} // namespace engine
