#pragma once

namespace engine {

// Simple: the sprite at its own size. Sliced: stretched to the renderer's size in nine parts, the
// sprite's borders keeping their size.
enum class SpriteDrawMode { Simple, Sliced };

} // namespace engine
