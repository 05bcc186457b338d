/*
 * Looks up pictures in one folder by name and works out each one's native pixel size. Find stores
 * its outcome in entries_, hit or miss, so a name is searched for and read once until SetFolder
 * empties the map. An SVG's size comes from its opening tag: SvgSize takes raw values through
 * Attribute and turns them into pixels with PixelLength. When that gives nothing, and for PNGs,
 * SDL_image decodes the bytes instead. Names asks the data index on each call and leaves entries_
 * alone.
 */
#include "engine/render/ArtLibrary.h"

#include "engine/DataFile.h"
#include "engine/DataIndex.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

// The value of attribute `key` inside the opening <svg ...> tag, or nothing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view key) {
    size_t from = 0;
    while ((from = tag.find(key, from)) != std::string_view::npos) {
        // Whitespace must come before the key, so the "width" inside "stroke-width" does not count
        // as a match.
        const bool startsWord = from == 0 || std::isspace(static_cast<unsigned char>(tag[from - 1]));
        size_t i = from + key.size();
        // Moved past this match before the checks below, so each continue resumes the search
        // further on instead of finding the same spot again.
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
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

} // namespace

ArtLibrary::ArtLibrary(Application& app) : folder_(app.options().dataDir / "art") {}

void ArtLibrary::SetFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    // Destroys the stored entries, so pointers handed out by earlier Find calls must not be used
    // after this.
    entries_.clear();
}

std::optional<Vector2> ArtLibrary::SvgSize(const std::string& text) {
    const size_t open = text.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const size_t close = text.find('>', open);
    const std::string_view tag = std::string_view(text).substr(open, close == std::string::npos ? text.npos : close - open);
    const auto w = PixelLength(Attribute(tag, "width"));
    const auto h = PixelLength(Attribute(tag, "height"));
    if (w && h) return Vector2{*w, *h};
    if (const auto box = Attribute(tag, "viewBox")) {
        std::string numbers = *box;
        for (char& c : numbers)
            if (c == ',') c = ' ';
        // With commas turned to spaces, "0,0,200,100" reads like "0 0 200 100". If only width="50"
        // is given with that box, the result is 50 x 25 (50 * 100 / 200).
        std::istringstream in(numbers);
        float x = 0, y = 0, bw = 0, bh = 0;
        if (in >> x >> y >> bw >> bh && bw > 0 && bh > 0) {
            // One given length keeps the box's proportions.
            if (w) return Vector2{*w, *w * bh / bw};
            if (h) return Vector2{*h * bw / bh, *h};
            return Vector2{bw, bh};
        }
    }
    return std::nullopt;
}

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> names;
    const auto files = Application::Current().GetService<DataIndex>().Files(folder_, {".svg", ".png"});
    if (!files) return names;
    for (const auto& f : *files) names.push_back(f.stem().string());
    std::sort(names.begin(), names.end());
    // An .svg and a .png with the same stem give one name; unique drops only neighbours, hence the
    // sort first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const ArtLibrary::Entry* ArtLibrary::Find(const std::string& name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second ? &*it->second : nullptr;
    // The empty slot goes in before any work, so every early return below leaves a remembered
    // miss. Map nodes do not move, so the reference and the returned pointer survive later
    // insertions.
    std::optional<Entry>& slot = entries_[name];

    const auto path = Application::Current().GetService<DataIndex>().Find(folder_, name, {".svg", ".png"});
    if (!path) {
        Log::Warn("render: no art '{}' in {}; it draws nothing", name, folder_.string());
        return nullptr;
    }
    Entry e;
    e.path = *path;
    e.kind = path->extension() == ".png" ? Kind::Png : Kind::Svg;
    DataFile::Result read = DataFile::Read(*path);
    if (!read) {
        Log::Warn("render: art '{}' cannot be read from {}: {}", name, path->string(),
                  read.error.empty() ? "no such file" : read.error);
        return nullptr;
    }
    e.contentSize = read.bytes.size();
    e.contentCrc = static_cast<uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(read.bytes.data()), static_cast<uInt>(read.bytes.size())));
    if (e.kind == Kind::Svg) {
        if (auto size = SvgSize(read.bytes)) e.size = *size;
    }
    if (e.size.x <= 0 || e.size.y <= 0) {
        // No size in the header (or a PNG): the decoder knows it.
        SDL_RWops* rw = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
        if (SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr) {
            e.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
            SDL_FreeSurface(s);
        } else {
            Log::Warn("render: art '{}' cannot be read from {}: {}", name, path->string(), IMG_GetError());
            return nullptr;
        }
    }
    // Moved only now, because the checksum, the size parser and the decoder all read these bytes.
    if (e.kind == Kind::Svg) e.svg = std::move(read.bytes);
    slot = std::move(e);
    return &*slot;
}

} // namespace engine
