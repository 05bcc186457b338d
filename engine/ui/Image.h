#pragma once
// A picture filling its rectangle: a sprite (or, without one, a plain rectangle of its colour) drawn
// whole, in nine slices whose borders keep their size, or filled from the left up to `fillAmount`
// (progress bars), in its own colours or greyed (a desaturated copy, for what cannot be afforded or is not
// unlocked yet). One sprite pixel at 100 pixels per unit is one interface unit.
#include "engine/render/MaterialLook.h"
#include "engine/render/RasterSizeTrack.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, FilledHorizontal };

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    // The share drawn from the left when filled, 0..1.
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f);
    // Normal or Grey; the other looks of world sprites draw as Normal here.
    MaterialLook look() const { return look_; }
    void SetLook(MaterialLook l) { look_ = l; }

    // The sprite's own size in interface units.
    Vector2 nativeSize() const;
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

protected:
    void DrawGraphic(DrawContext& context, const Painter::Corners& screen, float scale, Color color) override;

private:
    void DrawSliced(DrawContext& context, const Painter::Corners& screen, float scale, Color color);

    Sprite sprite_;
    Type type_ = Type::Simple;
    float fill_ = 1;
    MaterialLook look_ = MaterialLook::Normal;
    RasterSizeTrack rasterSize_;
    // The drawn size of a sliced image, which is put together once it stops changing.
    RasterSizeTrack slicedSize_;
};

} // namespace engine
