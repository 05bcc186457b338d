#pragma once
#include "engine/render/RenderBackend.h"

#include <string>

namespace engine {

struct RenderConfig {
    RenderBackend backend = RenderBackend::None;
    // The screen of the software surface and of no drawing, in pixels.
    int width = 720;
    int height = 1280;
    // Window only. Its size in desktop points; zero: 450 x 800, shrunk to fit the desktop.
    int windowWidth = 0;
    int windowHeight = 0;
    std::string title = "ninefold";
    std::string videoDriver; // empty: SDL_VIDEODRIVER or SDL's choice
    bool vsync = true;
};

} // namespace engine
