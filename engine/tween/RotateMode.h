#pragma once

namespace engine {

// How a rotation tween reads its target angles.
enum class RotateMode {
    Shortest,  // 350 -> 10 turns 20 degrees forward, not 340 back
    Beyond360, // the angles as given, so 0 -> 720 spins twice
};

} // namespace engine
