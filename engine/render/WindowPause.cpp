#include "engine/render/WindowPause.h"

#include "engine/Log.h"

#include <SDL.h>

namespace engine {

void WindowPause::Set(uint8_t reasons) {
    const bool was = holding();
    reasons_ = static_cast<uint8_t>(reasons_ | reasons);
    if (!was && holding()) {
        Log::Debug("window: to the background; pausing");
        app_.SetPaused(true);
    }
}

void WindowPause::Clear(uint8_t reasons) {
    const bool was = holding();
    reasons_ = static_cast<uint8_t>(reasons_ & ~reasons);
    if (was && !holding()) {
        Log::Debug("window: back in the foreground; resuming");
        app_.SetPaused(false);
    }
}

bool WindowPause::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: Set(Background); return true;
    // Resumed once the app is really back, not when it is about to be.
    case SDL_APP_WILLENTERFOREGROUND: return true;
    case SDL_APP_DIDENTERFOREGROUND: Clear(Background); return true;
    case SDL_WINDOWEVENT: break;
    default: return false;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: Set(Minimised); return true;
    case SDL_WINDOWEVENT_HIDDEN: Set(Hidden); return true;
    // A window shown again, or restored from the task bar, is neither minimised nor hidden any more
    // (window managers differ in which of the two they report).
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: Clear(Minimised | Hidden); return true;
#ifndef __ANDROID__
    // On a phone a lost focus (the notification shade) is not the background; the app events say when.
    case SDL_WINDOWEVENT_FOCUS_LOST: Set(Unfocused); return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Clear(Unfocused); return true;
#endif
    default: return false;
    }
}

} // namespace engine
