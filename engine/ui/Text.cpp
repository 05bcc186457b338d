/*
 * Breaks a string into lines of styled segments and draws them in a box. Layout takes runs from
 * RichText, or one plain run, cuts them into atoms and fills lines greedily. A second pass
 * measures whole segments again, because their drawn width can differ from the sum of their atoms.
 * DrawGraphic then drops lines that do not fit, places the block by its alignment and draws from
 * the top line down.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawContext.h"
#include "engine/render/FontService.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// The pieces a line may break between: a word, a run of spaces, a single character of a script written
// without spaces (anything outside ASCII), or a line break.
struct Atom {
    // Points into the run's string, so an atom must not outlive the run it was cut from.
    std::string_view text;
    bool space = false;
    bool newline = false;
};

std::vector<Atom> Atoms(std::string_view s) {
    std::vector<Atom> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\n') {
            out.push_back({s.substr(i, 1), false, true});
            ++i;
        } else if (c == ' ') {
            size_t j = i;
            while (j < s.size() && s[j] == ' ') ++j;
            out.push_back({s.substr(i, j - i), true, false});
            i = j;
        } else if (c >= 0x80) {
            // The lead byte gives the length of the UTF-8 sequence: 0xE4 means 3 bytes. A stray
            // continuation byte, 0x80 to 0xBF, is taken alone, and the next line shortens a
            // sequence cut off by the end of the text.
            size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            len = std::min(len, s.size() - i);
            out.push_back({s.substr(i, len), false, false});
            i += len;
        } else {
            size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\n' && static_cast<unsigned char>(s[j]) < 0x80) ++j;
            out.push_back({s.substr(i, j - i), false, false});
            i = j;
        }
    }
    return out;
}

} // namespace

std::vector<Text::Line> Text::Layout(FontService& fonts, float scale, Color color) const {
    // Starts with one line so that lines.back() is valid from the first atom.
    std::vector<Line> lines(1);
    if (text_.empty() || !(scale > 0)) return {};
    TextRun plain;
    plain.text = text_;
    plain.color = color;
    plain.size = fontSize_;
    const std::vector<TextRun> runs = richText_ ? RichText::Parse(text_, color, fontSize_) : std::vector<TextRun>{plain};
    const float maxWidth = hOverflow_ == HorizontalOverflow::Wrap
                               ? rectTransform().rect().width * scale
                               : std::numeric_limits<float>::infinity();
    auto lineHeight = [&](int px) { return fonts.Measure("", px).y; };
    for (const TextRun& run : runs) {
        // Size 40 at scale 0.5 becomes 20 pixels; tiny sizes are held at 1.
        const int px = std::max(1, static_cast<int>(std::lround(run.size * scale)));
        for (const Atom& atom : Atoms(run.text)) {
            Line* line = &lines.back();
            if (atom.newline) {
                if (line->height == 0) line->height = lineHeight(px);
                lines.emplace_back();
                continue;
            }
            const float w = fonts.Measure(std::string(atom.text), px).x;
            // With a limit of 100, a line at 90 sends an atom of 20 to the next line. The first
            // atom of a line is placed however wide it is, since breaking before it would gain
            // nothing.
            if (line->width > 0 && line->width + w > maxWidth) {
                lines.emplace_back();
                line = &lines.back();
                // A wrapped line does not start with the spaces it broke at.
                if (atom.space) continue;
            }
            // Segments split on size and colour alone, so runs that differ just in bold or italic
            // share one.
            if (line->segments.empty() || line->segments.back().pixelSize != px ||
                !(line->segments.back().color == run.color))
                line->segments.push_back({"", run.color, px, 0});
            line->segments.back().text += atom.text;
            line->width += w;
            line->height = std::max(line->height, lineHeight(px));
        }
    }
    // Widths as drawn: a segment measured whole, with its kerning.
    for (Line& line : lines) {
        line.width = 0;
        for (Segment& s : line.segments) {
            s.width = fonts.Measure(s.text, s.pixelSize).x;
            line.width += s.width;
        }
        // A line that received no atoms, such as the one after a final line break, takes the
        // height of the base font size.
        if (line.height == 0) line.height = lineHeight(std::max(1, static_cast<int>(std::lround(fontSize_ * scale))));
    }
    return lines;
}

void Text::DrawGraphic(DrawContext& context, const Painter::Corners& screen, float scale, Color color) {
    if (!context.fonts || !context.fonts->started()) return;
    std::vector<Line> lines = Layout(*context.fonts, scale, color);
    if (lines.empty()) return;
    // Corner 0 is the lower left, 1 the lower right and 3 the upper left.
    const Rect box{screen[0].x, screen[0].y, screen[1].x - screen[0].x, screen[3].y - screen[0].y};
    if (vOverflow_ == VerticalOverflow::Truncate) {
        // Whole lines are kept from the top while they fit. In a box 100 high with lines of 40,
        // two stay, as a third would need 120; half a pixel of slack absorbs rounding.
        float used = 0;
        size_t keep = 0;
        while (keep < lines.size() && used + lines[keep].height <= box.height + 0.5f) used += lines[keep++].height;
        lines.resize(keep);
    }
    float total = 0;
    for (const Line& l : lines) total += l.height;
    // Relies on the order of the Alignment values, three per row: MiddleRight is 5, giving column
    // 5 % 3 = 2 and row 5 / 3 = 1.
    const int a = static_cast<int>(alignment_);
    const int column = a % 3, row = a / 3; // row 0 is the top
    float top = row == 0 ? box.yMax() : row == 1 ? box.y + (box.height + total) / 2 : box.y + total;
    for (const Line& line : lines) {
        float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - line.width) / 2 : box.xMax() - line.width;
        const float bottom = top - line.height;
        for (const Segment& s : line.segments) {
            // Smaller pieces sit on the line's bottom.
            context.fonts->DrawLine(context.painter, context.textures, s.text, s.pixelSize,
                                    {std::round(x), std::round(bottom)}, s.color);
            x += s.width;
        }
        top = bottom;
    }
}

} // namespace engine
