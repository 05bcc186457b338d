#pragma once
// The rich-text tags of interface texts: <b>, <i>, <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA> and named
// colours (<color=red>). Tags nest and close in reverse order; a tag that is never closed, a closing tag
// that closes nothing open, and a tag that is not one of these stay in the text as written.
#include "engine/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // The text as runs of one style each, in order; neighbouring runs of the same style are merged.
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, float baseSize);
    // The text with its tags taken out (what Parse's runs spell together).
    static std::string Strip(std::string_view text);
    // A colour by name ("red", "orange"...), case-insensitive.
    static std::optional<Color> NamedColor(std::string_view name);
};

} // namespace engine
