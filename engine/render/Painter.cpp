#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t Channel(float v) {
    if (!(v > 0)) return 0;
    return static_cast<uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

// Upright and not mirrored: lower-left really is lower left.
bool Upright(const Painter::Corners& c) {
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x && c[0].x < c[1].x &&
           c[0].y < c[3].y;
}

// `v` texels, when it is a whole number of them.
bool WholeTexels(float v, int& out) {
    const float r = std::round(v);
    if (std::abs(v - r) > 1e-3f) return false;
    out = static_cast<int>(r);
    return true;
}

SDL_BlendMode SdlBlend(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

} // namespace

Painter::Painter(SDL_Renderer* renderer, Vector2 screenSize) : renderer_(renderer), screen_(screenSize) {
    SDL_RendererInfo info;
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Painter::Clear(Color color) {
    Command c;
    c.clear = true;
    c.color = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    commands_.push_back(c);
}

bool Painter::IsUpright(const Corners& corners) { return Upright(corners); }

Painter::Corners Painter::RectCorners(Rect r) {
    return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMin(), r.yMax()}};
}

void Painter::DrawQuad(const Texture& texture, const Corners& corners, Color tint, BlendMode blend, Rect uv) {
    if (!texture || !renderer_ || !(tint.a > 0)) return;
    Command c;
    c.color = {Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    if (c.color[3] == 0) return;
    c.blend = blend;
    c.texture = texture;
    c.corners = corners;
    c.uv = uv;
    commands_.push_back(c);
    ++quads_;
}

void Painter::Flush() {
    for (; flushed_ < commands_.size(); ++flushed_) Send(commands_[flushed_]);
}

bool Painter::SendFill(const Command& c) {
    const Corners& k = c.corners;
    if (!c.texture.solid || !Upright(k)) return false;
    // Edges rounded to whole pixels cover the pixels whose centres the quad covers, as its triangles would.
    const int x0 = static_cast<int>(std::lround(k[0].x)), x1 = static_cast<int>(std::lround(k[1].x));
    const int y0 = static_cast<int>(std::lround(screen_.y - k[3].y));
    const int y1 = static_cast<int>(std::lround(screen_.y - k[0].y));
    ++copies_;
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(c.blend));
    SDL_SetRenderDrawColor(renderer_, c.color[0], c.color[1], c.color[2], c.color[3]);
    SDL_RenderFillRect(renderer_, &r);
    return true;
}

bool Painter::SendCopy(const Command& c) {
    const Corners& k = c.corners;
    if (!Upright(k)) return false;
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    const float tw = static_cast<float>(c.texture.width), th = static_cast<float>(c.texture.height);
    if (!WholeTexels(c.uv.xMin() * tw, u0) || !WholeTexels(c.uv.xMax() * tw, u1) ||
        !WholeTexels(c.uv.yMin() * th, v0) || !WholeTexels(c.uv.yMax() * th, v1))
        return false;
    // The whole texture only: the cells of a sliced picture meet their stretched neighbours on fractions
    // of a pixel, which only the triangles keep.
    if (std::min(u0, u1) != 0 || std::max(u0, u1) != c.texture.width || std::min(v0, v1) != 0 ||
        std::max(v0, v1) != c.texture.height)
        return false;
    int flip = SDL_FLIP_NONE;
    if (u1 < u0) {
        std::swap(u0, u1);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (v1 < v0) {
        std::swap(v0, v1);
        flip |= SDL_FLIP_VERTICAL;
    }
    const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
    const float w = k[1].x - k[0].x, h = k[3].y - k[0].y;
    const float sw = static_cast<float>(src.w), sh = static_cast<float>(src.h);
    if (std::abs(w - sw) >= 1 || std::abs(h - sh) >= 1) return false;
    // Drawn at the texture's own size on whole pixels, centred where the quad is.
    const SDL_FRect dst{std::round(k[0].x + (w - sw) / 2), std::round(screen_.y - k[3].y + (h - sh) / 2), sw, sh};
    SDL_Texture* t = c.texture.handle;
    SDL_SetTextureColorMod(t, c.color[0], c.color[1], c.color[2]);
    SDL_SetTextureAlphaMod(t, c.color[3]);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, t, &src, &dst);
    else SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++copies_;
    return true;
}

void Painter::Send(const Command& c) {
    if (c.clear) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.color[0], c.color[1], c.color[2], c.color[3]);
        SDL_RenderClear(renderer_);
        return;
    }
    if (SendFill(c)) return;
    SDL_Texture* t = c.texture.handle;
    const SDL_BlendMode mode = SdlBlend(c.blend);
    SDL_SetTextureBlendMode(t, mode);

    if (SendCopy(c)) return;
    const Corners& k = c.corners;

    // The tint is in the vertices; the texture's own modulation stays neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const SDL_Color col{c.color[0], c.color[1], c.color[2], c.color[3]};
    // Texture coordinates of lower-left, lower-right, upper-right, upper-left.
    const SDL_FPoint tex[4] = {{c.uv.xMin(), c.uv.yMax()}, {c.uv.xMax(), c.uv.yMax()}, {c.uv.xMax(), c.uv.yMin()},
                               {c.uv.xMin(), c.uv.yMin()}};
    SDL_Vertex v[4];
    for (size_t i = 0; i < 4; ++i) {
        // SDL's pixels grow downwards from the top left.
        v[i].position = {k[i].x, screen_.y - k[i].y};
        v[i].color = col;
        v[i].tex_coord = tex[i];
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (software_ && !Upright(k)) {
        // SDL 2.26's software renderer turns a two-triangle rectangle into a rotated copy and gets
        // quarter turns wrong; single triangles take its exact triangle path.
        SDL_RenderGeometry(renderer_, t, v, 4, indices, 3);
        SDL_RenderGeometry(renderer_, t, v, 4, indices + 3, 3);
    } else {
        SDL_RenderGeometry(renderer_, t, v, 4, indices, 6);
    }
    ++meshes_;
}

} // namespace engine
