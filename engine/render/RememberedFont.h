#pragma once
// The font found at the last start, kept in the cache folder so a start does not load the desktop's
// whole font catalogue again just to find the same file. The entry names what was asked for and the
// state of the font system it was found in (the modification times of the font configuration, the
// font folders and fontconfig's own caches, which installing or removing a font changes) and the
// size and time of the font file itself; when any of these differ, or the entry is damaged, it is not
// used and the catalogue is asked as before.
#include "engine/render/FontLocator.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class RememberedFont {
public:
    // `file` holds the entry; `watched` are the places whose change means the font system changed.
    RememberedFont(std::filesystem::path file, std::vector<std::filesystem::path> watched);

    // The folders and files of this system that fontconfig reads.
    static std::vector<std::filesystem::path> SystemPlaces();

    // The font remembered for `query` (what was asked for, in any form the caller keeps stable), when
    // nothing it depends on has changed since.
    std::optional<FontLocator::Found> Recall(const std::string& query) const;
    // Keeps `found` as the answer to `query`; a failure to write costs only the next start's time.
    void Remember(const std::string& query, const FontLocator::Found& found) const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::string SystemStamp() const;
    static std::string FileStamp(const std::filesystem::path& path);

    std::filesystem::path file_;
    std::vector<std::filesystem::path> watched_;
};

} // namespace engine
