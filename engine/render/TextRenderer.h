#pragma once
// A line of text in the world, drawn in the game font with its object's transform. `fontSize` is the
// line height in sprite pixels (100 to a world unit); the line is rasterised at the size it covers on
// screen. Draws nothing while the text service has not started.
#include "engine/Vector2.h"
#include "engine/render/Renderer.h"

#include <array>
#include <string>

namespace engine {

class TextRenderer final : public Renderer {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    // The point of the line's box at the object's position: (0.5, 0.5) centres it.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }

    void Draw(DrawContext& context) override;

private:
    std::string text_;
    float fontSize_ = 40;
    Vector2 pivot_{0.5f, 0.5f};
};

} // namespace engine
