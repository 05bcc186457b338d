/*
 * Turns marked-up text into runs of uniform style. Tokenise cuts the text into plain pieces and
 * tags and pairs the tags up; Parse then walks the tokens with a stack of styles and appends each
 * piece in the style on top. Malformed, unknown or unpaired tags are never an error: they stay in
 * the output as written. Tokens are views into the input, while the finished runs own their text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {
namespace {

enum class TagKind { Bold, Italic, Size, Colour };

// kind matters only for tags, and color and size only for opening tags of that kind.
struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    std::string_view raw;
    TagKind kind = TagKind::Bold;
    Color color;
    float size = 0;
    // Set on both halves of a pair, which keeps Parse's pushes and pops balanced.
    bool matched = false;
};

std::optional<float> ParseSize(std::string_view v) {
    float out = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value must be a number above zero, so "12px", "0" and "-3" are refused.
    if (ec != std::errc() || end != v.data() + v.size() || !(out > 0)) return std::nullopt;
    return out;
}

std::optional<Color> ParseColour(std::string_view v) {
    if (!v.empty() && v.front() == '#') return Color::FromHex(v);
    return RichText::NamedColor(v);
}

// A tag starting at text[0] == '<': the token, or nothing when it is not one of ours.
std::optional<Token> ReadTag(std::string_view text) {
    // The tag ends at the first '>'. In "a < b <i>" the first '<' therefore reads " b <i" and is
    // refused, and Tokenise goes on to find the real tag further along.
    const size_t close = text.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view inner = text.substr(1, close - 1);
    Token t;
    t.raw = text.substr(0, close + 1);
    if (!inner.empty() && inner.front() == '/') {
        t.type = Token::Type::Close;
        const std::string_view name = inner.substr(1);
        if (name == "b") t.kind = TagKind::Bold;
        else if (name == "i") t.kind = TagKind::Italic;
        else if (name == "size") t.kind = TagKind::Size;
        else if (name == "color") t.kind = TagKind::Colour;
        else return std::nullopt;
        return t;
    }
    t.type = Token::Type::Open;
    if (inner == "b") t.kind = TagKind::Bold;
    else if (inner == "i") t.kind = TagKind::Italic;
    else if (inner.starts_with("size=")) {
        const auto s = ParseSize(inner.substr(5));
        // A bad value rejects the whole tag, which then shows as text.
        if (!s) return std::nullopt;
        t.kind = TagKind::Size;
        t.size = *s;
    } else if (inner.starts_with("color=")) {
        const auto c = ParseColour(inner.substr(6));
        if (!c) return std::nullopt;
        t.kind = TagKind::Colour;
        t.color = *c;
    } else {
        return std::nullopt;
    }
    return t;
}

std::vector<Token> Tokenise(std::string_view text) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    // Emits the plain text gathered since the last tag; adjacent tags leave nothing between them,
    // so no empty token is made.
    auto flush = [&](size_t end) {
        if (end <= textStart) return;
        Token t;
        t.raw = text.substr(textStart, end - textStart);
        tokens.push_back(t);
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (auto tag = ReadTag(text.substr(i))) {
                flush(i);
                i += tag->raw.size();
                textStart = i;
                tokens.push_back(*tag);
                continue;
            }
        }
        // A '<' that starts no tag stays part of the pending plain text.
        ++i;
    }
    flush(text.size());
    // Pair the tags: a closing tag closes the innermost open tag of its kind, and tags opened inside
    // that one and still open were never closed; anything left unpaired is plain text.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) {
            open.push_back(i);
        } else if (t.type == Token::Type::Close) {
            auto it = std::find_if(open.rbegin(), open.rend(), [&](size_t k) { return tokens[k].kind == t.kind; });
            if (it == open.rend()) continue;
            tokens[*it].matched = true;
            t.matched = true;
            // The base of the following reverse iterator points at the matched tag itself, so it
            // and everything opened after it are dropped. In "<b><i>x</b></i>" the closing b
            // removes both entries, the closing i then finds no partner, and both i tags are drawn
            // as text.
            open.erase(std::next(it).base(), open.end());
        }
    }
    return tokens;
}

} // namespace

std::optional<Color> RichText::NamedColor(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kNames{{
        {"red", "#FF0000"},    {"green", "#008000"},   {"blue", "#0000FF"},   {"white", "#FFFFFF"},
        {"black", "#000000"},  {"yellow", "#FFFF00"},  {"cyan", "#00FFFF"},   {"aqua", "#00FFFF"},
        {"magenta", "#FF00FF"}, {"fuchsia", "#FF00FF"}, {"orange", "#FFA500"}, {"purple", "#800080"},
        {"grey", "#808080"},   {"gray", "#808080"},    {"brown", "#A52A2A"},  {"lime", "#00FF00"},
        {"navy", "#000080"},   {"teal", "#008080"},    {"silver", "#C0C0C0"}, {"maroon", "#800000"},
    }};
    std::string lower(name);
    // Taking unsigned char matters because tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [n, hex] : kNames)
        if (n == lower) return Color::FromHex(hex);
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, float baseSize) {
    const auto tokens = Tokenise(text);
    std::vector<TextRun> runs;
    TextRun base;
    base.color = baseColor;
    base.size = baseSize;
    // The bottom entry is the unstyled base. Matched tags nest properly, so each pop removes its
    // own push and back() always has an entry.
    std::vector<TextRun> styles{base};
    auto append = [&](std::string_view piece) {
        const TextRun& style = styles.back();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Extending the last run keeps an unmatched tag and the text around it in one run, as
            // they share a style.
            if (last.color == style.color && last.size == style.size && last.bold == style.bold &&
                last.italic == style.italic) {
                last.text += piece;
                return;
            }
        }
        TextRun r = style;
        r.text = std::string(piece);
        runs.push_back(std::move(r));
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Type::Text || !t.matched) {
            append(t.raw);
        } else if (t.type == Token::Type::Open) {
            // Starting from the enclosing style lets bold and italic add up, while an inner size
            // or colour replaces the outer one.
            TextRun s = styles.back();
            switch (t.kind) {
            case TagKind::Bold: s.bold = true; break;
            case TagKind::Italic: s.italic = true; break;
            // The size is absolute, not a factor of baseSize.
            case TagKind::Size: s.size = t.size; break;
            // The tag's colour, faded with the text's own alpha so a fading text fades whole.
            case TagKind::Colour: s.color = {t.color.r, t.color.g, t.color.b, t.color.a * baseColor.a}; break;
            }
            styles.push_back(s);
        } else {
            styles.pop_back();
        }
    }
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    // Going through Parse keeps the result equal to the drawn characters, unpaired tags included;
    // the colour and size passed do not affect the text.
    for (const TextRun& r : Parse(text, Color::white(), 1)) out += r.text;
    return out;
}

} // namespace engine
