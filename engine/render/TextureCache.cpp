/*
 * Turns sprite art and other surfaces into SDL textures and keeps them in a map by string key. The
 * sprite methods settle the size to make, put it in the key where it matters, and hand Get a
 * function that produces the surface. On a hit Get just restamps the entry with the current frame;
 * on a miss it runs the function, greys the result if asked, and passes it to Make, which uploads
 * it and lets Trim evict older entries. Eviction compares frame stamps, so NextFrame has to be
 * called between frames: entries stamped with the current frame are never evicted.
 */
#include "engine/render/TextureCache.h"

#include "engine/Log.h"
#include "engine/DataFile.h"
#include "engine/render/ArtCache.h"
#include "engine/render/ArtLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// Longest side, in pixels, of a raster or of an assembled sliced picture.
constexpr int kMaxRaster = 4096;
// Serials of every texture made in this process, so no two are ever mistaken for each other.
uint64_t g_serial = 0;

// `v` as a whole number, when it is one.
bool Whole(float v, int& out) {
    const float r = std::round(v);
    // Written as a negated comparison so that NaN is refused too. 30.0004 passes as 30; 26.6
    // fails.
    if (!(std::abs(v - r) <= 1e-3f)) return false;
    out = static_cast<int>(r);
    return true;
}

// Where destination pixel `d` of `dn` samples a source span of `sn` pixels: the lower texel and the
// weight of the next, pixel centres on pixel centres (so an unstretched axis is copied as it is).
void Sample(int d, int dn, int sn, int& lower, float& weight) {
    // Doubling 2 texels to 4 pixels gives positions -0.25, 0.25, 0.75 and 1.25, clamped to 0,
    // 0.25, 0.75 and 1. The clamp repeats the edge texels, and keeps x from going negative so that
    // the cast below rounds down.
    const float x = std::clamp((static_cast<float>(d) + 0.5f) * static_cast<float>(sn) / static_cast<float>(dn) - 0.5f,
                               0.0f, static_cast<float>(sn - 1));
    lower = std::min(static_cast<int>(x), sn - 1);
    weight = x - static_cast<float>(lower);
}

// Writes `from` of `src` into `to` of `dst` (both RGBA32), stretched with the linear filter as a device
// stretches a texture, reading only texels of `from`; the pixels are written as they are, not blended.
void PutCell(SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, SDL_Rect to) {
    // A zero border gives cells with no width or height; there is nothing to sample or write for
    // them.
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    const auto texel = [src, from](int x, int y) {
        return static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(from.y + y) * src->pitch +
               static_cast<ptrdiff_t>(from.x + x) * 4;
    };
    for (int y = 0; y < to.h; ++y) {
        int y0 = 0;
        float fy = 0;
        Sample(y, to.h, from.h, y0, fy);
        // The neighbour stops at the cell's last row, as x1 does at its last column, so a
        // stretched edge never picks up colour from the slice beside it.
        const int y1 = std::min(y0 + 1, from.h - 1);
        auto* row = static_cast<uint8_t*>(dst->pixels) + static_cast<ptrdiff_t>(to.y + y) * dst->pitch +
                    static_cast<ptrdiff_t>(to.x) * 4;
        for (int x = 0; x < to.w; ++x) {
            int x0 = 0;
            float fx = 0;
            Sample(x, to.w, from.w, x0, fx);
            const int x1 = std::min(x0 + 1, from.w - 1);
            const uint8_t *a = texel(x0, y0), *b = texel(x1, y0), *c = texel(x0, y1), *d = texel(x1, y1);
            for (int k = 0; k < 4; ++k) {
                const float top = static_cast<float>(a[k]) + (static_cast<float>(b[k]) - static_cast<float>(a[k])) * fx;
                const float low = static_cast<float>(c[k]) + (static_cast<float>(d[k]) - static_cast<float>(c[k])) * fx;
                // Both weights lie in 0 to 1, so the mix stays between the four texels' values and
                // fits a byte after rounding.
                row[x * 4 + k] = static_cast<uint8_t>(std::lround(top + (low - top) * fy));
            }
        }
    }
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, ArtLibrary& art, size_t budgetBytes)
    : renderer_(renderer), art_(art), budget_(budgetBytes) {}

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// as well.
TextureCache::~TextureCache() { Clear(); }

// Every handle given out before this call is dead afterwards. Entries remembered as empty have no
// texture to destroy.
void TextureCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture.handle) SDL_DestroyTexture(e.texture.handle);
    entries_.clear();
    bytes_ = 0;
}

int TextureCache::ExactRasterSize(float pixels) {
    if (!(pixels > 0)) return 1;
    // Capped while still a float, so a huge or infinite size is never converted to an integer out
    // of range. The lower clamp matters for sizes such as 0.3, which round to 0.
    return std::clamp(static_cast<int>(std::lround(std::min(pixels, static_cast<float>(kMaxRaster)))), 1, kMaxRaster);
}

