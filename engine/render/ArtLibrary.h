#pragma once
// Finds the art files of data/art by name and knows their sizes, with or without anything to draw on
// (layout needs native sizes in tests too). A name that has no file is logged once and stays missing.
#include "engine/Application.h"
#include "engine/Vector2.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class ArtLibrary final : public Service {
public:
    explicit ArtLibrary(Application& app);

    enum class Kind { Svg, Png };
    struct Entry {
        std::filesystem::path path;
        Kind kind = Kind::Svg;
        Vector2 size; // the file's own size in pixels
    };

    // The file for `name` (".svg" tried first, then ".png"); nothing when there is none. A name may carry
    // its extension.
    const Entry* Find(const std::string& name);
    std::filesystem::path folder() const { return folder_; }
    // Another folder of art, e.g. test fixtures; forgets what was found before.
    void SetFolder(std::filesystem::path folder);

    // The size an SVG document asks for: width/height in pixels, else the viewBox's; nothing when the
    // text has neither.
    static std::optional<Vector2> SvgSize(const std::string& text);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::optional<Entry>, std::less<>> entries_;
};

} // namespace engine
