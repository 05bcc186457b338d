#pragma once
// The shortcuts game code makes tweens with, on the running application's TweenManager:
//
//     Tweens::Move(transform(), {0, 2, 0}, 0.3).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//     Ref<Tween> pulse = Tweens::PunchScale(icon, {0.2f, 0.2f, 0}, 0.3);
//     Sequence& s = Tweens::NewSequence();
//     s.Append(Tweens::Scale(card, 1.1f, 0.1)).Append(Tweens::Scale(card, 1.0f, 0.1)).AppendCallback(done);
//
// Each returns the new tween for further options; keep a Ref<Tween>, not the reference. Transform
// tweens stop quietly when the transform's object is destroyed. Fades of sprites, images and fading
// groups belong next to those components and are written with To or ToAlpha.
#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class Tweens {
public:
    static TweenManager& Manager() { return Application::Current().GetService<TweenManager>(); }

    // Any value with +, - and * float, reached through a getter and a setter. `target` owns the value
    // (null if nothing does); when it is destroyed the tween ends without touching the value again.
    template <class T>
    static Tween& To(Object* target, std::type_identity_t<std::function<T()>> getter,
                     std::type_identity_t<std::function<void(T)>> setter, T end, double duration) {
        return Manager().Make<ValueTween<T>>(target, std::move(getter), std::move(setter), end, duration);
    }
    // Only the alpha of a colour moves; the other channels are read afresh at every step, so something
    // else may tint the colour meanwhile.
    static Tween& ToAlpha(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                          float alpha, double duration);

    // World position.
    static Tween& Move(Transform& t, Vector3 to, double duration);
    static Tween& MoveX(Transform& t, float to, double duration);
    static Tween& MoveY(Transform& t, float to, double duration);
    static Tween& MoveZ(Transform& t, float to, double duration);
    static Tween& LocalMove(Transform& t, Vector3 to, double duration);
    static Tween& LocalMoveX(Transform& t, float to, double duration);
    static Tween& LocalMoveY(Transform& t, float to, double duration);
    static Tween& LocalMoveZ(Transform& t, float to, double duration);

    // Local scale.
    static Tween& Scale(Transform& t, Vector3 to, double duration);
    static Tween& Scale(Transform& t, float uniform, double duration);

    // Angles in degrees. The float forms turn about the view axis (z) and leave x and y alone.
    static Tween& Rotate(Transform& t, float z, double duration, RotateMode mode = RotateMode::Shortest);
    static Tween& Rotate(Transform& t, Vector3 euler, double duration, RotateMode mode = RotateMode::Shortest);
    static Tween& LocalRotate(Transform& t, float z, double duration, RotateMode mode = RotateMode::Shortest);
    static Tween& LocalRotate(Transform& t, Vector3 euler, double duration,
                              RotateMode mode = RotateMode::Shortest);

    // Springs the local position, scale or angles out by `punch` and back to where they were.
    static Tween& PunchPosition(Transform& t, Vector3 punch, double duration, int vibrato = 10,
                                float elasticity = 1);
    static Tween& PunchScale(Transform& t, Vector3 punch, double duration, int vibrato = 10, float elasticity = 1);
    static Tween& PunchRotation(Transform& t, Vector3 punch, double duration, int vibrato = 10,
                                float elasticity = 1);

    // Shakes the local position, angles or scale about their start and comes back to it. The random
    // angles are drawn here, from the shared generator. A float strength shakes positions and scales in
    // the x-y plane and rotations about z; a vector strength weighs each axis (see Vibration::Shake).
    static Tween& ShakePosition(Transform& t, double duration, float strength = 1, int vibrato = 10,
                                float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween& ShakePosition(Transform& t, double duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween& ShakeRotation(Transform& t, double duration, float strength = 90, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
    static Tween& ShakeRotation(Transform& t, double duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
    static Tween& ShakeScale(Transform& t, double duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
    static Tween& ShakeScale(Transform& t, double duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);

    // Along a Catmull-Rom curve through the waypoints (world or local positions) at constant speed.
    static Tween& Path(Transform& t, std::vector<Vector3> waypoints, double duration, int resolution = 10);
    static Tween& LocalPath(Transform& t, std::vector<Vector3> waypoints, double duration, int resolution = 10);

    static Sequence& NewSequence();
    // Calls `f` after `delay` seconds; a sequence, so it takes the usual options (independent time...).
    static Sequence& DelayedCall(double delay, Tween::Callback f);

    // Tweens the manager plays whose target is `target`; tweens inside sequences are left to them.
    static int Kill(const Object& target, bool complete = false);
    // Puts the target back to where its tweens started them, and stops those tweens.
    static int Rewind(const Object& target);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
};

} // namespace engine
