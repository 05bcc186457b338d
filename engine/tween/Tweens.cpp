/*
 * Turns each shortcut into a tween object made by the manager: a getter and a setter over the
 * transform, a target and an end value. Moves, scales and fades go through To; rotations make
 * their ValueTween directly, because they may need an end adjustment; punches and shakes first
 * work out a track of offsets and then share one helper. The lambdas hold a raw Transform pointer,
 * so the same pointer is also passed as the target, which ends the tween when the transform is
 * destroyed.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/OffsetTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Vibration.h"

#include <cmath>

namespace engine {
namespace {

// The end angle that reaches `to` (modulo 360) by turning at most half a circle from `from`.
float ShortestAngle(float from, float to) {
    // fmod keeps the sign of the difference, so d starts between -360 and 360 and is folded into
    // (-180, 180]. From 350 to 10 it is -340, then 20, and the end becomes 370: the tween runs on
    // past 360 instead of turning back. An exact half turn always goes the positive way.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return from + d;
}

// Each axis takes its own short way: from (350, 0, 0) to (10, 0, 270) the end is (370, 0, -90).
Vector3 ShortestAngles(Vector3 from, Vector3 to) {
    return {ShortestAngle(from.x, to.x), ShortestAngle(from.y, to.y), ShortestAngle(from.z, to.z)};
}

// One axis of a position, written back without disturbing the other two as they are at that moment.
enum class Axis { X, Y, Z };

// Returns a reference into v, so the same helper serves to read an axis and to assign it.
float& AxisOf(Vector3& v, Axis a) { return a == Axis::X ? v.x : a == Axis::Y ? v.y : v.z; }

// The setter reads the whole position again at each step and replaces one component. That lets a
// MoveX and a MoveY run on the same transform together, each keeping what the other wrote. Both
// lambdas must use the same space, or the start would not match what is written.
Tween& MoveAxis(Transform& t, Axis axis, float to, double duration, bool local) {
    Transform* tr = &t;
    return Tweens::To<float>(
        tr,
        [tr, axis, local] {
            Vector3 p = local ? tr->localPosition() : tr->position();
            return AxisOf(p, axis);
        },
        [tr, axis, local](float v) {
            Vector3 p = local ? tr->localPosition() : tr->position();
            AxisOf(p, axis) = v;
            if (local) {
                tr->SetLocalPosition(p);
            } else {
                tr->SetPosition(p);
            }
        },
        to, duration);
}

// Make is called here rather than To, which returns a plain Tween without SetEndAdjust. The
// adjustment is only stored now; it runs when the tween starts and the real start angle is known.
// In other modes z is used as given, so 720 from 0 makes two full turns.
Tween& RotateZ(Transform& t, float z, double duration, RotateMode mode, bool local) {
    Transform* tr = &t;
    auto& tween = Tweens::Manager().Make<ValueTween<float>>(
        tr, [tr, local] { return local ? tr->localEulerAngles().z : tr->eulerAngles().z; },
        [tr, local](float v) {
            Vector3 e = local ? tr->localEulerAngles() : tr->eulerAngles();
            e.z = v;
            if (local) {
                tr->SetLocalEulerAngles(e);
            } else {
                tr->SetEulerAngles(e);
            }
        },
        z, duration);
    if (mode == RotateMode::Shortest) tween.SetEndAdjust(ShortestAngle);
    return tween;
}

// Unlike the z form, this writes all three angles at every step, so a change made elsewhere to x
// or y meanwhile is overwritten.
Tween& RotateEuler(Transform& t, Vector3 euler, double duration, RotateMode mode, bool local) {
    Transform* tr = &t;
    auto& tween = Tweens::Manager().Make<ValueTween<Vector3>>(
        tr, [tr, local] { return local ? tr->localEulerAngles() : tr->eulerAngles(); },
        [tr, local](Vector3 v) {
            if (local) {
                tr->SetLocalEulerAngles(v);
            } else {
                tr->SetEulerAngles(v);
            }
        },
        euler, duration);
    if (mode == RotateMode::Shortest) tween.SetEndAdjust(ShortestAngles);
    return tween;
}

enum class Channel { Position, Rotation, Scale };

// Common end of punches and shakes: the channel picks the matching pair of local accessors, and
// the track supplies the offsets. The getter and setter must belong to the same channel, since the
// offsets are applied around the value the getter reads. The duration should be the one the track
// was built with, as its segments were already sized to fill it.
Tween& Vibrate(Transform& t, Channel channel, Vibration::Track track, double duration, bool snapping) {
    Transform* tr = &t;
    OffsetTween::Getter get;
    OffsetTween::Setter set;
    switch (channel) {
    case Channel::Position:
        get = [tr] { return tr->localPosition(); };
        set = [tr](Vector3 v) { tr->SetLocalPosition(v); };
        break;
    case Channel::Rotation:
        get = [tr] { return tr->localEulerAngles(); };
        set = [tr](Vector3 v) { tr->SetLocalEulerAngles(v); };
        break;
    case Channel::Scale:
        get = [tr] { return tr->localScale(); };
        set = [tr](Vector3 v) { tr->SetLocalScale(v); };
        break;
    }
    return Tweens::Manager().Make<OffsetTween>(tr, std::move(get), std::move(set), std::move(track), duration,
                                               snapping);
}

Tween& Shake(Transform& t, Channel channel, double duration, Vector3 strength, int vibrato, float randomness,
             bool snapping, bool fadeOut) {
    // Draws from the shared generator right away, so the order in which shakes are made affects
    // their angles. A 0.5 s shake with vibrato 10 has 5 segments and takes 4 draws, the last
    // segment being the return to rest.
    auto track = Vibration::Shake(duration, strength, vibrato, randomness, fadeOut, Application::Current().random());
    return Vibrate(t, channel, std::move(track), duration, snapping);
}

} // namespace

Tween& Tweens::ToAlpha(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                       double duration) {
    return To<float>(
        target, [getter] { return getter().a; },
        [getter, setter](float a) {
            // Read at every step, not once, so only alpha is replaced in whatever colour is there
            // now.
            Color c = getter();
            c.a = a;
            setter(c);
        },
        alpha, duration);
}

// Writes the full position at each step, so an axis tween running on the same transform would be
// overwritten or overwrite it, whichever comes later in the frame. Use the single-axis forms to
// combine moves.
Tween& Tweens::Move(Transform& t, Vector3 to, double duration) {
    Transform* tr = &t;
    return To<Vector3>(
        tr, [tr] { return tr->position(); }, [tr](Vector3 v) { tr->SetPosition(v); }, to, duration);
}
Tween& Tweens::MoveX(Transform& t, float to, double duration) { return MoveAxis(t, Axis::X, to, duration, false); }
Tween& Tweens::MoveY(Transform& t, float to, double duration) { return MoveAxis(t, Axis::Y, to, duration, false); }
Tween& Tweens::MoveZ(Transform& t, float to, double duration) { return MoveAxis(t, Axis::Z, to, duration, false); }

Tween& Tweens::LocalMove(Transform& t, Vector3 to, double duration) {
    Transform* tr = &t;
    return To<Vector3>(
        tr, [tr] { return tr->localPosition(); }, [tr](Vector3 v) { tr->SetLocalPosition(v); }, to, duration);
}
Tween& Tweens::LocalMoveX(Transform& t, float to, double duration) {
    return MoveAxis(t, Axis::X, to, duration, true);
}
Tween& Tweens::LocalMoveY(Transform& t, float to, double duration) {
    return MoveAxis(t, Axis::Y, to, duration, true);
}
Tween& Tweens::LocalMoveZ(Transform& t, float to, double duration) {
    return MoveAxis(t, Axis::Z, to, duration, true);
}

Tween& Tweens::Scale(Transform& t, Vector3 to, double duration) {
    Transform* tr = &t;
    return To<Vector3>(
        tr, [tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->SetLocalScale(v); }, to, duration);
}
Tween& Tweens::Scale(Transform& t, float uniform, double duration) {
    // Sets z as well as x and y, unlike the float form of ShakeScale, which leaves z alone.
    return Scale(t, Vector3(uniform, uniform, uniform), duration);
}

Tween& Tweens::Rotate(Transform& t, float z, double duration, RotateMode mode) {
    return RotateZ(t, z, duration, mode, false);
}
Tween& Tweens::Rotate(Transform& t, Vector3 euler, double duration, RotateMode mode) {
    return RotateEuler(t, euler, duration, mode, false);
}
Tween& Tweens::LocalRotate(Transform& t, float z, double duration, RotateMode mode) {
    return RotateZ(t, z, duration, mode, true);
}
Tween& Tweens::LocalRotate(Transform& t, Vector3 euler, double duration, RotateMode mode) {
    return RotateEuler(t, euler, duration, mode, true);
}

// With vibrato 10 and 0.3 s there are 3 segments, lasting 0.05, 0.1 and 0.15 s. They go to the
// full punch, then to two thirds of it on the other side (times elasticity), then to zero. At
// elasticity 0 the odd swings stop at rest instead of crossing it.
Tween& Tweens::PunchPosition(Transform& t, Vector3 punch, double duration, int vibrato, float elasticity) {
    return Vibrate(t, Channel::Position, Vibration::Punch(punch, duration, vibrato, elasticity), duration, false);
}
Tween& Tweens::PunchScale(Transform& t, Vector3 punch, double duration, int vibrato, float elasticity) {
    return Vibrate(t, Channel::Scale, Vibration::Punch(punch, duration, vibrato, elasticity), duration, false);
}
Tween& Tweens::PunchRotation(Transform& t, Vector3 punch, double duration, int vibrato, float elasticity) {
    return Vibrate(t, Channel::Rotation, Vibration::Punch(punch, duration, vibrato, elasticity), duration, false);
}

Tween& Tweens::ShakePosition(Transform& t, double duration, float strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    // The Vector3 argument selects the overload below. Zero strength in z cancels that axis, so
    // depth is kept.
    return ShakePosition(t, duration, Vector3(strength, strength, 0), vibrato, randomness, snapping, fadeOut);
}
Tween& Tweens::ShakePosition(Transform& t, double duration, Vector3 strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    return Shake(t, Channel::Position, duration, strength, vibrato, randomness, snapping, fadeOut);
}
Tween& Tweens::ShakeRotation(Transform& t, double duration, float strength, int vibrato, float randomness,
                             bool fadeOut) {
    // Only z swings, by strength times the cosine of the drawn angle: strength 90 and an angle of
    // 60 give a first swing of 45 degrees.
    return ShakeRotation(t, duration, Vector3(0, 0, strength), vibrato, randomness, fadeOut);
}
Tween& Tweens::ShakeRotation(Transform& t, double duration, Vector3 strength, int vibrato, float randomness,
                             bool fadeOut) {
    // Snapping is fixed to false here; only position shakes offer it.
    return Shake(t, Channel::Rotation, duration, strength, vibrato, randomness, false, fadeOut);
}
Tween& Tweens::ShakeScale(Transform& t, double duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    return ShakeScale(t, duration, Vector3(strength, strength, 0), vibrato, randomness, fadeOut);
}
Tween& Tweens::ShakeScale(Transform& t, double duration, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    return Shake(t, Channel::Scale, duration, strength, vibrato, randomness, false, fadeOut);
}

// The waypoints are taken by value and moved into the tween, so the caller's list may change or go
// away afterwards.
Tween& Tweens::Path(Transform& t, std::vector<Vector3> waypoints, double duration, int resolution) {
    Transform* tr = &t;
    return Manager().Make<PathTween>(
        tr, [tr] { return tr->position(); }, [tr](Vector3 v) { tr->SetPosition(v); }, std::move(waypoints), duration,
        resolution);
}
Tween& Tweens::LocalPath(Transform& t, std::vector<Vector3> waypoints, double duration, int resolution) {
    Transform* tr = &t;
    return Manager().Make<PathTween>(
        tr, [tr] { return tr->localPosition(); }, [tr](Vector3 v) { tr->SetLocalPosition(v); }, std::move(waypoints),
        duration, resolution);
}

Sequence& Tweens::NewSequence() { return Manager().Make<Sequence>(); }

Sequence& Tweens::DelayedCall(double delay, Tween::Callback f) {
    Sequence& s = NewSequence();
    // Order matters: the interval has to come first so that the callback sits at its end. Appended
    // the other way round, the callback would come before the wait.
    s.AppendInterval(delay).AppendCallback(std::move(f));
    return s;
}

// These take references, so the manager's null check does not come into play. Kill and Rewind
// return how many tweens they stopped, 0 if the target had none.
int Tweens::Kill(const Object& target, bool complete) { return Manager().KillTweensOf(&target, complete); }
int Tweens::Rewind(const Object& target) { return Manager().RewindTweensOf(&target); }
int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }
// False for a target moved only by tweens inside a sequence, as those have left the manager's
// list.
bool Tweens::IsTweening(const Object& target) { return Manager().IsTweening(&target); }

} // namespace engine
