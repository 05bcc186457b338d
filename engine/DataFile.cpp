#include "engine/DataFile.h"

#include "engine/Application.h"
#include "engine/DataIndex.h"

#include <SDL.h>

#include <cerrno>

namespace engine {
namespace {

// Only the index can say "not there" for a file under the data folder; elsewhere (a test's folder, a
// --data-dir of tables) the file system answers.
bool ListedOrUnknown(const std::filesystem::path& file) {
    if (!Application::Exists()) return true;
    const auto listed = Application::Current().GetService<DataIndex>().Lists(file);
    return !listed.has_value() || *listed;
}

} // namespace

SDL_RWops* DataFile::Open(const std::filesystem::path& file) {
    if (!ListedOrUnknown(file)) {
        SDL_SetError("%s is not in the data index", file.string().c_str());
        return nullptr;
    }
    return SDL_RWFromFile(file.string().c_str(), "rb");
}

bool DataFile::MayExist(const std::filesystem::path& file) { return ListedOrUnknown(file); }

bool DataFile::Exists(const std::filesystem::path& file) {
    SDL_RWops* rw = Open(file);
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

DataFile::Result DataFile::Read(const std::filesystem::path& file) {
    if (!ListedOrUnknown(file)) return {};
    return ReadUnindexed(file);
}

DataFile::Result DataFile::ReadUnindexed(const std::filesystem::path& file) {
    Result r;
    errno = 0;
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        // On the desktop the stream is stdio's, and errno tells an absent file from a broken one.
        if (errno == ENOENT || errno == ENOTDIR) return r;
        r.status = Status::Unreadable;
        r.error = std::string("cannot be opened (") + SDL_GetError() + ")";
        return r;
    }
    const Sint64 size = SDL_RWsize(rw);
    // A folder may report any size at all; only a plausible one is worth reserving for.
    if (size > 0 && size < (Sint64{1} << 28)) r.bytes.reserve(static_cast<size_t>(size));
    char buffer[64 * 1024];
    errno = 0;
    for (;;) {
        const size_t n = SDL_RWread(rw, buffer, 1, sizeof buffer);
        if (n == 0) break;
        r.bytes.append(buffer, n);
    }
    const int readErrno = errno;
    SDL_RWclose(rw);
    // stdio opens a folder for reading and only the first read fails.
    if (readErrno == EISDIR) {
        r.status = Status::Folder;
        r.error = "is a folder, not a file";
        r.bytes.clear();
        return r;
    }
    if (size > 0 && static_cast<Sint64>(r.bytes.size()) != size) {
        r.status = Status::Unreadable;
        r.error = "cannot be read to its end (" + std::to_string(r.bytes.size()) + " of " + std::to_string(size) +
                  " bytes)";
        r.bytes.clear();
        return r;
    }
    r.status = Status::Ok;
    return r;
}

void DataFile::EndWorkerThread() { SDL_TLSCleanup(); }

} // namespace engine
