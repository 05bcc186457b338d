#include "engine/render/SdlVideo.h"

#include <SDL.h>

namespace engine {

SdlVideo::SdlVideo(const std::string& driver) {
    // The hint outranks SDL_VIDEODRIVER for this start only; later starts choose again.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    // A desktop screen saver has no business turning off while the game is shown.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!ok_) error_ = SDL_GetError();
}

SdlVideo::~SdlVideo() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlVideo::driver() const {
    const char* name = ok_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

} // namespace engine