int TextureCache::RasterSize(float pixels) {
    if (!(pixels > 0)) return 1;
    const int n = static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(kMaxRaster))));
    // Steps of 4 up to 32 and of 16 above: 30 becomes 32, 33 becomes 48, and 100.4 is first raised
    // to 101 and then to 112.
    const int step = n <= 32 ? 4 : 16;
    return std::clamp((n + step - 1) / step * step, 1, kMaxRaster);
}

// The source is left for the caller to free, and so is the result. Null when the conversion fails.
SDL_Surface* TextureCache::Desaturated(SDL_Surface* source) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = row + x * 4;
            // Rec. 601 weights: the grey a player reads as equally bright as the colour.
            const int luma = (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000;
            // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and
            // pure red becomes 76. Byte 3, the alpha, is not touched.
            p[0] = p[1] = p[2] = static_cast<uint8_t>(luma);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// Takes ownership of the surface and frees it whether or not the upload works. A failure is stored
// as an entry with no texture and no bytes, so later calls with this key find it instead of trying
// again.
Texture TextureCache::Make(const std::string& key, SDL_Surface* surface) {
    Entry e;
    e.lastFrame = frame_;
    if (surface) {
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            // Incremented before use, so a real texture never has serial 0, the value an empty
            // Texture carries.
            e.texture = {t, surface->w, surface->h, ++g_serial};
            e.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
        } else {
            Log::Warn("render: texture '{}' cannot be made: {}", key, SDL_GetError());
        }
        SDL_FreeSurface(surface);
    }
    bytes_ += e.bytes;
    const Texture t = e.texture;
    entries_[key] = e;
    // Runs after the insertion so that the new bytes count; the new entry itself carries the
    // current frame and cannot be chosen.
    Trim();
    return t;
}

// Evicts from the oldest frame onwards and stops as soon as the total fits. If what was used this
// frame exceeds the budget by itself, the cache stays over it.
void TextureCache::Trim() {
    if (bytes_ <= budget_) return;
    // Victims are gathered as keys first, since erasing from the map while looping over it would
    // invalidate the iterator.
    std::vector<std::pair<uint64_t, std::string>> old;
    for (const auto& [key, e] : entries_)
        if (e.lastFrame < frame_) old.emplace_back(e.lastFrame, key);
    std::sort(old.begin(), old.end());
    for (const auto& [frame, key] : old) {
        if (bytes_ <= budget_) break;
        auto it = entries_.find(key);
        bytes_ -= it->second.bytes;
        if (it->second.texture.handle) SDL_DestroyTexture(it->second.texture.handle);
        entries_.erase(it);
    }
}

