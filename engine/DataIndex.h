#pragma once
// The list of the build's data files, written at build time (CMake lists data/ into index.txt), so the
// game never lists a folder: inside an Android package there are no folders to list, only assets to
// open by name.
//
// The index's own lines:
//     # data: /path/to/data                    <- the folder it describes (default: the app's data folder)
//     # folders: art fonts sounds tables      <- the folders it covers, in full
//     art/bg_game.svg                          <- one file a line, relative to the data folder
//
// A file inside a covered folder is there exactly when the index lists it. For anything else (another
// folder, a test's fixtures, a run without an index) the index has no answer and callers open the file
// to see.
#include "engine/Application.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class DataIndex final : public Service {
public:
    static constexpr const char* kFileName = "index.txt";

    // Reads the application's index: options().dataIndex, else <dataDir>/index.txt. An index that names
    // another data folder than the application's says nothing about the application's files.
    explicit DataIndex(Application& app);
    // An index of `dataDir` from the text of an index file.
    DataIndex(std::filesystem::path dataDir, const std::string& text);

    bool loaded() const { return loaded_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::set<std::string>& folders() const { return folders_; }
    const std::set<std::string>& files() const { return files_; }

    // Whether the index lists `file`; nothing when it cannot say (not loaded, or not a covered folder).
    std::optional<bool> Lists(const std::filesystem::path& file) const;
    // The first of `folder`/<name><extension> for `extensions` in order that is there (or `name` itself
    // when it already ends in one of them); nothing when none is.
    std::optional<std::filesystem::path> Find(const std::filesystem::path& folder, const std::string& name,
                                              const std::vector<std::string>& extensions) const;
    // The files directly inside `folder` ending in one of `extensions`, sorted; nothing when the index
    // does not cover the folder.
    std::optional<std::vector<std::filesystem::path>> Files(const std::filesystem::path& folder,
                                                             const std::vector<std::string>& extensions) const;

    // How the index of `dataDir` differs from the files really there (a desktop check: it lists the
    // covered folders). `missing`: listed but absent; `unindexed`: present but not listed.
    struct Differences {
        std::vector<std::string> missing;
        std::vector<std::string> unindexed;
        bool empty() const { return missing.empty() && unindexed.empty(); }
    };
    Differences Compare() const;
    // Whether a file of a covered folder belongs in the index (notes for people, hidden files do not).
    static bool Indexed(const std::filesystem::path& file);

private:
    void Parse(const std::string& text);
    // `file` relative to the data folder, in the index's spelling; nothing when it lies elsewhere.
    std::optional<std::string> Relative(const std::filesystem::path& file) const;

    std::filesystem::path dataDir_;
    std::filesystem::path describes_;
    bool loaded_ = false;
    std::set<std::string> folders_;
    std::set<std::string> files_;
};

} // namespace engine
