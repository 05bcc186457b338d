#pragma once
// The controller every dialog carries: states "Open" and "Close", the bool "IsOpen" (true by default, so
// a dialog opens whenever it is shown), Open while IsOpen holds and Close once it is cleared, switching
// at once. Dialog code only watches the state names and their normalised time; how the states look is
// the drive's business (ScaleDrive gives the usual pop-in and shrink-out).
#include "engine/Ref.h"
#include "engine/anim/Animator.h"

#include <functional>

namespace engine {

class Transform;

class DialogController {
public:
    static constexpr const char* kOpen = "Open";
    static constexpr const char* kClose = "Close";
    static constexpr const char* kIsOpen = "IsOpen";

    struct Options {
        float openSeconds = 0.3f;
        float closeSeconds = 0.2f;
        // Called after each evaluation: whether the dialog is opening, and the pose 0..1 of that state.
        std::function<void(bool opening, float pose)> drive;
    };

    static void Setup(Animator& animator, Options options);
    static void Setup(Animator& animator) { Setup(animator, Options{}); }
    // Scales `target` from `from` to 1 while opening (with a small overshoot) and back while closing.
    static std::function<void(bool, float)> ScaleDrive(Transform& target, float from = 0.7f);
};

} // namespace engine
