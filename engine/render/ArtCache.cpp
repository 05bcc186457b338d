#include "engine/render/ArtCache.h"

#include "engine/Log.h"
#include "engine/PlatformFolders.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// "NFART" and the layout's version: a change of layout makes every old entry a miss, not a misread.
constexpr std::array<char, 8> kMagic = {'N', 'F', 'A', 'R', 'T', '0', '0', '1'};

// Little-endian fields after the magic: the key (content CRC and length, the size asked for), the pixels'
// CRC and the picture's own size (the rasteriser keeps the art's proportions, so it may be smaller than
// asked); the pixels (RGBA32, rows without padding) follow.
struct Header {
    uint32_t contentCrc = 0;
    uint32_t pixelCrc = 0;
    uint64_t contentSize = 0;
    uint32_t askedWidth = 0;
    uint32_t askedHeight = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};
constexpr size_t kHeaderBytes = kMagic.size() + 4 + 4 + 8 + 4 * 4;
// Far above any art, and a bound on what a damaged header can make us allocate.
constexpr uint32_t kMaxSide = 8192;

void Put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint64_t Get(const unsigned char* in, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
    return v;
}

uint32_t Crc(const void* data, size_t size) {
    uLong c = crc32(0L, Z_NULL, 0);
    const auto* p = static_cast<const Bytef*>(data);
    // zlib takes the length as uInt; art is far below that, but stay correct past it.
    while (size > 0) {
        const uInt n = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        c = crc32(c, p, n);
        p += n;
        size -= n;
    }
    return static_cast<uint32_t>(c);
}

std::filesystem::path FolderFor(const Application& app) {
    const auto& dir = app.options().cacheDir;
    if (!dir) return PlatformFolders::CacheDir() / "art";
    if (dir->empty()) return {};
    return *dir / "art";
}

} // namespace

ArtCache::ArtCache(Application& app) : app_(app), folder_(FolderFor(app)) {
    // The frame that rasterised has been presented when the next one starts.
    hook_ = app_.AddFrameHook(FramePhase::FrameStart, [this] { StorePending(); });
}

ArtCache::~ArtCache() {
    app_.RemoveFrameHook(hook_);
    StorePending();
}

void ArtCache::StorePending() {
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (Pending& p : pending) {
        Store(p);
        SDL_FreeSurface(p.surface);
    }
}

SDL_Surface* ArtCache::RasteriseSvg(const ArtLibrary::Entry& art, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(art.svg.data(), static_cast<int>(art.svg.size()));
    if (!rw) return nullptr;
    // Unlike the other loaders this one takes no freesrc flag and never closes the stream.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

std::filesystem::path ArtCache::EntryFile(const ArtLibrary::Entry& art, int width, int height) const {
    char name[96];
    std::snprintf(name, sizeof name, "%08x-%zu-%dx%d.rgba", art.contentCrc, art.contentSize, width, height);
    return folder_ / name;
}

ArtCache::Load ArtCache::TryLoad(const std::filesystem::path& file, const ArtLibrary::Entry& art, int width,
                                 int height, SDL_Surface*& out) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Load::Absent;
    std::array<unsigned char, kHeaderBytes> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return Load::Bad;
    if (std::memcmp(head.data(), kMagic.data(), kMagic.size()) != 0) return Load::Bad;
    const unsigned char* f = head.data() + kMagic.size();
    Header h;
    h.contentCrc = static_cast<uint32_t>(Get(f, 4));
    h.pixelCrc = static_cast<uint32_t>(Get(f + 4, 4));
    h.contentSize = Get(f + 8, 8);
    h.askedWidth = static_cast<uint32_t>(Get(f + 16, 4));
    h.askedHeight = static_cast<uint32_t>(Get(f + 20, 4));
    h.width = static_cast<uint32_t>(Get(f + 24, 4));
    h.height = static_cast<uint32_t>(Get(f + 28, 4));
    if (h.contentCrc != art.contentCrc || h.contentSize != art.contentSize ||
        h.askedWidth != static_cast<uint32_t>(width) || h.askedHeight != static_cast<uint32_t>(height))
        return Load::Bad;
    if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide) return Load::Bad;
    width = static_cast<int>(h.width);
    height = static_cast<int>(h.height);
    const size_t pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return Load::Bad;
    bool ok = true;
    if (s->pitch == width * 4) {
        ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels), static_cast<std::streamsize>(pixelBytes)));
    } else {
        for (int y = 0; ok && y < height; ++y)
            ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, width * 4));
    }
    // Nothing may follow the pixels: a longer file is not what this layout writes.
    if (ok) ok = in.peek() == std::char_traits<char>::eof();
    if (ok) {
        uLong c = crc32(0L, Z_NULL, 0);
        for (int y = 0; y < height; ++y)
            c = crc32(c, static_cast<const Bytef*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, static_cast<uInt>(width * 4));
        ok = static_cast<uint32_t>(c) == h.pixelCrc;
    }
    if (!ok) {
        SDL_FreeSurface(s);
        return Load::Bad;
    }
    out = s;
    return Load::Hit;
}

void ArtCache::Store(const Pending& p) {
    SDL_Surface* surface = p.surface;
    const std::filesystem::path& file = p.file;
    const int width = p.width, height = p.height;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    std::string bytes;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    bytes.reserve(kHeaderBytes + rowBytes * static_cast<size_t>(rgba->h));
    bytes.append(kMagic.data(), kMagic.size());
    std::string pixels;
    pixels.reserve(rowBytes * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        pixels.append(static_cast<const char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, rowBytes);
    if (rgba != surface) SDL_FreeSurface(rgba);
    Put(bytes, p.contentCrc, 4);
    Put(bytes, Crc(pixels.data(), pixels.size()), 4);
    Put(bytes, p.contentSize, 8);
    Put(bytes, static_cast<uint64_t>(width), 4);
    Put(bytes, static_cast<uint64_t>(height), 4);
    Put(bytes, static_cast<uint64_t>(surface->w), 4);
    Put(bytes, static_cast<uint64_t>(surface->h), 4);
    bytes += pixels;

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // A name of this process's own, so two runs writing the same entry do not mix their bytes.
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(static_cast<long>(getpid()));
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    }
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        // A full disk or a read-only home costs only speed; say so once.
        if (!storeFailed_) Log::Info("render: art cache {} cannot be written; art is rasterised each run", folder_.string());
        storeFailed_ = true;
    }
}

SDL_Surface* ArtCache::Rasterise(const ArtLibrary::Entry& art, int width, int height) {
    if (folder_.empty()) return RasteriseSvg(art, width, height);
    const std::filesystem::path file = EntryFile(art, width, height);
    SDL_Surface* cached = nullptr;
    const Load load = TryLoad(file, art, width, height, cached);
    if (load == Load::Hit) {
        ++counts_.hits;
        return cached;
    }
    if (load == Load::Bad) {
        ++counts_.rejected;
        Log::Debug("render: art cache entry {} is not sound; rasterising again", file.string());
    } else {
        ++counts_.misses;
    }
    SDL_Surface* s = RasteriseSvg(art, width, height);
    if (s) {
        if (SDL_Surface* copy = SDL_DuplicateSurface(s))
            pending_.push_back({file, art.contentCrc, art.contentSize, width, height, copy});
    }
    return s;
}

} // namespace engine
