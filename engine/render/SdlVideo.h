#pragma once
// The one place SDL's video subsystem is started and stopped. SDL counts starts per subsystem, so every
// holder (a window now, a second application in the same test process later) starts and stops it
// independently; the audio service does the same for SDL_INIT_AUDIO.
#include <string>

namespace engine {

class SdlVideo {
public:
    // Starts video on `driver` ("x11", "wayland", "dummy"; empty: SDL_VIDEODRIVER or SDL's choice).
    explicit SdlVideo(const std::string& driver = "");
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // The driver SDL is using, once started.
    std::string driver() const;

private:
    bool ok_ = false;
    std::string error_;
};

} // namespace engine
