#pragma once
// Finds the art files of data/art by name (through the data index, never by listing the folder) and knows
// their sizes, with or without anything to draw on (layout needs native sizes in tests too). A name that
// has no file is logged once and stays missing. An SVG's text is kept, so rasterising it at another size
// reads nothing again.
#include "engine/Application.h"
#include "engine/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ArtLibrary final : public Service {
public:
    explicit ArtLibrary(Application& app);

    enum class Kind { Svg, Png };
    struct Entry {
        std::filesystem::path path;
        Kind kind = Kind::Svg;
        Vector2 size; // the file's own size in pixels
        std::string svg; // the document (SVG only)
        // What the file holds, for keying what is made from it (ArtCache): zlib's CRC-32 and the length.
        uint32_t contentCrc = 0;
        size_t contentSize = 0;
    };

    // The file for `name` (".svg" tried first, then ".png"); nothing when there is none. A name may carry
    // its extension.
    const Entry* Find(const std::string& name);
    std::filesystem::path folder() const { return folder_; }
    // Another folder of art, e.g. test fixtures; forgets what was found before.
    void SetFolder(std::filesystem::path folder);
    // Every picture of the folder (names without extension, sorted), as the data index lists them;
    // empty when the index does not cover the folder.
    std::vector<std::string> Names() const;

    // The size an SVG document asks for: width/height in pixels, else the viewBox's; nothing when the
    // text has neither.
    static std::optional<Vector2> SvgSize(const std::string& text);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::optional<Entry>, std::less<>> entries_;
};

} // namespace engine
