/*
 * Checks how the engine finds and reads the data it ships with, and where it writes. Named assets
 * come from factories registered for the running application and made on first load. Data files go
 * through one reader, whose answer for a covered folder depends on the index and not on the disk
 * alone, so the fixture lays out a folder and an index that disagree and starts an application on
 * them. The gallery and the font lookup are checked against an index too, the save and cache
 * folders against the environment.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TempDir.h"

#include "engine/DataFile.h"
#include "engine/DataIndex.h"
#include "engine/PlatformFolders.h"
#include "engine/Resources.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/FontLocator.h"
#include "engine/render/FontService.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::Asset;
using engine::DataFile;
using engine::DataIndex;
using engine::Resources;

class ResourcesTest : public AppFixture {};

TEST_F(ResourcesTest, MakesEachResourceOnceAndHandsOutTheSameAsset) {
    int made = 0;
    Resources::Register("Thing", [&] {
        ++made;
        return std::make_shared<Asset>("Thing");
    });
    EXPECT_EQ(made, 0) << "registering must not make the asset";
    auto first = Resources::Load("Thing");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Thing");
    // Comparing shared pointers compares addresses, so an equal but newly made asset would fail
    // here.
    EXPECT_EQ(Resources::Load("Thing"), first);
    EXPECT_EQ(made, 1);
}

TEST_F(ResourcesTest, UnknownNamesAndEmptyFactoriesGiveNothing) {
    // A registered factory may return null. Has still answers true, since it speaks of the
    // registration, so callers must check what Load gives them.
    Resources::Register("Nothing", [] { return std::shared_ptr<Asset>(); });
    EXPECT_EQ(Resources::Load("Nothing"), nullptr);
    EXPECT_EQ(Resources::Load("Missing"), nullptr);
    EXPECT_TRUE(Resources::Has("Nothing"));
    EXPECT_FALSE(Resources::Has("Missing"));
}

TEST_F(ResourcesTest, RegistrationsBelongToTheRunningApplication) {
    Resources::Register("Thing", [] { return std::make_shared<Asset>("Thing"); });
    ASSERT_NE(Resources::Load("Thing"), nullptr);
    // Starting another application drops the registrations of the one before it; whoever needs
    // them must register again.
    StartApp();
    EXPECT_FALSE(Resources::Has("Thing"));
    EXPECT_EQ(Resources::Load("Thing"), nullptr);
}

// --- Reading the build's files: one reader over SDL_RWops, and the index made at build time ---------

namespace {

// Creates the parent folders first because an ofstream does not, and its failure to open would
// pass silently. An existing file is replaced, which the font test below relies on to change
// index.txt. The temporary stream closes at the end of the statement, so the next reader sees the
// whole text.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Against what SetUp writes, art/gone.svg is listed but absent, while sounds/s.wav,
// tables/Unlisted.json and art/README.md are present but unlisted. The differences expected from
// Compare follow from this.
const char* kIndex = "# data files of the build\n"
                     "# folders: art sounds tables\n"
                     "art/x.svg\n"
                     "art/gone.svg\n"
                     "sounds/s.ogg\n"
                     "tables/A.json\n";

} // namespace

class DataFileTest : public AppFixture {
protected:
    void SetUp() override {
        Write(data / "tables/A.json", "{\"a\": 1}");
        Write(data / "tables/Unlisted.json", "{}");
        Write(data / "art/x.svg", "<svg width='4' height='4'/>");
        Write(data / "art/README.md", "notes");
        Write(data / "sounds/s.ogg", "OggS");
        Write(data / "sounds/s.wav", "RIFF");
        Write(data / "index.txt", kIndex);
        std::filesystem::create_directories(data / "folder.json");
        auto o = DefaultOptions();
        o.dataDir = data.path();
        // With no index path given, the application uses the index.txt in its data folder, as the
        // test that rewrites that file shows.
        o.dataIndex.clear();
        StartApp(o);
    }
    TempDir data;
    TempDir elsewhere;
};

TEST_F(DataFileTest, ReadsWholeFilesAndTellsAbsentFromUnreadable) {
    using S = DataFile::Status;
    // The length is given because a plain literal would end at its NUL byte and leave one
    // character.
    Write(elsewhere / "outside.json", std::string("a\0b", 3));
    struct Case {
        std::filesystem::path file;
        S status;
        std::string bytes;
        std::string error;
    };
    const std::vector<Case> cases = {
        {data / "tables/A.json", S::Ok, "{\"a\": 1}", ""},
        // The index covers tables/: a file it does not list is not data of the build.
        {data / "tables/Unlisted.json", S::Missing, "", ""},
        {data / "tables/Gone.json", S::Missing, "", ""},
        // Outside the covered folders the file system answers, bytes as they are.
        {elsewhere / "outside.json", S::Ok, std::string("a\0b", 3), ""},
        {elsewhere / "absent.json", S::Missing, "", ""},
        {elsewhere / "no-folder/absent.json", S::Missing, "", ""},
        {data / "folder.json", S::Folder, "", "is a folder, not a file"},
    };
    // A missing file is an ordinary answer with empty bytes and no error text; among these cases
    // only the folder brings a message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const DataFile::Result r = DataFile::Read(c.file);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_TRUE(DataFile::Exists(data / "art/x.svg"));
    // This file is on disk, but Exists follows the index just as Read does.
    EXPECT_FALSE(DataFile::Exists(data / "tables/Unlisted.json"));
    SDL_RWops* rw = DataFile::Open(data / "sounds/s.ogg");
    ASSERT_NE(rw, nullptr);
    char head[4] = {};
    EXPECT_EQ(SDL_RWread(rw, head, 1, 4), 4u);
    SDL_RWclose(rw);
    EXPECT_EQ(std::string(head, 4), "OggS");
}

TEST_F(DataFileTest, TheIndexFindsByNameListsFoldersAndReportsWhatDiffersFromTheFolder) {
    const DataIndex& index = app->GetService<DataIndex>();
    ASSERT_TRUE(index.loaded());
    // The extension the index lists wins, whatever else lies in the folder.
    EXPECT_EQ(index.Find(data / "sounds", "s", {".wav", ".ogg"}), data / "sounds/s.ogg");
    EXPECT_EQ(index.Find(data / "art", "x.svg", {".svg", ".png"}), data / "art/x.svg");
    EXPECT_EQ(index.Find(data / "art", "y", {".svg", ".png"}), std::nullopt);
    // Outside the index, looking means opening.
    Write(elsewhere / "z.png", "png");
    EXPECT_EQ(index.Find(elsewhere.path(), "z", {".svg", ".png"}), elsewhere / "z.png");

    // Files answers from the index: gone.svg appears though it is not on disk, and the result is
    // sorted while the index lists x.svg first.
    EXPECT_EQ(index.Files(data / "art", {".svg"}),
              (std::vector<std::filesystem::path>{data / "art/gone.svg", data / "art/x.svg"}));
    // No value at all is different from an empty list: the index has nothing to say about this
    // folder.
    EXPECT_EQ(index.Files(data / "fonts", {".ttf"}), std::nullopt) << "fonts/ is not covered by this index";

    // The missing list holds what is indexed and not on disk, unindexed the reverse. folder.json
    // and index.txt lie in the root, outside the covered folders, so neither shows up.
    const DataIndex::Differences d = index.Compare();
    EXPECT_EQ(d.missing, (std::vector<std::string>{"art/gone.svg"}));
    EXPECT_EQ(d.unindexed, (std::vector<std::string>{"sounds/s.wav", "tables/Unlisted.json"}))
        << "notes (README.md) are not data; everything else in a covered folder is";
}

TEST(DataIndexTest, TheIndexMadeByTheBuildListsExactlyTheShippedData) {
    engine::ApplicationOptions o;
    o.dataDir = NINEFOLD_DATA_DIR;
    o.dataIndex = NINEFOLD_DATA_INDEX;
    engine::Application app(o);
    const DataIndex& index = app.GetService<DataIndex>();
    ASSERT_TRUE(index.loaded());
    EXPECT_TRUE(index.folders().count("tables") && index.folders().count("art") && index.folders().count("sounds"));
    const DataIndex::Differences d = index.Compare();
    EXPECT_TRUE(d.empty()) << d.missing.size() << " missing, " << d.unindexed.size() << " unindexed";
    EXPECT_TRUE(index.Lists(std::filesystem::path(NINEFOLD_DATA_DIR) / "tables/StageDataService.json").value_or(false));
}

// The gallery of pictures and a font brought with the data are found through the index alone: a file the
// index does not list is never seen, even where the folder holds it (a package cannot be listed).
TEST_F(DataFileTest, PicturesAndABundledFontAreFoundThroughTheIndexNeverByListingTheFolder) {
    const auto system = engine::FontLocator::Find(engine::FontLocator::PreferredFamilies(), true);
    ASSERT_TRUE(system) << "no Chinese font installed";
    const std::string ext = system->path.extension().string();
    Write(data / "art/unlisted.svg", "<svg width='4' height='4'/>");
    std::filesystem::create_directories(data / "fonts");
    std::filesystem::copy_file(system->path, data / ("fonts/listed" + ext));
    // This name sorts before fonts/listed, so a search that took the first file of the folder
    // would pick it and fail.
    std::filesystem::copy_file(system->path, data / ("fonts/a-unlisted" + ext));
    struct Case {
        const char* what;
        std::string index;
        std::vector<std::string> pictures;
        std::filesystem::path font; // empty: the system's
    };
    // The first case expects gone among the names although no such file exists, because names come
    // from the index. In the third, art/x.svg is on disk but its folder is not covered, so the
    // gallery is empty.
    const std::vector<Case> cases = {
        {"both folders covered", "# folders: art fonts\nart/x.svg\nart/gone.svg\nfonts/listed" + ext + "\n",
         {"gone", "x"}, data / ("fonts/listed" + ext)},
        {"a covered folder that lists no font", "# folders: art fonts\nart/x.svg\n", {"x"}, {}},
        {"folders the index does not cover", "# folders: tables\n", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(data / "index.txt", c.index);
        auto o = DefaultOptions();
        o.dataDir = data.path();
        o.dataIndex.clear();
        StartApp(o);
        EXPECT_EQ(app->GetService<engine::ArtLibrary>().Names(), c.pictures);
        engine::FontService& fonts = app->GetService<engine::FontService>();
        fonts.Start();
        ASSERT_TRUE(fonts.started());
        // For the system's font only the folder is compared, so the service may settle on a
        // neighbouring file.
        if (c.font.empty()) EXPECT_EQ(fonts.fontPath().parent_path(), system->path.parent_path());
        else EXPECT_EQ(fonts.fontPath(), c.font);
        EXPECT_NE(fonts.Font(20), nullptr) << "opened through the engine's reader";
    }
}

// Where the game writes: the XDG folders when they are absolute, else under the home folder, else beside
// the working folder.
TEST(PlatformFoldersTest, SavesAndCachesGoWhereTheXdgRulesSay) {
    struct Env {
        const char* name;
        std::optional<std::string> saved;
    };
    // The old values are copied because later setenv calls may change what getenv pointed to; no
    // value stands for a variable that was unset. The checks below use EXPECT, which does not
    // leave the test, so the restoring loop at the end is reached even after a failure.
    std::vector<Env> env = {{"XDG_DATA_HOME", {}}, {"XDG_CACHE_HOME", {}}, {"HOME", {}}};
    for (Env& e : env)
        if (const char* v = std::getenv(e.name)) e.saved = v;
    // A null pointer means unset and "" means set but empty.
    struct Case {
        const char* data;
        const char* cache;
        const char* home;
        std::filesystem::path save;
        std::filesystem::path caches;
    };
    const std::filesystem::path here = std::filesystem::current_path();
    const std::vector<Case> cases = {
        {"/x/data", "/x/cache", "/home/p", "/x/data/ninefold", "/x/cache/ninefold"},
        {"", "", "/home/p", "/home/p/.local/share/ninefold", "/home/p/.cache/ninefold"},
        // A relative XDG value is ignored.
        {"rel/data", "rel/cache", "/home/p", "/home/p/.local/share/ninefold", "/home/p/.cache/ninefold"},
        {nullptr, nullptr, nullptr, here / "ninefold-save", here / "ninefold-cache"},
    };
    auto set = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data ? c.data : "(unset)") + " " + (c.home ? c.home : "(no home)"));
        set("XDG_DATA_HOME", c.data);
        set("XDG_CACHE_HOME", c.cache);
        set("HOME", c.home);
        EXPECT_EQ(engine::PlatformFolders::SaveDir(), c.save);
        EXPECT_EQ(engine::PlatformFolders::CacheDir(), c.caches);
    }
    for (const Env& e : env) set(e.name, e.saved ? e.saved->c_str() : nullptr);
}
