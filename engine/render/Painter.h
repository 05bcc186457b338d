#pragma once
// The one drawing path: every picture, text line and shape of every back-end ends as a textured,
// tinted quad given by its four corners in screen pixels (bottom-left origin). Quads are first written
// down, so that the render service can tell a frame that looks like the last one and skip it; Flush
// then sends them to the device: upright whole textures drawn at their own size (flipped or not) are
// copied (SDL_RenderCopyF, a plain blit), upright solid rectangles are filled (SDL_RenderFillRect);
// anything turned, stretched or cut (sliced cells, partial fills) goes through SDL_RenderGeometry.
// Rotation and scale are already in the corners.
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Painter {
public:
    // Corners in the order lower-left, lower-right, upper-right, upper-left of the picture.
    using Corners = std::array<Vector2, 4>;

    // One written-down drawing step; two frames with equal steps look the same.
    struct Command {
        bool clear = false;
        BlendMode blend = BlendMode::Alpha;
        std::array<uint8_t, 4> color{};
        Texture texture;
        Corners corners{};
        Rect uv;
        bool operator==(const Command&) const = default;
    };

    Painter(SDL_Renderer* renderer, Vector2 screenSize);

    Vector2 screenSize() const { return screen_; }
    SDL_Renderer* renderer() const { return renderer_; }

    void Clear(Color color);
    // `uv` picks the part of the texture (0..1, origin at the texture's top left, as images are stored).
    void DrawQuad(const Texture& texture, const Corners& corners, Color tint, BlendMode blend = BlendMode::Alpha,
                  Rect uv = {0, 0, 1, 1});
    // An upright rectangle of screen pixels.
    static Corners RectCorners(Rect screenRect);
    // Upright and not mirrored: the corners are a rectangle with lower-left at the lower left.
    static bool IsUpright(const Corners& corners);

    // Sends the steps written down since the last flush to the device.
    void Flush();
    // Every step written down since construction.
    const std::vector<Command>& commands() const { return commands_; }
    std::vector<Command> TakeCommands() { return std::move(commands_); }

    // Quads written down since construction (those with nothing visible are skipped).
    int quadCount() const { return quads_; }
    // Of the quads sent so far, those copied (or filled) and those drawn as triangles.
    int copies() const { return copies_; }
    int meshes() const { return meshes_; }

private:
    void Send(const Command& c);
    // An upright picture of a whole texture drawn at (within a pixel of) its own size is a copy: the
    // device blits it pixel for pixel, without triangles. False, and nothing sent, for any other
    // (turned, stretched, a part of a texture); those stay triangles.
    bool SendCopy(const Command& c);
    // An upright solid rectangle is a fill of its tint, no texture read; false for any other.
    bool SendFill(const Command& c);

    SDL_Renderer* renderer_;
    Vector2 screen_;
    bool software_ = false;
    int quads_ = 0;
    int copies_ = 0;
    int meshes_ = 0;
    size_t flushed_ = 0;
    std::vector<Command> commands_;
};

} // namespace engine
