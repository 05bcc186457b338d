/*
 * Builds a two-state open and close machine on an Animator and supplies an optional drive that
 * scales a transform. Setup wraps the caller's drive once per state, fixing the opening flag, so
 * each evaluation passes on that flag with the state's pose. Clearing or setting the bool
 * parameter is then enough to switch states.
 */
#include "engine/anim/DialogController.h"

#include "engine/Transform.h"

#include <algorithm>

namespace engine {

void DialogController::Setup(Animator& animator, Options options) {
    auto drive = options.drive;
    auto driver = [drive](bool opening) -> Animator::Drive {
        if (!drive) return {};
        return [drive, opening](const Animator::StateInfo& info) { drive(opening, info.pose()); };
    };
    // Default 1 matters on re-enable: a restart restores it, so a closed dialog does not fall
    // straight back to Close.
    animator.AddParameter(kIsOpen, Animator::ParameterType::Bool, 1);
    animator.AddState({kOpen, options.openSeconds, false, 1, driver(true)});
    animator.AddState({kClose, options.closeSeconds, false, 1, driver(false)});
    animator.SetEntryState(kOpen);
    animator.AddTransition({kOpen, kClose, {{kIsOpen, Animator::Compare::IfNot, 0}}, std::nullopt, 0, false});
    animator.AddTransition({kClose, kOpen, {{kIsOpen, Animator::Compare::If, 0}}, std::nullopt, 0, false});
    // Play does not run the drive, so the first pose is applied at the next evaluation.
    animator.Play(kOpen);
}

std::function<void(bool, float)> DialogController::ScaleDrive(Transform& target, float from) {
    Ref<Transform> ref(&target);
    return [ref, from](bool opening, float pose) {
        Transform* t = ref.Get();
        if (!t) return;
        float k;
        if (opening) {
            // Out-back: passes 1 a little and settles, the usual pop of a panel.
            constexpr float s = 1.70158f;
            // At pose 0, e is 0 and the scale is from; at pose 1, e is 1. Halfway, e is about
            // 1.088, so from 0.7 gives a scale of about 1.026.
            const float u = pose - 1;
            const float e = 1 + (s + 1) * u * u * u + s * u * u;
            k = from + (1 - from) * e;
        } else {
            k = 1 + (from - 1) * pose * pose;
        }
        // Keeps the scale from going negative, which would mirror the target, for instance with a
        // negative from.
        k = std::max(0.0f, k);
        t->SetLocalScale({k, k, 1});
    };
}

} // namespace engine
