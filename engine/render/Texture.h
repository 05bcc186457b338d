#pragma once
// A texture on the current drawing device and its size in pixels. The texture cache owns the handle;
// holders keep it only for the frame they draw in.
struct SDL_Texture;

namespace engine {

struct Texture {
    SDL_Texture* handle = nullptr;
    int width = 0;
    int height = 0;

    explicit operator bool() const { return handle != nullptr; }
};

} // namespace engine
