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

} // namespace

Painter::Painter(SDL_Renderer* renderer, Vector2 screenSize) : renderer_(renderer), screen_(screenSize) {
    SDL_RendererInfo info;
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Painter::Clear(Color color) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(renderer_);
}

Painter::Corners Painter::RectCorners(Rect r) {
    return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMin(), r.yMax()}};
}

void Painter::DrawQuad(const Texture& texture, const Corners& corners, Color tint, BlendMode blend, Rect uv) {
    if (!texture || !renderer_ || !(tint.a > 0)) return;
    const SDL_Color c{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    if (c.a == 0) return;
    // Texture coordinates of lower-left, lower-right, upper-right, upper-left.
    const SDL_FPoint tex[4] = {{uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()},
                               {uv.xMin(), uv.yMin()}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // SDL's pixels grow downwards from the top left.
        v[i].position = {corners[static_cast<size_t>(i)].x, screen_.y - corners[static_cast<size_t>(i)].y};
        v[i].color = c;
        v[i].tex_coord = tex[i];
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(texture.handle, mode);
    if (software_ && !Upright(corners)) {
        // SDL 2.26's software renderer turns a two-triangle rectangle into a rotated copy and gets
        // quarter turns wrong; single triangles take its exact triangle path.
        SDL_RenderGeometry(renderer_, texture.handle, v, 4, indices, 3);
        SDL_RenderGeometry(renderer_, texture.handle, v, 4, indices + 3, 3);
    } else {
        SDL_RenderGeometry(renderer_, texture.handle, v, 4, indices, 6);
    }
    if (mode != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(texture.handle, SDL_BLENDMODE_BLEND);
    ++quads_;
}

} // namespace engine
