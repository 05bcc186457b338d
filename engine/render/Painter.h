#pragma once
// The one drawing path: every picture, text line and shape of every back-end ends as a textured,
// tinted quad given by its four corners in screen pixels (bottom-left origin), drawn with
// SDL_RenderGeometry. Rotation and scale are already in the corners.
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <array>

struct SDL_Renderer;

namespace engine {

class Painter {
public:
    // Corners in the order lower-left, lower-right, upper-right, upper-left of the picture.
    using Corners = std::array<Vector2, 4>;

    Painter(SDL_Renderer* renderer, Vector2 screenSize);

    Vector2 screenSize() const { return screen_; }
    SDL_Renderer* renderer() const { return renderer_; }

    void Clear(Color color);
    // `uv` picks the part of the texture (0..1, origin at the texture's top left, as images are stored).
    void DrawQuad(const Texture& texture, const Corners& corners, Color tint, BlendMode blend = BlendMode::Alpha,
                  Rect uv = {0, 0, 1, 1});
    // An upright rectangle of screen pixels.
    static Corners RectCorners(Rect screenRect);

    // Quads drawn since construction (those with nothing visible are skipped).
    int quadCount() const { return quads_; }

private:
    SDL_Renderer* renderer_;
    Vector2 screen_;
    bool software_ = false;
    int quads_ = 0;
};

} // namespace engine
