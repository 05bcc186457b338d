#pragma once
// Finds a font file that covers Chinese: through fontconfig, the desktop's font catalogue (loaded when
// first asked, so the engine links nothing of it and runs where it is absent), then a few well-known
// install paths.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FontLocator {
public:
    struct Found {
        std::filesystem::path path;
        int faceIndex = 0; // the face inside a collection (.ttc)
        std::string family;
    };

    // Families tried in this order; the first installed one wins.
    static const std::vector<std::string>& PreferredFamilies();

    // A font with one of `families` that covers Simplified Chinese; with `allowAnyChinese`, any font
    // that covers it when none of the families is installed.
    static std::optional<Found> Find(const std::vector<std::string>& families, bool allowAnyChinese);
    // Whether fontconfig itself could be loaded.
    static bool FontconfigAvailable();
};

} // namespace engine
