/*
 * Keeps a single font lookup result as a seven-line text entry on disk, which Remember writes and
 * Recall reads back. Both sides build their stamps through SystemStamp and FileStamp, and Recall
 * only compares stored text with freshly made text, so a stamp is never parsed. Remembering a
 * second query replaces the first. The object caches nothing in memory, so a change on disk shows
 * at the next Recall.
 */
#include "engine/render/RememberedFont.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The first line of an entry; a change of layout makes old entries misses, not misreads.
constexpr const char* kMagic = "ninefold-font 1";

// One line per field, so a path with spaces stays whole; a line break inside a value cannot be kept.
bool Storable(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

} // namespace

// An empty `file` turns both Recall and Remember into no-ops.
RememberedFont::RememberedFont(fs::path file, std::vector<fs::path> watched)
    : file_(std::move(file)), watched_(std::move(watched)) {}

std::vector<fs::path> RememberedFont::SystemPlaces() {
    std::vector<fs::path> places{"/etc/fonts",        "/etc/fonts/conf.d",     "/etc/fonts/fonts.conf",
                                 "/usr/share/fonts",  "/usr/local/share/fonts", "/var/cache/fontconfig",
                                 "/usr/lib/fontconfig/cache"};
    // Places that do not exist are listed too: their stamp is "-", so creating one later changes
    // the system stamp. A place listed twice only repeats its part of the stamp.
    if (const char* home = std::getenv("HOME"); home && *home) {
        const fs::path h(home);
        places.push_back(h / ".fonts");
        places.push_back(h / ".local/share/fonts");
        places.push_back(h / ".config/fontconfig");
        places.push_back(h / ".cache/fontconfig");
    }
    // A relative value is skipped, since it would depend on the working directory.
    // XDG_CACHE_HOME=/tmp/c adds /tmp/c/fontconfig.
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        if (const char* v = std::getenv(variable); v && *v && fs::path(v).is_absolute())
            places.push_back(fs::path(v) / (std::string(variable) == "XDG_DATA_HOME" ? "fonts" : "fontconfig"));
    // A configuration of fontconfig's own given in the environment points it somewhere else.
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        if (const char* v = std::getenv(variable); v && *v) places.emplace_back(v);
    return places;
}

// Gives "ticks/size" for a file and "ticks/entries" for a folder: 1200 bytes changed at tick 5000
// make "5000/1200". A missing path gives "-", which equals itself, so Recall also requires the
// font to be a regular file.
std::string RememberedFont::FileStamp(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return "-";
    const auto time = fs::last_write_time(path, ec);
    if (ec) return "?";
    std::string stamp = std::to_string(time.time_since_epoch().count());
    if (fs::is_regular_file(status)) {
        const auto size = fs::file_size(path, ec);
        stamp += "/" + (ec ? std::string("?") : std::to_string(size));
    } else if (fs::is_directory(status)) {
        // File times can be coarse: a font added within the same tick still changes the count.
        size_t entries = 0;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) ++entries;
        stamp += "/" + (ec ? std::string("?") : std::to_string(entries));
    }
    return stamp;
}

std::string RememberedFont::SystemStamp() const {
    std::string stamp;
    // The order of watched_ is part of the stamp; the same places in another order make a miss.
    for (const auto& p : watched_) stamp += p.string() + "=" + FileStamp(p) + ";";
    return stamp;
}

std::optional<FontLocator::Found> RememberedFont::Recall(const std::string& query) const {
    if (file_.empty()) return std::nullopt;
    std::ifstream in(file_);
    if (!in) return std::nullopt;
    std::string magic, q, system, path, index, family, font;
    if (!std::getline(in, magic) || magic != kMagic) return std::nullopt;
    if (!std::getline(in, q) || !std::getline(in, system) || !std::getline(in, path) || !std::getline(in, index) ||
        !std::getline(in, family) || !std::getline(in, font))
        return std::nullopt;
    // The query is compared first, so the watched places are only examined when it matches.
    if (q != "query " + query || system != "system " + SystemStamp()) return std::nullopt;
    // rfind at position 0 is a prefix test. It must come before the substr calls below, whose
    // offsets are the prefix lengths and would throw on a shorter line.
    if (path.rfind("path ", 0) != 0 || index.rfind("index ", 0) != 0 || family.rfind("family ", 0) != 0 ||
        font.rfind("font ", 0) != 0)
        return std::nullopt;
    FontLocator::Found found;
    found.path = path.substr(5);
    found.family = family.substr(7);
    char* end = nullptr;
    const std::string indexText = index.substr(6);
    const long faceIndex = std::strtol(indexText.c_str(), &end, 10);
    // Empty text needs its own test because strtol stops at its terminator as if it had succeeded.
    // "2" passes, "2x" stops at the x, and an overflowing number is clamped by strtol and fails
    // the range.
    if (indexText.empty() || *end != '\0' || faceIndex < 0 || faceIndex > 65535) return std::nullopt;
    found.faceIndex = static_cast<int>(faceIndex);
    // The file itself replaced or gone (a package upgrade) is asked about again.
    if (found.path.empty() || font.substr(5) != FileStamp(found.path) || !fs::is_regular_file(found.path))
        return std::nullopt;
    return found;
}

void RememberedFont::Remember(const std::string& query, const FontLocator::Found& found) const {
    if (file_.empty()) return;
    if (!Storable(query) || !Storable(found.path.string()) || !Storable(found.family)) return;
    std::ostringstream text;
    // The order and prefixes of these lines must match what Recall reads; change kMagic along with
    // them.
    text << kMagic << '\n'
         << "query " << query << '\n'
         << "system " << SystemStamp() << '\n'
         << "path " << found.path.string() << '\n'
         << "index " << found.faceIndex << '\n'
         << "family " << found.family << '\n'
         << "font " << FileStamp(found.path) << '\n';
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    // Written beside and renamed, so a start never reads half an entry.
    fs::path temp = file_;
    // The process id keeps two running instances from writing the same temporary file.
    temp += ".tmp" + std::to_string(static_cast<long>(getpid()));
    bool ok = false;
    {
        // The inner block closes the stream before the rename, and the flush brings write errors
        // into `ok`.
        std::ofstream out(temp, std::ios::trunc);
        const std::string bytes = text.str();
        ok = out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
    }
    // The rename sets `ec` anew, so an earlier error from creating the folder does not count
    // against a successful write.
    if (ok) fs::rename(temp, file_, ec);
    if (!ok || ec) fs::remove(temp, ec);
}

} // namespace engine
