#pragma once

namespace engine {

// The looks a block can take: as drawn; grey (a desaturated copy of its picture); grey and faded
// (half alpha, for pieces that cannot be placed); bright (light added over it, for highlights).
enum class MaterialLook { Normal, Grey, GreyFaded, Bright };

} // namespace engine
