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

constexpr int kMaxRaster = 4096;
// Serials of every texture made in this process, so no two are ever mistaken for each other.
uint64_t g_serial = 0;

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, ArtLibrary& art, size_t budgetBytes)
    : renderer_(renderer), art_(art), budget_(budgetBytes) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture.handle) SDL_DestroyTexture(e.texture.handle);
    entries_.clear();
    bytes_ = 0;
}

int TextureCache::ExactRasterSize(float pixels) {
    if (!(pixels > 0)) return 1;
    return std::clamp(static_cast<int>(std::lround(std::min(pixels, static_cast<float>(kMaxRaster)))), 1, kMaxRaster);
}

int TextureCache::RasterSize(float pixels) {
    if (!(pixels > 0)) return 1;
    const int n = static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(kMaxRaster))));
    const int step = n <= 32 ? 4 : 16;
    return std::clamp((n + step - 1) / step * step, 1, kMaxRaster);
}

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
            p[0] = p[1] = p[2] = static_cast<uint8_t>(luma);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

Texture TextureCache::Make(const std::string& key, SDL_Surface* surface) {
    Entry e;
    e.lastFrame = frame_;
    if (surface) {
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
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
    Trim();
    return t;
}

void TextureCache::Trim() {
    if (bytes_ <= budget_) return;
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
    const std::string full = grey ? key + "#grey" : key;
    if (auto it = entries_.find(full); it != entries_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    SDL_Surface* surface = make();
    if (grey && surface) {
        SDL_Surface* g = Desaturated(surface);
        SDL_FreeSurface(surface);
        surface = g;
    }
    return Make(full, surface);
}

Texture TextureCache::White() {
    return Get("#white", [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        return s;
    });
}

Texture TextureCache::ForSprite(const Sprite& sprite, float pixelWidth, float pixelHeight, bool grey, bool exact) {
    if (sprite.solid) return White();
    if (sprite.name.empty()) return {};
    const ArtLibrary::Entry* entry = art_.Find(sprite.name);
    if (!entry) return {};
    if (entry->kind == ArtLibrary::Kind::Png) {
        const std::filesystem::path path = entry->path;
        return Get("png:" + sprite.name, [path] {
            SDL_RWops* rw = DataFile::Open(path);
            return rw ? IMG_Load_RW(rw, 1) : nullptr;
        }, grey);
    }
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

} // namespace engine
