/*
 * Loads libcurl through SDL's shared-object loader and fills a table of function pointers, so
 * callers reach curl through a CurlLibrary object. Get and LoadError both go through Process,
 * whose first call opens and initialises the library and whose later calls return that stored
 * outcome. Open tries its names in order and accepts a library only when each lookup succeeded.
 */
#include "engine/CurlLibrary.h"

#include "engine/Log.h"

#include <SDL_loadso.h>

#include <memory>
#include <mutex>

namespace engine {
namespace {

// The runtime's soname on Linux; Android packages carry it unversioned.
constexpr const char* kNames[] = {"libcurl.so.4", "libcurl.so"};

// The slot's declared type supplies the cast, so the signatures in CurlLibrary must match curl's
// own. `missing` keeps the first name that failed; Open ignores the returned flag and tests
// `missing` once after all the lookups.
template <class F>
bool Find(void* handle, F& slot, const char* name, std::string& missing) {
    slot = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    if (!slot && missing.empty()) missing = name;
    return slot != nullptr;
}

struct Loaded {
    const CurlLibrary* library = nullptr;
    std::string error;
};

Loaded& Process() {
    // Opened once per process, like libcurl's own global initialisation, which must not run twice.
    static Loaded loaded;
    static std::once_flag once;
    // Threads arriving during the first call wait here until the lambda ends, so none sees a
    // half-filled result. A failed open also returns normally, which uses up the flag: it is not
    // tried again.
    std::call_once(once, [] {
        loaded.library = CurlLibrary::Open(kNames, static_cast<int>(std::size(kNames)), loaded.error);
        if (!loaded.library) {
            Log::Error("web: {}; every request will fail", loaded.error);
            return;
        }
        const CURLcode rc = loaded.library->global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) Log::Error("web: curl_global_init failed: {}", loaded.library->easy_strerror(rc));
    });
    return loaded;
}

} // namespace

const CurlLibrary* CurlLibrary::Get() { return Process().library; }

const std::string& CurlLibrary::LoadError() { return Process().error; }

// Success is told by the pointer, not by `why`, which may still hold the reason an earlier name
// was passed over. A missing entry point replaces an open failure, but not the reverse: if
// libcurl.so.4 lacks curl_url and libcurl.so does not open, `why` stays "libcurl.so.4 has no
// curl_url".
const CurlLibrary* CurlLibrary::Open(const char* const* names, int count, std::string& why) {
    why.clear();
    for (int i = 0; i < count; ++i) {
        void* handle = SDL_LoadObject(names[i]);
        if (!handle) {
            if (why.empty()) why = std::string("cannot open ") + names[i] + ": " + SDL_GetError();
            continue;
        }
        auto lib = std::make_unique<CurlLibrary>();
        std::string missing;
        Find(handle, lib->global_init, "curl_global_init", missing);
        Find(handle, lib->easy_strerror, "curl_easy_strerror", missing);
        Find(handle, lib->easy_init, "curl_easy_init", missing);
        Find(handle, lib->easy_cleanup, "curl_easy_cleanup", missing);
        Find(handle, lib->easy_setopt, "curl_easy_setopt", missing);
        Find(handle, lib->easy_getinfo, "curl_easy_getinfo", missing);
        Find(handle, lib->easy_nextheader, "curl_easy_nextheader", missing);
        Find(handle, lib->multi_init, "curl_multi_init", missing);
        Find(handle, lib->multi_cleanup, "curl_multi_cleanup", missing);
        Find(handle, lib->multi_add_handle, "curl_multi_add_handle", missing);
        Find(handle, lib->multi_remove_handle, "curl_multi_remove_handle", missing);
        Find(handle, lib->multi_perform, "curl_multi_perform", missing);
        Find(handle, lib->multi_info_read, "curl_multi_info_read", missing);
        Find(handle, lib->multi_strerror, "curl_multi_strerror", missing);
        Find(handle, lib->slist_append, "curl_slist_append", missing);
        Find(handle, lib->slist_free_all, "curl_slist_free_all", missing);
        Find(handle, lib->url, "curl_url", missing);
        Find(handle, lib->url_cleanup, "curl_url_cleanup", missing);
        Find(handle, lib->url_set, "curl_url_set", missing);
        Find(handle, lib->url_get, "curl_url_get", missing);
        Find(handle, lib->url_strerror, "curl_url_strerror", missing);
        Find(handle, lib->free, "curl_free", missing);
        Find(handle, lib->version_info, "curl_version_info", missing);
        if (!missing.empty()) {
            // Too old a libcurl (the header iteration came with 7.83): say so rather than crash later.
            why = std::string(names[i]) + " has no " + missing;
            // The rejected library is closed by hand; its table is freed by `lib` going out of
            // scope.
            SDL_UnloadObject(handle);
            continue;
        }
        lib->handle_ = handle;
        // Kept open for the rest of the process: libcurl cannot be cleanly unloaded once initialised.
        return lib.release();
    }
    return nullptr;
}

} // namespace engine
