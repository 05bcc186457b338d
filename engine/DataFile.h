#pragma once
// The one way the build's own files are read: through SDL_RWops, which on Android reads the assets inside
// the package (where no file system path leads) and on the desktop reads ordinary files. The save store
// and the caches are not data of the build and live on the file system proper.
//
//     auto read = DataFile::Read(app.options().dataDir / "tables/X.json");
//     if (read.status == DataFile::Status::Missing) ...   // no such file: an empty table
//     if (!read) throw ...(read.error);                    // there, but not readable
//
// While an application runs and its data index is loaded (DataIndex), a file under the data folder that
// the index does not list reads as missing without being opened: on a phone an asset that failed to open
// cannot tell "absent" from "broken", the index can.
#include <filesystem>
#include <string>

struct SDL_RWops;

namespace engine {

class DataFile {
public:
    // Folder: the name is a folder (stdio opens one, and only reading it fails).
    enum class Status { Ok, Missing, Unreadable, Folder };
    struct Result {
        Status status = Status::Missing;
        std::string bytes;
        std::string error; // why it could not be read; empty when Ok or Missing

        explicit operator bool() const { return status == Status::Ok; }
    };

    // The whole file.
    static Result Read(const std::filesystem::path& file);
    // The same without asking the index (for reading the index itself).
    static Result ReadUnindexed(const std::filesystem::path& file);
    // A stream over the file for the SDL readers (IMG_Load_RW, Mix_LoadWAV_RW, TTF_OpenFontRW), or null
    // (SDL_GetError says why). The caller closes it, or hands it over with freesrc.
    static SDL_RWops* Open(const std::filesystem::path& file);
    // There is such a file (the index says so, or it opens).
    static bool Exists(const std::filesystem::path& file);
    // False only when the data index says there is no such file; nothing is opened. Asks the running
    // application, so it belongs on the application's thread (ReadUnindexed then reads on any thread).
    static bool MayExist(const std::filesystem::path& file);
    // The last call of a thread that SDL did not start and that read files: SDL keeps an error text per
    // thread and frees it by itself only on its own threads.
    static void EndWorkerThread();
};

} // namespace engine
