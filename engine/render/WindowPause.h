#pragma once
// Going to the background, as the window back-end hears it, becomes the application's pause: Android's
// will-enter-background, a minimised or hidden window, and on the desktop a window that lost the focus
// (the desktop's way of putting a game aside). Any of them pauses; the application resumes only when
// every one has come back (did-enter-foreground, restored or shown, focus regained). A pause is sent
// once however many of them arrive together (minimise and hide), and a return that follows no pause
// sends nothing.
#include "engine/Application.h"

#include <cstdint>

union SDL_Event;

namespace engine {

class WindowPause final : public Service {
public:
    explicit WindowPause(Application& app) : app_(app) {}

    // Looks at one event; true when it was one of the events above.
    bool Handle(const SDL_Event& event);
    // Whether this back-end holds the application paused.
    bool holding() const { return reasons_ != 0; }

private:
    enum Reason : uint8_t { Background = 1, Minimised = 2, Hidden = 4, Unfocused = 8 };
    void Set(uint8_t reasons);
    void Clear(uint8_t reasons);

    Application& app_;
    uint8_t reasons_ = 0;
};

} // namespace engine
