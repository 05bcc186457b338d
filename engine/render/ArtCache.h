#pragma once
// Rasterised art kept between runs, so a warm start copies pixels instead of rasterising every SVG
// again. An entry is keyed by what it was made from: the file's content (CRC-32 and length) and the
// raster size, so an edited file simply misses. Nothing in the folder is trusted blindly: an entry whose
// header does not name exactly that content and size, whose length is wrong or whose pixels fail their
// checksum is ignored and written again. Entries are written to a temporary file and renamed, so a run
// killed halfway leaves no half entry behind. New entries are written at the start of the frame after
// the one that rasterised them (or when the application ends), so the frame that needs the art is not
// kept waiting for the disk.
//
// The folder is the platform's cache folder (PlatformFolders::CacheDir()/art), or the application's
// `cacheDir`/art; an empty `cacheDir` keeps nothing (tests).
#include "engine/Application.h"
#include "engine/render/ArtLibrary.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

struct SDL_Surface;

namespace engine {

class ArtCache final : public Service {
public:
    explicit ArtCache(Application& app);
    ~ArtCache() override;
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // `art` (an SVG) rasterised at `width` x `height`: from the cache when it holds a sound entry, else
    // rasterised and kept to be stored. Null when the SVG cannot be rasterised. The caller frees the surface.
    SDL_Surface* Rasterise(const ArtLibrary::Entry& art, int width, int height);
    // Writes the entries rasterised since the last call (done at each frame's start and at quit).
    void StorePending();
    size_t pendingCount() const { return pending_.size(); }
    void OnApplicationQuit() override { StorePending(); }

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

    struct Pending {
        std::filesystem::path file;
        uint32_t contentCrc = 0;
        uint64_t contentSize = 0;
        int width = 0;
        int height = 0;
        SDL_Surface* surface = nullptr; // a copy of what was handed out, owned here
    };
    void Store(const Pending& p);

    Application& app_;
    int hook_ = -1;
    std::filesystem::path folder_;
    std::vector<Pending> pending_;
    Counts counts_;
    bool storeFailed_ = false;
};

} // namespace engine
