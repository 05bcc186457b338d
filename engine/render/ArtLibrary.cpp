/*
 * Finds art files by name and works out their size in pixels, keeping each answer, misses
 * included, so that disk and log are touched once per name. For an SVG the size is read from the
 * text of its opening tag, from width and height first and then from the viewBox. A PNG, or an SVG
 * whose tag gives no usable size, is loaded through SDL_image just to be measured.
 */
#include "engine/render/ArtLibrary.h"

#include "engine/Log.h"

#include <SDL_image.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// The value of attribute `key` inside the opening <svg ...> tag, or nothing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view key) {
    size_t from = 0;
    while ((from = tag.find(key, from)) != std::string_view::npos) {
        // The key must start a word, so looking for "width" passes over "stroke-width".
        const bool startsWord = from == 0 || std::isspace(static_cast<unsigned char>(tag[from - 1]));
        size_t i = from + key.size();
        // Moving on before any `continue` makes each search start past the last match, so the loop
        // ends.
        from = i;
        if (!startsWord) continue;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i++];
        const size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(i, end - i));
    }
    return std::nullopt;
}

// A length in pixels: a bare number or "px"; other units (mm, %, em) are not pixel sizes.
std::optional<float> PixelLength(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(text->c_str(), &end);
    // Written as !(v > 0) so that NaN is refused along with zero and negative lengths.
    if (end == text->c_str() || !(v > 0)) return std::nullopt;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    // "24" and "24px " both give 24, while "24mm" gives nothing and leaves the size to the
    // viewBox.
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

} // namespace

ArtLibrary::ArtLibrary(Application& app) : folder_(app.options().dataDir / "art") {}

void ArtLibrary::SetFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    // Entries belong to the old folder. Clearing them also ends the life of the pointers Find has
    // handed out.
    entries_.clear();
}

std::optional<Vector2> ArtLibrary::SvgSize(const std::string& text) {
    const size_t open = text.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const size_t close = text.find('>', open);
    // If the tag is never closed, the rest of the text is searched.
    const std::string_view tag = std::string_view(text).substr(open, close == std::string::npos ? text.npos : close - open);
    const auto w = PixelLength(Attribute(tag, "width"));
    const auto h = PixelLength(Attribute(tag, "height"));
    if (w && h) return Vector2{*w, *h};
    if (const auto box = Attribute(tag, "viewBox")) {
        std::string numbers = *box;
        for (char& c : numbers)
            if (c == ',') c = ' ';
        // Commas have become spaces, so "0,0,200,100" and "0 0 200 100" read alike; fewer than
        // four numbers fail the read.
        std::istringstream in(numbers);
        float x = 0, y = 0, bw = 0, bh = 0;
        if (in >> x >> y >> bw >> bh && bw > 0 && bh > 0) {
            // One given length keeps the box's proportions.
            if (w) return Vector2{*w, *w * bh / bw};
            // With height 50 and a box of 200 x 100 the width becomes 50 * 200 / 100 = 100.
            if (h) return Vector2{*h * bw / bh, *h};
            return Vector2{bw, bh};
        }
    }
    return std::nullopt;
}

const ArtLibrary::Entry* ArtLibrary::Find(const std::string& name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second ? &*it->second : nullptr;
    // The empty entry is made before searching, so each failing return below leaves the name
    // marked as missing.
    std::optional<Entry>& slot = entries_[name];

    std::filesystem::path base = folder_ / name;
    std::vector<std::filesystem::path> candidates;
    const std::string ext = base.extension().string();
    // Only .svg and .png count as extensions: "icon.v2" is still tried as "icon.v2.svg" and then
    // "icon.v2.png".
    if (ext == ".svg" || ext == ".png") candidates.push_back(base);
    else candidates = {folder_ / (name + ".svg"), folder_ / (name + ".png")};

    for (const auto& path : candidates) {
        // With an error code, a path that cannot be examined is skipped instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        Entry e;
        e.path = path;
        e.kind = path.extension() == ".png" ? Kind::Png : Kind::Svg;
        if (e.kind == Kind::Svg) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            if (auto size = SvgSize(text.str())) e.size = *size;
        }
        if (e.size.x <= 0 || e.size.y <= 0) {
            // No size in the header (or a PNG): the decoder knows it.
            if (SDL_Surface* s = IMG_Load(path.string().c_str())) {
                e.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
                SDL_FreeSurface(s);
            } else {
                Log::Warn("render: art '{}' cannot be read from {}: {}", name, path.string(), IMG_GetError());
                // A file that exists but cannot be decoded ends the search; the next candidate is
                // not tried.
                return nullptr;
            }
        }
        slot = std::move(e);
        return &*slot;
    }
    Log::Warn("render: no art '{}' in {}; it draws nothing", name, folder_.string());
    return nullptr;
}

} // namespace engine
