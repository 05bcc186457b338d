#pragma once
// Where the game keeps what it writes: the save store and the caches. On Android both go under
// SDL_GetPrefPath (the app's private storage); on the desktop they follow the XDG rules. The build's
// own data is never written to (and inside a package cannot be).
#include <filesystem>

namespace engine {

class PlatformFolders {
public:
    // $XDG_DATA_HOME/ninefold, else ~/.local/share/ninefold; Android: the pref path.
    static std::filesystem::path SaveDir();
    // $XDG_CACHE_HOME/ninefold, else ~/.cache/ninefold; Android: the pref path's cache/.
    static std::filesystem::path CacheDir();
};

} // namespace engine
