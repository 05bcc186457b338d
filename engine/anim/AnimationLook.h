#pragma once

namespace engine {

// The procedural picture a stand-in skeletal animation draws while it plays: a soft dot breathing in and
// out, a white fade over the object's rectangle, rays flying out, or a bright bar crossing the rectangle.
enum class AnimationLook { None, Pulse, Flash, Burst, Sweep };

} // namespace engine
