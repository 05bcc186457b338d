#pragma once
// Draws a sprite at its object's transform: pivot at the object's position, one world unit per
// `pixelsPerUnit` pixels of the sprite, rotated and scaled with the object. Sliced, it is stretched to a
// size of its own while the sprite's borders keep their size (frames, panels, buttons).
#include "engine/Vector3.h"
#include "engine/render/MaterialLook.h"
#include "engine/render/Painter.h"
#include "engine/render/RasterSizeTrack.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawMode.h"
#include "engine/render/Texture.h"

#include <array>

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    // Alpha of the grey-and-faded look, relative to the colour's.
    static constexpr float kFadedAlpha = 0.5f;
    // Share of the picture added again as light by the bright look.
    static constexpr float kBrightGain = 0.5f;

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    MaterialLook look() const { return look_; }
    void SetLook(MaterialLook l) { look_ = l; }
    SpriteDrawMode drawMode() const { return mode_; }
    void SetDrawMode(SpriteDrawMode m) { mode_ = m; }
    // The drawn size in world units (before the object's scale); the sprite's own size unless sliced
    // with a size set.
    Vector2 size() const;
    void SetSize(Vector2 worldSize) { size_ = worldSize; }

    // The sprite's corners in world space: lower-left, lower-right, upper-right, upper-left.
    std::array<Vector3, 4> WorldCorners() const;

    void Draw(DrawContext& context) override;

private:
    // `raster`: the sprite's own size on screen in pixels, as its cells are rasterised.
    void DrawSliced(DrawContext& context, Vector2 raster, Color tint);
    // Draws the quad, and again added over itself for the bright look.
    void DrawLit(DrawContext& context, const Texture& texture, const Painter::Corners& corners, Color tint, Rect uv);

    Sprite sprite_;
    SpriteDrawMode mode_ = SpriteDrawMode::Simple;
    Vector2 size_;
    bool flipX_ = false;
    bool flipY_ = false;
    MaterialLook look_ = MaterialLook::Normal;
    RasterSizeTrack rasterSize_;
    // The drawn size of a sliced sprite, which is put together once it stops changing.
    RasterSizeTrack slicedSize_;
};

} // namespace engine