Texture TextureCache::Get(const std::string& key, const std::function<SDL_Surface*()>& make, bool grey) {
    // The suffix lets the colour and grey versions live side by side and age separately.
    const std::string full = grey ? key + "#grey" : key;
    if (auto it = entries_.find(full); it != entries_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    SDL_Surface* surface = make();
    if (grey && surface) {
        SDL_Surface* g = Desaturated(surface);
        SDL_FreeSurface(surface);
        // If the grey copy failed this is null, and Make records the key as empty.
        surface = g;
    }
    return Make(full, surface);
}

Texture TextureCache::White() {
    Texture t = Get("#white", [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        return s;
    });
    // Set on the returned copy, as the cached entry does not hold the flag. It stays false if the
    // texture could not be made.
    t.solid = static_cast<bool>(t);
    return t;
}

Texture TextureCache::ForSprite(const Sprite& sprite, float pixelWidth, float pixelHeight, bool grey, bool exact) {
    if (sprite.solid) return White();
    if (sprite.name.empty()) return {};
    const ArtLibrary::Entry* entry = art_.Find(sprite.name);
    if (!entry) return {};
    if (entry->kind == ArtLibrary::Kind::Png) {
        const std::filesystem::path path = entry->path;
        // No size in the key: a PNG is loaded at its own size, and one texture serves every drawn
        // size. The 1 passed to IMG_Load_RW makes it close the stream.
        return Get("png:" + sprite.name, [path] {
            SDL_RWops* rw = DataFile::Open(path);
            return rw ? IMG_Load_RW(rw, 1) : nullptr;
        }, grey);
    }
    // Width and height are rounded separately, and the key uses the rounded values, so nearby
    // sizes that round alike share one texture.
    const int w = exact ? ExactRasterSize(pixelWidth) : RasterSize(pixelWidth);
    const int h = exact ? ExactRasterSize(pixelHeight) : RasterSize(pixelHeight);
    const std::string key = "svg:" + sprite.name + "@" + std::to_string(w) + "x" + std::to_string(h);
    const std::string name = sprite.name;
    return Get(key, [entry, w, h, name] {
        // Library entries stay where they are until the folder changes.
        SDL_Surface* s = Application::Current().GetService<ArtCache>().Rasterise(*entry, w, h);
        if (!s) Log::Warn("render: art '{}' cannot be rasterised: {}", name, IMG_GetError());
        return s;
    }, grey);
}

// The checks come before Get, so a refusal is not cached and is worked out again on each call.
Texture TextureCache::ForSliced(const Sprite& sprite, Vector2 own, SpriteBorder drawn, int width, int height,
                                bool grey) {
    if (sprite.solid || sprite.name.empty() || sprite.size.x <= 0 || sprite.size.y <= 0) return {};
    if (width <= 0 || height <= 0 || width > kMaxRaster || height > kMaxRaster) return {};
    const ArtLibrary::Entry* entry = art_.Find(sprite.name);
    if (!entry) return {};
    const bool png = entry->kind == ArtLibrary::Kind::Png;
    int ow = ExactRasterSize(own.x), oh = ExactRasterSize(own.y);
    if (png) {
        // A PNG is not rasterised to order, so its cuts are measured at the sprite's own size and
        // `own` is ignored.
        ow = static_cast<int>(std::lround(sprite.size.x));
        oh = static_cast<int>(std::lround(sprite.size.y));
    }
    // The borders in texels of the raster (rows from the top) and in pixels of the picture.
    const SpriteBorder& b = sprite.border;
    int tl = 0, tr = 0, tb = 0, tt = 0;
    // A border of 20 in a picture 100 wide falls on texel 30 when the raster is 150 wide, but on
    // 26.6 at 133, which is refused. Borders that overlap are refused as well, as the middle would
    // have a negative size.
    if (!Whole(b.left / sprite.size.x * static_cast<float>(ow), tl) ||
        !Whole(b.right / sprite.size.x * static_cast<float>(ow), tr) ||
        !Whole(b.bottom / sprite.size.y * static_cast<float>(oh), tb) ||
        !Whole(b.top / sprite.size.y * static_cast<float>(oh), tt) || tl + tr > ow || tb + tt > oh)
        return {};
    const int dl = static_cast<int>(std::lround(drawn.left)), dr = static_cast<int>(std::lround(drawn.right));
    const int db = static_cast<int>(std::lround(drawn.bottom)), dt = static_cast<int>(std::lround(drawn.top));
    // Borders that exactly fill the picture are allowed; the middle cells are then empty and
    // PutCell skips them.
    if (dl < 0 || dr < 0 || db < 0 || dt < 0 || dl + dr > width || db + dt > height) return {};

    const std::string key = "slices:" + sprite.name + "@" + std::to_string(ow) + "x" + std::to_string(oh) + ":" +
                            std::to_string(dl) + "," + std::to_string(db) + "," + std::to_string(dr) + "," +
                            std::to_string(dt) + ":" + std::to_string(width) + "x" + std::to_string(height);
    const std::string name = sprite.name;
    return Get(key, [=]() -> SDL_Surface* {
        SDL_Surface* loaded = nullptr;
        if (png) {
            SDL_RWops* rw = DataFile::Open(entry->path);
            loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        } else {
            loaded = Application::Current().GetService<ArtCache>().Rasterise(*entry, ow, oh);
        }
        if (!loaded) {
            Log::Warn("render: art '{}' cannot be rasterised: {}", name, IMG_GetError());
            return nullptr;
        }
        // PutCell steps 4 bytes per texel, so whatever format the loader returned is converted
        // first.
        SDL_Surface* src = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        SDL_Surface* dst = src ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
        if (!dst) {
            if (src) SDL_FreeSurface(src);
            return nullptr;
        }
        SDL_FillRect(dst, nullptr, 0);
        SDL_LockSurface(src);
        SDL_LockSurface(dst);
        // Cut positions, with cell i between entries i and i + 1. A raster 60 wide with borders of
        // 10 is cut at 0, 10, 50, 60; drawn 200 wide with borders of 20 it lands on 0, 20, 180,
        // 200, so the middle 40 texels stretch over 160 pixels. Surface rows run downwards, so the
        // top border comes first in y.
        const int sx[4] = {0, tl, src->w - tr, src->w};
        const int sy[4] = {0, tt, src->h - tb, src->h};
        const int dx[4] = {0, dl, width - dr, width};
        const int dy[4] = {0, dt, height - db, height};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                PutCell(src, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]}, dst,
                        {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]});
        SDL_UnlockSurface(dst);
        SDL_UnlockSurface(src);
        SDL_FreeSurface(src);
        return dst;
    }, grey);
}

} // namespace engine
