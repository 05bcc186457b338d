/*
 * Answers whether a data file exists from a text list held in two sorted sets, the covered folders
 * and the files. Both constructors feed Parse, and the one taking an Application then drops the
 * result if the list describes another folder. Lists, Find and Files turn paths into the list's
 * spelling with Relative before looking them up. An empty optional from Lists or Files means
 * "cannot say", which differs from false or an empty vector.
 */
#include "engine/DataIndex.h"

#include "engine/DataFile.h"
#include "engine/Log.h"

#include <algorithm>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path IndexFileOf(const ApplicationOptions& options) {
    return options.dataIndex.empty() ? options.dataDir / DataIndex::kFileName : options.dataIndex;
}

// Compares the resolved spellings first, then asks the file system, which also recognises one
// folder under two names. The error codes keep a folder that does not exist from throwing.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    const auto x = std::filesystem::weakly_canonical(a, ec);
    const auto y = std::filesystem::weakly_canonical(b, ec);
    return x.lexically_normal() == y.lexically_normal() ||
           std::filesystem::equivalent(a, b, ec);
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// GetService registers a service only after its constructor returns, so an indexed read in here
// would start building another DataIndex, without end.
DataIndex::DataIndex(Application& app) : dataDir_(app.options().dataDir) {
    const std::filesystem::path file = IndexFileOf(app.options());
    // Read past the index itself, which is what it would be asked about.
    const DataFile::Result read = DataFile::ReadUnindexed(file);
    if (read) {
        Parse(read.bytes);
        if (!SameFolder(describes_, dataDir_)) {
            Log::Debug("data: index {} describes {}, not {}; files are looked for by opening them", file.string(),
                       describes_.string(), dataDir_.string());
            // Parse has already set the flag and filled the sets, so all three are undone; Lists
            // and Files then answer nothing.
            loaded_ = false;
            folders_.clear();
            files_.clear();
            return;
        }
        Log::Debug("data: index {} lists {} file(s)", file.string(), files_.size());
    } else {
        Log::Debug("data: no index at {}; files are looked for by opening them", file.string());
    }
}

DataIndex::DataIndex(std::filesystem::path dataDir, const std::string& text) : dataDir_(std::move(dataDir)) {
    Parse(text);
}

void DataIndex::Parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    const std::string foldersTag = "# folders:", dataTag = "# data: ";
    // A list without a data line counts as describing dataDir_, so it passes the constructor's
    // folder check.
    describes_ = dataDir_;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The two tagged lines must be tested before the general skip of lines starting with '#'.
        if (line.rfind(dataTag, 0) == 0) {
            describes_ = line.substr(dataTag.size());
            continue;
        }
        if (line.rfind(foldersTag, 0) == 0) {
            std::istringstream names(line.substr(foldersTag.size()));
            for (std::string f; names >> f;) folders_.insert(f);
            continue;
        }
        if (line.empty() || line.front() == '#') continue;
        // Stored as written, so an entry matches only if it uses forward slashes, as Relative
        // does.
        files_.insert(line);
    }
    loaded_ = true;
}

// Purely textual apart from finding the current folder: with data folder /g/data,
// /g/data/art/../art/a.svg gives art/a.svg, while /g/other/a.svg gives ../other/a.svg and is
// refused.
std::optional<std::string> DataIndex::Relative(const std::filesystem::path& file) const {
    std::filesystem::path rel;
    if (dataDir_.empty()) {
        // Package assets are named from the root of the assets.
        if (file.is_absolute()) return std::nullopt;
        rel = file.lexically_normal();
    } else {
        // An absolute and a relative path have no lexical relation, so when the forms differ both
        // are made absolute.
        const bool sameForm = file.is_absolute() == dataDir_.is_absolute();
        std::error_code ec;
        const std::filesystem::path a = sameForm ? file : std::filesystem::absolute(file, ec);
        const std::filesystem::path b = sameForm ? dataDir_ : std::filesystem::absolute(dataDir_, ec);
        rel = a.lexically_normal().lexically_relative(b.lexically_normal());
    }
    if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") return std::nullopt;
    return rel.generic_string();
}

std::optional<bool> DataIndex::Lists(const std::filesystem::path& file) const {
    if (!loaded_) return std::nullopt;
    const auto rel = Relative(file);
    if (!rel) return std::nullopt;
    const size_t slash = rel->find('/');
    // Coverage is decided by the first path component: art/ui/b.svg is covered by "art". A file
    // directly in the data folder has no slash and gets no answer.
    if (slash == std::string::npos || !folders_.count(rel->substr(0, slash))) return std::nullopt;
    return files_.count(*rel) != 0;
}

std::optional<std::filesystem::path> DataIndex::Find(const std::filesystem::path& folder, const std::string& name,
                                                     const std::vector<std::string>& extensions) const {
    std::vector<std::filesystem::path> candidates;
    // With extensions .png and .svg, "a.png" yields just that candidate, while "a" yields a.png,
    // then a.svg.
    for (const std::string& ext : extensions)
        if (EndsWith(name, ext)) candidates.push_back(folder / name);
    if (candidates.empty())
        for (const std::string& ext : extensions) candidates.push_back(folder / (name + ext));
    for (const auto& path : candidates) {
        const auto listed = Lists(path);
        if (listed ? *listed : DataFile::Exists(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::vector<std::filesystem::path>> DataIndex::Files(const std::filesystem::path& folder,
                                                                    const std::vector<std::string>& extensions) const {
    if (!loaded_) return std::nullopt;
    const auto rel = Relative(folder / "x");
    if (!rel) return std::nullopt;
    const std::string prefix = rel->substr(0, rel->size() - 1);
    const size_t slash = prefix.find('/');
    if (slash == std::string::npos || !folders_.count(prefix.substr(0, slash))) return std::nullopt;
    std::vector<std::filesystem::path> out;
    for (const std::string& f : files_) {
        // A further slash after the prefix means a subfolder, so art/ui/b.svg is left out for
        // "art/".
        if (f.rfind(prefix, 0) != 0 || f.find('/', prefix.size()) != std::string::npos) continue;
        if (std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) { return EndsWith(f, e); }))
            out.push_back(folder / f.substr(prefix.size()));
    }
    return out; // the set keeps them sorted
}

bool DataIndex::Indexed(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return !name.empty() && name.front() != '.' && name != "README.md";
}

// With no index loaded both sets are empty and no difference is reported, so check loaded() first.
DataIndex::Differences DataIndex::Compare() const {
    Differences d;
    std::set<std::string> present;
    for (const std::string& folder : folders_) {
        std::error_code ec;
        const std::filesystem::path root = dataDir_ / folder;
        // A covered folder absent from disk adds nothing to `present`, so its listed files come
        // out as missing.
        if (!std::filesystem::is_directory(root, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || !Indexed(it->path())) continue;
            present.insert(it->path().lexically_relative(dataDir_).generic_string());
        }
    }
    for (const std::string& f : files_)
        if (!present.count(f)) d.missing.push_back(f);
    for (const std::string& f : present)
        if (!files_.count(f)) d.unindexed.push_back(f);
    return d;
}

} // namespace engine
