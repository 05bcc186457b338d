/*
 * Builds the save and cache paths from SDL's folder on Android and from environment variables
 * elsewhere; the desktop branches only compute a path and create nothing.
 */
#include "engine/PlatformFolders.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

#ifdef __ANDROID__
fs::path PrefPath() {
    char* p = SDL_GetPrefPath("", "ninefold");
    if (!p) return fs::current_path();
    fs::path path(p);
    SDL_free(p);
    return path;
}
#endif

// The XDG rules say a relative value is to be ignored.
fs::path Xdg(const char* variable, const char* underHome) {
    // An unset, empty or relative value falls through to HOME; without a usable HOME the empty
    // result tells the caller to fall back to the working directory.
    if (const char* xdg = std::getenv(variable); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "ninefold";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / underHome / "ninefold";
    return {};
}

} // namespace

fs::path PlatformFolders::SaveDir() {
#ifdef __ANDROID__
    return PrefPath();
#else
    const fs::path p = Xdg("XDG_DATA_HOME", ".local/share");
    return p.empty() ? fs::current_path() / "ninefold-save" : p;
#endif
}

fs::path PlatformFolders::CacheDir() {
#ifdef __ANDROID__
    return PrefPath() / "cache";
#else
    const fs::path p = Xdg("XDG_CACHE_HOME", ".cache");
    return p.empty() ? fs::current_path() / "ninefold-cache" : p;
#endif
}

} // namespace engine
