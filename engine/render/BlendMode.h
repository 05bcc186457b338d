#pragma once

namespace engine {

// How a drawn quad meets what is below: ordinary alpha blending, or added light.
enum class BlendMode { Alpha, Additive };

} // namespace engine
