#pragma once
// Textures of one drawing device: art rasterised at the size it is drawn (SVG through SDL2_image's
// nanosvg) or loaded as is (PNG), grey copies, and anything else made from a surface (text lines). Kept
// by key within a memory budget; the least recently drawn go first, never one drawn this frame.
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class ArtLibrary;

class TextureCache {
public:
    static constexpr size_t kDefaultBudgetBytes = 96u << 20;

    TextureCache(SDL_Renderer* renderer, ArtLibrary& art, size_t budgetBytes = kDefaultBudgetBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's picture for drawing `pixelWidth` x `pixelHeight` pixels on screen. SVGs are rasterised
    // at that size to the nearest pixel (`exact`), so the picture is copied rather than stretched; a
    // picture whose size is changing from frame to frame asks for the size rounded up to a step instead,
    // so a scale tween does not make a texture per frame. Empty when the art is missing.
    Texture ForSprite(const Sprite& sprite, float pixelWidth, float pixelHeight, bool grey = false,
                      bool exact = true);
    // The sprite's nine slices put together into one picture of `width` x `height` pixels, so that a
    // settled frame is one copy: the art rasterised at `own` (the whole sprite's size on screen), its
    // corners kept, its edges and middle stretched between them (filtered as the device stretches a
    // texture), the borders `drawn` pixels wide. Empty when the art is missing, is too large, or its
    // borders do not fall on whole texels (the cells are then drawn one by one).
    Texture ForSliced(const Sprite& sprite, Vector2 own, SpriteBorder drawn, int width, int height, bool grey = false);
    // A small white texture for solid shapes.
    Texture White();
    // The texture under `key`, made from the surface `make` returns (which the cache frees) the first
    // time; a null surface is remembered as empty. `grey` keys a desaturated copy of the same picture.
    Texture Get(const std::string& key, const std::function<SDL_Surface*()>& make, bool grey = false);

    // Marks the start of a frame, for the least-recently-drawn order.
    void NextFrame() { ++frame_; }
    size_t count() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    void Clear();

    // The size an SVG is rasterised at to be drawn `pixels` wide: exactly, or rounded up to a step.
    static int ExactRasterSize(float pixels);
    static int RasterSize(float pixels);
    // Replaces each pixel by its luminance, keeping alpha; returns a new RGBA surface.
    static SDL_Surface* Desaturated(SDL_Surface* source);

private:
    struct Entry {
        Texture texture;
        size_t bytes = 0;
        uint64_t lastFrame = 0;
    };
    Texture Make(const std::string& key, SDL_Surface* surface);
    void Trim();

    SDL_Renderer* renderer_;
    ArtLibrary& art_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace engine
