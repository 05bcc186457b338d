#pragma once
// Rasterised art kept between runs, so a warm start copies pixels instead of rasterising every SVG
// again. An entry is keyed by what it was made from: the file's content (CRC-32 and length) and the
// raster size, so an edited file simply misses. Nothing in the folder is trusted blindly: an entry whose
// header does not name exactly that content and size, whose length is wrong or whose pixels fail their
// checksum is ignored and written again. Entries are written to a temporary file and renamed, so a run
// killed halfway leaves no half entry behind.
//
// The folder is the platform's cache folder (PlatformFolders::CacheDir()/art), or the application's
// `cacheDir`/art; an empty `cacheDir` keeps nothing (tests).
#include "engine/Application.h"
#include "engine/render/ArtLibrary.h"

#include <cstdint>
#include <filesystem>
#include <optional>

struct SDL_Surface;

namespace engine {

class ArtCache final : public Service {
public:
    explicit ArtCache(Application& app);

    // `art` (an SVG) rasterised at `width` x `height`: from the cache when it holds a sound entry, else
    // rasterised and stored. Null when the SVG cannot be rasterised. The caller frees the surface.
    SDL_Surface* Rasterise(const ArtLibrary::Entry& art, int width, int height);

    // Empty: nothing is kept.
    const std::filesystem::path& folder() const { return folder_; }
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    // Where the entry for `art` at that size lives.
    std::filesystem::path EntryFile(const ArtLibrary::Entry& art, int width, int height) const;

    struct Counts {
        int hits = 0;     // served from the folder
        int misses = 0;   // no entry: rasterised
        int rejected = 0; // an entry that was not sound: rasterised and rewritten
    };
    const Counts& counts() const { return counts_; }

    // The SVG rasterised without the cache.
    static SDL_Surface* RasteriseSvg(const ArtLibrary::Entry& art, int width, int height);

private:
    enum class Load { Hit, Absent, Bad };
    Load TryLoad(const std::filesystem::path& file, const ArtLibrary::Entry& art, int width, int height,
                 SDL_Surface*& out) const;
    void Store(const std::filesystem::path& file, const ArtLibrary::Entry& art, int width, int height,
               SDL_Surface* surface);

    std::filesystem::path folder_;
    Counts counts_;
    bool storeFailed_ = false;
};

} // namespace engine
