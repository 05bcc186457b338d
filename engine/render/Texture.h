#pragma once
// A texture on the current drawing device and its size in pixels. The texture cache owns the handle;
// holders keep it only for the frame they draw in. The serial tells two textures apart even when the
// device hands out the address of a freed one again. A solid texture is plain white all over: what it
// covers is a filled rectangle of the tint.
#include <cstdint>

struct SDL_Texture;

namespace engine {

struct Texture {
    SDL_Texture* handle = nullptr;
    int width = 0;
    int height = 0;
    uint64_t serial = 0;
    bool solid = false;

    explicit operator bool() const { return handle != nullptr; }
    bool operator==(const Texture&) const = default;
};

} // namespace engine
