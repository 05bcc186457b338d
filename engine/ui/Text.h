#pragma once
// Text on a canvas in the game font: `fontSize` interface units high, coloured, aligned nine ways in its
// rectangle, broken into lines at "\n" and, when horizontal overflow wraps, at spaces and between Chinese
// characters so no line is wider than the rectangle. Overflowing freely, lines run past the rectangle's
// sides (horizontal) or above and below it (vertical); truncated vertically, lines that do not fit whole
// are dropped. Rich-text tags (see RichText) colour and size parts of the text; bold and italic are read
// but drawn in the regular face. Draws nothing while the text service has not started.
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

class FontService;

class Text final : public Graphic {
public:
    enum class Alignment {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    // A piece of one line in one style, measured in screen pixels.
    struct Segment {
        std::string text;
        Color color;
        int pixelSize = 0;
        float width = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        float width = 0, height = 0;
    };

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment a) { alignment_ = a; }
    HorizontalOverflow horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow o) { hOverflow_ = o; }
    VerticalOverflow verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalOverflow o) { vOverflow_ = o; }
    bool richText() const { return richText_; }
    void SetRichText(bool v) { richText_ = v; }

    // The lines as they are drawn at `scale` screen pixels per interface unit, before vertical truncation;
    // untagged text takes `color`, tagged parts their tag's colour with its alpha.
    std::vector<Line> Layout(FontService& fonts, float scale, Color color = Color::white()) const;

protected:
    void DrawGraphic(DrawContext& context, const Painter::Corners& screen, float scale, Color color) override;

private:
    std::string text_;
    float fontSize_ = 40;
    Alignment alignment_ = Alignment::UpperLeft;
    HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow_ = VerticalOverflow::Truncate;
    bool richText_ = true;
};

} // namespace engine
