/*
 * Exercises the SQLite save store from single calls up to a running application that is killed
 * while it saves. Values are either saved at once or queued, and queued ones are visible to the
 * same store straight away but reach the file together at a commit, which the application makes as
 * its frames end. Most checks therefore open a second store or reopen the file to see what was
 * really committed. Locks, read-only folders and damaged files are produced for real, and two
 * SQLite file-system layers wrap the default one to tear a write in half or to count syncs. The
 * kill tests run the writer in a forked child that reports each finished save through a pipe.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TempDir.h"

#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/SqlStatement.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <atomic>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file and closes it on return, so a store can open it right after. The folder
// must already exist.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Repeat(const std::string& part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += part;
    return s;
}

// A JSON object of about `bytes` bytes, so that it spans many database pages.
std::string LargeJson(size_t bytes) {
    // Rows are added until their text reaches the wanted size, so the result is never shorter than
    // asked; 0 gives {"rows":[]}. The first rows read "row 0 第0行","row 1 第1行", which puts
    // multi-byte characters all through the text.
    std::string rows;
    for (size_t i = 0; rows.size() < bytes; ++i)
        rows += (i ? ",\"row " : "\"row ") + std::to_string(i) + " 第" + std::to_string(i) + "行\"";
    return "{\"rows\":[" + rows + "]}";
}

// Both texts must stand in the same line; the first such line is returned. Two separate Contains
// checks could be met by two unrelated lines.
std::optional<std::string> LogLineWith(const std::string& a, const std::string& b) {
    for (const auto& line : LogCapture::Lines())
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return line;
    return std::nullopt;
}

TEST(SaveStoreTest, ValuesRoundTripThroughTheFile) {
    TempDir dir;
    // Values are compared as text, so the store must hand back exactly what it was given, not a
    // reformatted equivalent. The last key and value contain SQL and only survive if they reach
    // the database as data. The large value asks for 3 << 20, or 3,145,728 bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", R"({"level":3,"score":1200,"stars":[1,1,0]})"},
        {"chinese", R"({"name":"九宫格方块","tip":"消除一行，得分！🎉"})"},
        {"escapes", R"({"quote":"\"","slash":"\\","newline":"a\nb","nul":"\u0000"})"},
        {"scalar", "42"},
        {"large", LargeJson(3 << 20)},
        {"键", R"("a key that is not ASCII")"},
        {"", R"("the empty key")"},
        {"'); DROP TABLE save_store; --", R"({"quoted":"'; DELETE FROM save_store; --"})"},
    };
    {
        SaveStore store(dir / "save.db");
        for (const auto& [key, value] : cases) ASSERT_TRUE(store.Save(key, value)) << key;
        for (const auto& [key, value] : cases) EXPECT_EQ(store.Load(key), value) << "same connection: " << key;
    }
    // The first store was closed by the end of the block, so these values come from the file. The
    // default "{}" equals none of the saved values, so a lost key cannot pass by accident.
    SaveStore reopened(dir / "save.db");
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        EXPECT_EQ(reopened.Load(key, "{}"), value) << "after reopening: " << key;
    }
}

TEST(SaveStoreTest, MissingKeysGiveNothingOrTheDefault) {
    TempDir dir;
    SaveStore store(dir / "save.db");
    EXPECT_FALSE(store.HasKey("absent"));
    // Without a default, Load tells a missing key by giving no value; with one it returns that
    // text as it is and stores nothing.
    EXPECT_EQ(store.Load("absent"), std::nullopt);
    EXPECT_EQ(store.Load("absent", R"({"fresh":true})"), R"({"fresh":true})");
    ASSERT_TRUE(store.Save("present", "{}"));
    EXPECT_FALSE(store.HasKey("Present")) << "keys are case-sensitive";
    EXPECT_FALSE(store.HasKey("present ")) << "keys are matched exactly";
}

TEST(SaveStoreTest, OverwriteAndRemoveLastAcrossReopening) {
    TempDir dir;
    {
        SaveStore store(dir / "save.db");
        ASSERT_TRUE(store.Save("a", R"({"v":1})"));
        ASSERT_TRUE(store.Save("b", R"({"v":"b"})"));
        // Saving under an existing key replaces its value, so there is one row for each key.
        ASSERT_TRUE(store.Save("a", R"({"v":2})"));
        EXPECT_EQ(store.Load("a"), R"({"v":2})");
        EXPECT_TRUE(store.Remove("b"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.Load("b", "null"), "null");
        EXPECT_TRUE(store.Remove("never-saved")) << "removing a missing key is not a failure";
    }
    SaveStore store(dir / "save.db");
    EXPECT_EQ(store.Load("a"), R"({"v":2})");
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save("b", "[]")) << "a removed key can be saved again";
    EXPECT_EQ(store.Load("b"), "[]");
}

TEST(SaveStoreTest, QueuedValuesAreSeenAtOnceAndCommittedTogether) {
    TempDir dir;
    SaveStore store(dir / "save.db");
    ASSERT_TRUE(store.Save("gone", "1"));
    SaveStore disk(dir / "save.db");  // a second connection sees only what was committed

    EXPECT_TRUE(store.Queue("a", R"({"v":1})"));
    EXPECT_TRUE(store.Queue("b", "[2]"));
    EXPECT_TRUE(store.Queue("b", "[3]")) << "a later value of the same frame replaces the earlier one";
    store.QueueRemove("gone");
    // Queue checks the text at once and leaves nothing pending for a refused key, so one bad value
    // cannot spoil the commit of the others.
    EXPECT_FALSE(store.Queue("c", "{cut")) << "text that is not JSON is refused";
    EXPECT_EQ(store.Load("a"), R"({"v":1})");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_FALSE(disk.HasKey("a"));
    EXPECT_TRUE(disk.HasKey("gone"));

    int commits = 0;
    // SQLite calls the hook once for each transaction about to commit. It must return 0, because
    // any other value turns the commit into a rollback.
    sqlite3_commit_hook(store.db(), [](void* n) { ++*static_cast<int*>(n); return 0; }, &commits);
    ASSERT_TRUE(store.Commit());
    // Two new values and one removal went in as one transaction, so the other connection can see
    // either none of them or all three.
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(store.HasPending());
    EXPECT_EQ(disk.Load("a"), R"({"v":1})");
    EXPECT_EQ(disk.Load("b"), "[3]");
    EXPECT_FALSE(disk.HasKey("gone"));

    // Queue still reports success for a value equal to the stored one, but leaves nothing to
    // write. The commit that follows then succeeds without opening a transaction, so the counter
    // stays at 1.
    EXPECT_TRUE(store.Queue("a", R"({"v":1})"));
    EXPECT_FALSE(store.HasPending()) << "the value last written is not written again";
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(commits, 1);
}

TEST(SaveStoreTest, TextThatIsNotJsonIsRefusedAndTheOldValueKept) {
    TempDir dir;
    SaveStore store(dir / "save.db");
    ASSERT_TRUE(store.Save("k", R"({"good":true})"));
    LogCapture::Clear();
    // The last text begins with a complete JSON value, so it is refused only if the whole text is
    // checked and not just its start.
    for (const std::string bad : {"", "not json", R"({"cut":)", "{} trailing"}) {
        EXPECT_FALSE(store.Save("k", bad)) << bad;
        EXPECT_EQ(store.Load("k"), R"({"good":true})") << bad;
    }
    EXPECT_TRUE(LogCapture::Contains("not JSON"));
}

TEST(SaveStoreTest, FileExistedTellsAFirstOpenFromALaterOne) {
    TempDir dir;
    {
        SaveStore first(dir / "save.db");
        // FileExisted describes the moment before the store was opened: it stays false here
        // although opening has created the file by now.
        EXPECT_FALSE(first.FileExisted());
        EXPECT_TRUE(fs::exists(dir / "save.db"));
    }
    SaveStore second(dir / "save.db");
    EXPECT_TRUE(second.FileExisted());
    EXPECT_TRUE(second.movedAsideTo().empty());
}

TEST(SaveStoreTest, AFailedWriteIsReportedAndLoggedAndTheGameGoesOn) {
    TempDir dir;
    SaveStore store(dir / "save.db");
    ASSERT_TRUE(store.Save("k", R"({"v":1})"));
    // The connection refuses every write from here, as a full or read-only disk would.
    ASSERT_EQ(sqlite3_exec(store.db(), "PRAGMA query_only=ON", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture::Clear();
    EXPECT_FALSE(store.Save("k", R"({"v":2})"));
    EXPECT_FALSE(store.Remove("k"));
    EXPECT_TRUE(LogCapture::Contains("saving k failed"));
    EXPECT_TRUE(LogCapture::Contains("removing k failed"));
    // A value refused by Save is not kept in memory; Load goes on giving the stored one. This
    // differs from a queued value, which stays pending and visible when a commit fails.
    EXPECT_EQ(store.Load("k"), R"({"v":1})");

    ASSERT_EQ(sqlite3_exec(store.db(), "PRAGMA query_only=OFF", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store.Save("k", R"({"v":3})")) << "the store works again once writing is possible";
    EXPECT_EQ(store.Load("k"), R"({"v":3})");
}

TEST(SaveStoreTest, AStoreThatCannotBeOpenedIsLoggedLeftAloneAndSavesReportFalse) {
    TempDir dir;
    // Something that is not a file (here a folder) where the database should be.
    fs::create_directories(dir / "save.db" / "inside");
    LogCapture::Clear();
    // SQLite cannot open a folder as a database, so this store never opens. Its calls must still
    // be harmless: saves report false and reads behave as if the key were missing.
    SaveStore store(dir / "save.db");
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(store.movedAsideTo().empty()) << "only a damaged database file is moved";
    EXPECT_TRUE(fs::exists(dir / "save.db" / "inside"));
    EXPECT_TRUE(LogLineWith((dir / "save.db").string(), "could not be opened").has_value());
    EXPECT_FALSE(store.Save("k", "{}"));
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.Load("k", "default"), "default");
}

// --- The application's store --------------------------------------------------------------------------

class SaveStoreAppTest : public AppFixture {
protected:
    // Starts nothing, so that each test chooses through Start when the application begins and
    // which save folder it gets.
    void SetUp() override {}
    // Calling it again within a test replaces the application, and with it the store. References
    // taken from the earlier one must not be used afterwards.
    void Start(fs::path saveDir) {
        auto o = DefaultOptions();
        o.saveDir = std::move(saveDir);
        StartApp(std::move(o));
    }
    TempDir dir;
};

TEST_F(SaveStoreAppTest, TheApplicationsStoreIsSaveDbInItsSaveFolderWhichIsCreated) {
    const fs::path saveDir = dir / "not" / "yet" / "there";
    Start(saveDir);
    SaveStore& store = app->GetService<SaveStore>();
    // GetService must give the same object each time: a second store would have its own queue and
    // would not see values still pending in the first.
    EXPECT_EQ(&store, &app->GetService<SaveStore>()) << "one store per application";
    EXPECT_EQ(store.file(), saveDir / "save.db");
    EXPECT_FALSE(store.FileExisted());
    ASSERT_TRUE(store.Save("progress", R"({"level":7})"));
    EXPECT_TRUE(fs::is_regular_file(saveDir / "save.db"));

    Start(saveDir);
    EXPECT_TRUE(app->GetService<SaveStore>().FileExisted());
    EXPECT_EQ(app->GetService<SaveStore>().Load("progress"), R"({"level":7})");
}

// Sets or, for a null value, unsets an environment variable and puts the earlier state back when
// it goes out of scope, also when an ASSERT leaves the test. A variable that was unset is unset
// again and not left empty. The name is kept as a pointer, so it must outlive the object; a
// literal does. Nested guards restore in reverse order.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SaveStoreTest, DefaultSaveFolderFollowsXdgDataHomeElseHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(SaveStore::DefaultSaveDir(), fs::path("/data/xdg/ninefold"));
    }
    // The cast gives the three elements one type; a bare nullptr next to string literals would
    // keep the compiler from deducing the list's type.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(SaveStore::DefaultSaveDir(), fs::path("/home/player/.local/share/ninefold"))
            << "XDG_DATA_HOME=" << (unusable ? unusable : "(unset)");
    }
}

TEST_F(SaveStoreAppTest, AnEmptySaveFolderOptionMeansTheDefaultFolder) {
    // setenv copies the text, so the pointer into the path is only needed during the call.
    ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
    Start({});
    EXPECT_EQ(app->GetService<SaveStore>().file(), dir / "ninefold" / "save.db");
    EXPECT_TRUE(fs::is_regular_file(dir / "ninefold" / "save.db"));
}

// --- Locked and read-only stores ---------------------------------------------------------------------

int LinesWith(const std::string& part) {
    int n = 0;
    // The comparison adds 0 or 1, so lines are counted, not occurrences within a line.
    for (const auto& line : LogCapture::Lines()) n += line.find(part) != std::string::npos;
    return n;
}

// Another process's connection to the same file (SQLite locks connections of one process against each
// other just as it does processes).
class Locker {
public:
    explicit Locker(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    // Closing the connection also rolls back an open transaction and gives up its locks.
    ~Locker() { sqlite3_close(db_); }
    Locker(const Locker&) = delete;
    Locker& operator=(const Locker&) = delete;
    // Any result but SQLITE_OK counts as failure, including a busy database. Rows a statement
    // returns are dropped, as there is no callback.
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(SaveStoreAppTest, ALockedStoreHoldsTheSavesWithoutWaitingAndWritesThemOnceItIsFree) {
    Start(dir.path());
    SaveStore& store = app->GetService<SaveStore>();
    ASSERT_TRUE(store.Save("progress", R"({"level":3})"));
    Locker other(dir / "save.db");
    // Takes the write lock without writing anything. Readers can go on, but no other connection
    // can commit until this transaction ends.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    LogCapture::Clear();

    ASSERT_TRUE(store.Queue("progress", R"({"level":4})"));
    // The frames must run on while the lock is held, with each commit that fails leaving the value
    // queued.
    Frames(90);
    EXPECT_TRUE(store.HasPending());
    EXPECT_EQ(store.Load("progress"), R"({"level":4})") << "the game goes on with what it saved";
    EXPECT_EQ(LinesWith("kept in memory"), 1) << "logged once, not every frame";

    ASSERT_TRUE(other.Exec("COMMIT"));
    // The store does not have to notice the free lock in the very next frame, but 61 frames must
    // be enough for it to try again.
    Frames(61);
    EXPECT_FALSE(store.HasPending());
    EXPECT_EQ(SaveStore(dir / "save.db").Load("progress"), R"({"level":4})");
    EXPECT_EQ(LinesWith("are written"), 1);
}

TEST_F(SaveStoreAppTest, AStoreLockedAgainstReadingAtStartNeverLosesTheStoredValueNorTheNewOne) {
    {
        SaveStore first(dir / "save.db");
        ASSERT_TRUE(first.Save("progress", R"({"level":17})"));
    }
    // Held in an optional so that the test can close this connection half-way through with reset.
    std::optional<Locker> other(std::in_place, dir / "save.db");
    // In WAL mode BEGIN EXCLUSIVE alone would still let others read. Exclusive locking mode shuts
    // readers out too, and it keeps the lock after a commit until the connection closes, which is
    // why the test needs other.reset() as well as COMMIT.
    ASSERT_TRUE(other->Exec("PRAGMA locking_mode=EXCLUSIVE"));
    ASSERT_TRUE(other->Exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other->Exec("INSERT INTO save_store (key, value) VALUES ('x', '1')"));
    LogCapture::Clear();

    Start(dir.path());
    SaveStore& store = app->GetService<SaveStore>();
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(LinesWith("locked by another process") == 1);
    // Level 17 is in the file but could not be read, so no value here does not mean that there is
    // no progress. The store must remember this when it gets to write.
    EXPECT_EQ(store.Load("progress"), std::nullopt);
    ASSERT_TRUE(store.Queue("progress", R"({"level":1})"));
    Frames(5);
    EXPECT_TRUE(store.HasPending());

    ASSERT_TRUE(other->Exec("COMMIT"));
    other.reset();
    Frames(61);
    EXPECT_TRUE(store.isWritable());
    EXPECT_FALSE(store.HasPending());
    SaveStore disk(dir / "save.db");
    EXPECT_EQ(disk.Load("progress"), R"({"level":17})") << "progress this run never saw is not replaced";
    std::optional<std::string> unsaved;
    // The queued value goes under a key that begins with progress.unsaved- and has an ending this
    // test does not fix, hence the pattern. If no row matches, the variable stays without a value
    // and the comparison below fails.
    SqlStatement st(disk.db(), "SELECT value FROM save_store WHERE key LIKE 'progress.unsaved-%'");
    if (st.Step() == SQLITE_ROW) unsaved = st.ColumnText(0);
    EXPECT_EQ(unsaved, R"({"level":1})") << "and this run's value is kept beside it";
}

// Runs `body` in a child process that cannot write `dir` (a root test run becomes the nobody user, which
// owns the folder but has no write permission on it); the child's text comes back.
std::string InReadOnlyFolder(const fs::path& dir, const std::function<std::string()>& body) {
    const uid_t nobody = 65534;
    // Root is not held back by permission bits, so a root run has to change user for the folder to
    // be read-only at all. The entries and the folder are handed over first, since the new user
    // must be able to read them and later change the folder's permissions.
    if (geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (lchown(entry.path().c_str(), nobody, nobody) != 0) return "chown failed";
        }
        if (chown(dir.c_str(), nobody, nobody) != 0) return "chown failed";
    }
    // Read and search stay allowed while write is taken away for everybody, so existing files can
    // be opened but none can be created, renamed or removed in the folder.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        // The child keeps only the writing end of the pipe.
        close(fds[0]);
        // The group has to change first: once the user is no longer root, the process may not
        // change its group.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(2);
        const std::string text = body();
        if (write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
        // _exit ends the child without running the destructors and exit handlers inherited from
        // the parent, which would otherwise act on the parent's temporary folder and test run.
        _exit(0);
    }
    // The parent must close its own writing end, or read would never report the end of the stream
    // and the loop below would hang after the child is gone.
    close(fds[1]);
    std::string text;
    char buffer[512];
    // Reading goes on before waitpid, so a report larger than the pipe's buffer cannot block the
    // child for good.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Gives the write permission back in every outcome of the child, so that the temporary folder
    // can be emptied and removed.
    fs::permissions(dir, fs::perms::owner_all);
    return text;
}

TEST(SaveStoreTest, AReadOnlyFolderShowsTheStoredProgressAndHoldsSavesUntilItCanBeWritten) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    {
        SaveStore store(file);
        ASSERT_TRUE(store.Save("progress", R"({"level":17})"));
    }
    ASSERT_FALSE(fs::exists(dir / "save.db-wal")) << "a clean close leaves the database alone";

    // The child describes what it saw as text and the parent checks it, because a failed
    // expectation in a forked child would not count in the parent's test run. A child that fails
    // early leaves the report empty, which fails the comparison too.
    const std::string report = InReadOnlyFolder(dir.path(), [&] {
        LogCapture::Clear();
        std::string out;
        SaveStore store(file);
        out += std::string("open=") + (store.isOpen() ? "yes" : "no");
        out += std::string(" writable=") + (store.isWritable() ? "yes" : "no");
        out += " stored=" + store.Load("progress", "none");
        store.Queue("progress", R"({"level":18})");
        // Two failed commits follow each other so that the count of warnings shows whether the
        // second one logs again; the report expects 1.
        const bool first = store.Commit(SaveStore::Durability::Durable);
        const bool second = store.Commit(SaveStore::Durability::Durable);
        out += std::string(" committed=") + (first || second ? "yes" : "no");
        out += " seen=" + store.Load("progress", "none");
        out += " warnings=" + std::to_string(LinesWith("kept in memory"));
        // The folder becomes writable again (the player fixed it): the held save goes in.
        fs::permissions(dir.path(), fs::perms::owner_all);
        // The same open store must go from read-only to writable here: the child owns the folder,
        // so it could restore the permissions itself, and the value still queued is then committed
        // without being queued again.
        out += std::string(" later=") + (store.Commit(SaveStore::Durability::Durable) ? "yes" : "no");
        return out;
    });
    EXPECT_EQ(report, R"(open=yes writable=no stored={"level":17} committed=no seen={"level":18} warnings=1 later=yes)");
    EXPECT_EQ(SaveStore(file).Load("progress"), R"({"level":18})");
}

// --- Damaged databases ---------------------------------------------------------------------------------

struct Damage {
    // Becomes the ending of the test's name, so it may hold only letters, digits and underscores
    // and must not repeat.
    const char* name;
    // Turns a good database file (with a large value in it) into a bad one.
    void (*spoil)(const fs::path& file);
};

// The store closes on return, so the file is complete before it is spoiled. The big value fills
// many pages, which gives cuts and overwrites in the middle of the file something to hit. Being
// void, the function can use ASSERT, but a failure leaves only this function and not the calling
// test.
void MakeRealDatabase(const fs::path& file) {
    SaveStore store(file);
    ASSERT_TRUE(store.Save("big", LargeJson(200000)));
    ASSERT_TRUE(store.Save("small", R"({"v":1})"));
}

const Damage kDamages[] = {
    {"Garbage",
     [](const fs::path& file) {
         // The fixed seed gives the same bytes in each run, so a failure can be repeated.
         std::mt19937 gen(7);
         std::string bytes(50000, '\0');
         for (auto& c : bytes) c = static_cast<char>(gen());
         WriteBytes(file, bytes);
     }},
    {"TextFile",
     [](const fs::path& file) { WriteBytes(file, "{\"this is\": \"a JSON file, not a database\"}\n"); }},
    {"TruncatedToHalf",
     [](const fs::path& file) {
         MakeRealDatabase(file);
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"TruncatedInsideTheHeader",
     [](const fs::path& file) {
         MakeRealDatabase(file);
         // An SQLite header takes 100 bytes, so 60 leave it incomplete.
         fs::resize_file(file, 60);
     }},
    {"PagesOverwritten",
     [](const fs::path& file) {
         MakeRealDatabase(file);
         // The middle third is replaced: in a file of 210,000 bytes that is 70,000 up to 139,999.
         // As the header and schema stay good, this damage does not show until the store looks at
         // the pages behind them.
         std::string bytes = ReadBytes(file);
         // Keep the first page (header and schema) and scribble over the middle of the file.
         for (size_t i = bytes.size() / 3; i < 2 * bytes.size() / 3; ++i) bytes[i] = static_cast<char>(i * 31);
         WriteBytes(file, bytes);
     }},
};

class SaveStoreDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(SaveStoreDamageTest, IsMovedAsideWithALogLineAndAFreshStoreWorks) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    GetParam().spoil(file);
    // Taken before the store opens, as the only record of what the moved file must still contain.
    const std::string damagedBytes = ReadBytes(file);
    LogCapture::Clear();

    fs::path aside;
    {
        SaveStore store(file);
        ASSERT_TRUE(store.isOpen());
        // The file that was there counts as existing even though its content could not be used, so
        // FileExisted alone does not tell whether old progress was loaded; movedAsideTo does.
        EXPECT_TRUE(store.FileExisted());
        aside = store.movedAsideTo();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), dir.path());
        // rfind with position 0 can match only at the start, so this tests for the prefix.
        EXPECT_EQ(aside.filename().string().rfind("save.db.damaged-", 0), 0u) << aside;
        EXPECT_EQ(ReadBytes(aside), damagedBytes) << "the damaged file is kept as it was";
        // The moved file's path begins with the original path. The added space makes the search
        // find the original on its own, not merely as part of the longer name.
        const auto line = LogLineWith(file.string() + " ", aside.string());
        ASSERT_TRUE(line.has_value()) << "a log line names both paths";
        EXPECT_NE(line->find("warning"), std::string::npos) << *line;

        EXPECT_FALSE(store.HasKey("small"));
        ASSERT_TRUE(store.Save("small", R"({"v":2})"));
        EXPECT_EQ(store.Load("small"), R"({"v":2})");
    }
    SaveStore reopened(file);
    EXPECT_TRUE(reopened.movedAsideTo().empty()) << "the fresh store is healthy";
    EXPECT_EQ(reopened.Load("small"), R"({"v":2})");
}

INSTANTIATE_TEST_SUITE_P(SaveStore, SaveStoreDamageTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& test) { return std::string(test.param.name); });

TEST(SaveStoreTest, AMovedAsideCopyNeverReplacesAnEarlierOne) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    // Earlier copies under every name the next few seconds could give.
    std::vector<fs::path> earlier;
    // The names carry local time to the second, so copies are laid down for this second and the
    // two after it in case the clock moves on while the test runs.
    const std::time_t now = std::time(nullptr);
    for (int s = 0; s < 3; ++s) {
        const std::time_t t = now + s;
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        earlier.push_back(dir / ("save.db.damaged-" + std::string(stamp)));
        WriteBytes(earlier.back(), "earlier copy " + std::to_string(s));
    }

    std::vector<fs::path> asides;
    // Both rounds can fall within one second and meet names already taken, so the store has to
    // find a free name each time. It is closed at the end of the round, before the next one
    // overwrites save.db.
    for (int round = 0; round < 2; ++round) {
        WriteBytes(file, "damaged again " + std::to_string(round));
        SaveStore store(file);
        asides.push_back(store.movedAsideTo());
        ASSERT_FALSE(asides.back().empty());
    }
    EXPECT_NE(asides[0], asides[1]);
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(ReadBytes(asides[round]), "damaged again " + std::to_string(round));
    for (int s = 0; s < 3; ++s) EXPECT_EQ(ReadBytes(earlier[s]), "earlier copy " + std::to_string(s));
}

// --- Crash safety ----------------------------------------------------------------------------------------

// Record n: every part repeats n, so a value made of pieces of two saves cannot pass the check. 40 to 100 KB,
// so each save writes ten pages or more.
std::string Record(int n) {
    // The length grows with the digits of n. For n = 120 the check part is 4 × 12,000 = 48,000
    // characters and parts is 400 × 3 digits plus 399 commas, 1,599 in all. Records with equally
    // many digits are equally long, so length alone cannot tell them apart.
    const std::string digits = std::to_string(n);
    std::string parts;
    for (int i = 0; i < 400; ++i) parts += (i ? "," : "") + digits;
    return "{\"n\":" + digits + ",\"check\":\"" + Repeat(digits + ":", 12000) + "\",\"parts\":[" + parts +
           "],\"tail\":" + digits + "}";
}

// The n of a complete record, or nothing when the text is not exactly one.
std::optional<int> CheckRecord(const std::string& text) {
    const std::string prefix = "{\"n\":";
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    const size_t end = text.find(',', prefix.size());
    // At most nine digits are accepted, so the largest number, 999,999,999, fits an int and stoi
    // cannot throw for range. An empty number is refused as well.
    if (end == std::string::npos || end == prefix.size() || end - prefix.size() > 9) return std::nullopt;
    const std::string digits = text.substr(prefix.size(), end - prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int n = std::stoi(digits);
    // Building the record again and comparing all of it is the real check; the steps before only
    // find n. A number with leading zeros fails here too, since Record writes none.
    if (text != Record(n)) return std::nullopt;
    return n;
}

// A file system for the writer process that kills it half-way through its N-th write to the database or its
// journal: a kill from outside lands wherever it happens to, this one is sure to tear a transaction apart.
namespace killing_vfs {

// The file a VFS opens is the real one; only its table of methods is swapped for one whose write counts.
// Each kind of file may come with its own table, so each gets its own copy.
struct Methods {
    sqlite3_io_methods counting;  // first, so the file's method pointer leads back here
    const sqlite3_io_methods* real;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
// A deque, because open files keep pointers into its elements and emplace_back on a deque leaves
// existing elements where they are. A vector could move them.
std::deque<Methods> g_methods;
int g_writesLeft = 0;

// Counts down and acts when exactly 0 is reached. With 3 left, two writes pass, and of the third,
// say 4,096 bytes, only 2,048 go out before the process dies. SIGKILL cannot be caught, so neither
// SQLite nor the store gets to tidy up.
int Write(sqlite3_file* file, const void* data, int bytes, sqlite3_int64 offset) {
    const sqlite3_io_methods* real = reinterpret_cast<const Methods*>(file->pMethods)->real;
    if (--g_writesLeft == 0) {
        real->xWrite(file, data, bytes / 2, offset);
        raise(SIGKILL);
    }
    return real->xWrite(file, data, bytes, offset);
}

// Lets the real file system open the file and then changes its method table. It passes g_real and
// not its own first argument, so the real code gets its own object. Only the database, its
// rollback journal and its write-ahead log are counted; other files keep their table.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = g_real->xOpen(g_real, name, file, flags, outFlags);
    const int counted = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL;
    if (rc != SQLITE_OK || !(flags & counted) || !file->pMethods) return rc;
    Methods* m = nullptr;
    // A table already copied for this kind of file is used again, so opening many files does not
    // add an entry for each.
    for (auto& known : g_methods)
        if (known.real == file->pMethods) m = &known;
    if (!m) {
        m = &g_methods.emplace_back(Methods{*file->pMethods, file->pMethods});
        m->counting.xWrite = Write;
    }
    file->pMethods = &m->counting;
    return rc;
}

// Must run before the store is opened, since files opened earlier keep their methods. The real
// file system is looked up before the new one becomes the default, or the lookup would find the
// new one. The copy keeps all other members, including the size SQLite reserves for a file. It is
// never taken back, so it belongs only in a child that is going to die.
void Install(int killAtWrite) {
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "ninefold-killing";
    g_vfs.xOpen = Open;
    g_writesLeft = killAtWrite;
    sqlite3_vfs_register(&g_vfs, 1);
}

} // namespace killing_vfs

// Saves records first, first + 1... telling the parent each one that was saved, until it is killed. Should
// no kill come, it gives up long after the test would have.
[[noreturn]] void SaveUntilKilled(const fs::path& file, int first, int reportFd) {
    SaveStore store(file);
    for (int n = first; n < first + 20000; ++n) {
        // A separate exit code for each way of stopping shows up in the parent's failure message;
        // the parent accepts only death by SIGKILL.
        if (!store.Save("state", Record(n))) _exit(3);
        // The report comes after Save has succeeded, so any number the parent reads stands for a
        // committed record. The reverse does not hold: a kill between the two lines leaves a saved
        // record unreported.
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
    _exit(0);
}

// The game's way of saving: each frame queues record n and a small value naming n (made at the frame's
// end, as the player record is), the frame's end commits both, and the parent hears of each frame that
// ended. With `killAfter` the game is killed right after that many frames, between two frames.
[[noreturn]] void PlayUntilKilled(const fs::path& dir, int first, int reportFd, int killAfter = 0) {
    ApplicationOptions options;
    options.saveDir = dir;
    Application app(options);
    SaveStore& store = app.GetService<SaveStore>();
    for (int n = first; n < first + 20000; ++n) {
        if (!store.Queue("state", Record(n))) _exit(3);
        // Captures n by value, because the function runs later, when the frame commits its saves.
        store.QueueLater("mirror", [n] { return nlohmann::json{{"n", n}}; });
        app.Step(1.0 / 60);
        // Had the commit failed, the value would still be pending and the report below would be
        // untrue, so the child stops instead.
        if (store.HasPending()) _exit(5);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
        // Comes after the report, so the parent knows the exact last frame. The count starts at 1,
        // so the default of 0 never matches and means no kill from here.
        if (n - first + 1 == killAfter) raise(SIGKILL);
    }
    _exit(0);
}

TEST(SaveStoreTest, AGameKilledBetweenOrDuringFramesKeepsEveryFinishedFrameWhole) {
    TempDir dir;
    const fs::path file = dir / SaveStore::kFileName;
    {
        // Record 0 gives the first round a complete value to fall back on, should a kill come
        // before anything new is committed.
        SaveStore store(file);
        ASSERT_TRUE(store.Save("state", Record(0)));
        ASSERT_TRUE(store.Save("mirror", R"({"n":0})"));
    }
    int next = 1;
    enum class Kill { Outside, TornWrite, BetweenFrames };
    for (int round = 0; round < 15; ++round) {
        // The three kinds take turns, so 15 rounds give each five goes at different points.
        const Kill how = static_cast<Kill>(round % 3);
        const bool fromInside = how != Kill::Outside;
        SCOPED_TRACE(::testing::Message() << "round " << round
                                          << (how == Kill::Outside     ? ", outside kill"
                                              : how == Kill::TornWrite ? ", torn write"
                                                                       : ", between frames"));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // Runs in the child only, before its application opens the store. The torn rounds are
            // 1, 4, 7, 10 and 13, which kill at writes 191, 314, 437, 560 and 683.
            if (how == Kill::TornWrite) killing_vfs::Install(150 + 41 * round);
            PlayUntilKilled(dir.path(), next, fds[1], how == Kill::BetweenFrames ? 3 + round : 0);
        }
        // Without this the parent would hold the pipe open itself and the reads below would never
        // see its end.
        close(fds[1]);
        // Starts from the record that survived the round before, the right lower bound if no
        // report comes.
        int reported = 0, last = next - 1, n;
        if (!fromInside) {
            // The kill lands between two frames or inside one, wherever the child happens to be.
            while (reported < 3 + round && read(fds[0], &n, sizeof n) == sizeof n) {
                last = n;
                ++reported;
            }
            kill(pid, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Reports written before the kill stay in the pipe after the child is gone. They must be
        // read too, or last would be too low and a lost frame could go unnoticed.
        while (read(fds[0], &n, sizeof n) == sizeof n) {
            last = n;
            ++reported;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game stopped by itself (status " << status << ")";
        ASSERT_GE(reported, 3);

        SaveStore store(file);
        ASSERT_TRUE(store.movedAsideTo().empty());
        const auto found = CheckRecord(store.Load("state", ""));
        ASSERT_TRUE(found.has_value()) << "the value is a mix or cut short";
        EXPECT_GE(*found, last) << "a frame that ended lost its saves";
        // A frame can have committed without its report getting out, hence last + 1. A kill
        // between frames comes after the report, so there the record must be exactly last.
        EXPECT_LE(*found, how == Kill::BetweenFrames ? last : last + 1);
        if (how == Kill::BetweenFrames) {
            EXPECT_EQ(reported, 3 + round);
        }
        // Both values were queued in the same frame. Different numbers would mean that the kill
        // had split the frame's commit.
        EXPECT_EQ(store.Load("mirror"), "{\"n\":" + std::to_string(*found) + "}") << "a frame's saves land together";
        next = *found + 1;
    }
}

// A file system that counts the calls that force data to the disk (fsync, fdatasync), and on which thread
// they came, while it is installed as the default one.
namespace sync_counting_vfs {

struct Methods {
    sqlite3_io_methods counting;  // first, so the file's method pointer leads back here
    const sqlite3_io_methods* real;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
std::deque<Methods> g_methods;
// Atomic because a sync may come on any thread while the test's thread reads and clears the
// counts.
std::atomic<int> g_onThisThread{0};
std::atomic<int> g_elsewhere{0};
std::thread::id g_counted;

// The conditional picks the counter itself, not a copy, so the increment lands in the right one.
// The real sync is still made, so the database behaves as usual.
int Sync(sqlite3_file* file, int flags) {
    ++(std::this_thread::get_id() == g_counted ? g_onThisThread : g_elsewhere);
    return reinterpret_cast<const Methods*>(file->pMethods)->real->xSync(file, flags);
}

// Unlike the killing layer this one does not look at the flags: each file opened successfully gets
// the counting table, so no sync on a side file is missed.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = g_real->xOpen(g_real, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    Methods* m = nullptr;
    for (auto& known : g_methods)
        if (known.real == file->pMethods) m = &known;
    if (!m) {
        m = &g_methods.emplace_back(Methods{*file->pMethods, file->pMethods});
        m->counting.xSync = Sync;
    }
    file->pMethods = &m->counting;
    return rc;
}

// Counts the syncs of the databases opened while it lives; the directory syncs of SQLite are counted too,
// since they go through the same files.
class Installed {
public:
    Installed() {
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs = *g_real;
        g_vfs.zName = "ninefold-sync-counting";
        g_vfs.xOpen = Open;
        // Set before registering, so that the first sync is already compared with the right
        // thread.
        g_counted = std::this_thread::get_id();
        sqlite3_vfs_register(&g_vfs, 1);
    }
    // The real file system becomes the default again before the counting one is withdrawn, so
    // there is a default to open with at each moment.
    ~Installed() { sqlite3_vfs_register(g_real, 1), sqlite3_vfs_unregister(&g_vfs); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    // Syncs on the thread that installed it (the game's) since the last call, and on any other thread.
    int TakeHere() { return g_onThisThread.exchange(0); }
    int TakeElsewhere() { return g_elsewhere.exchange(0); }
};

} // namespace sync_counting_vfs

// Gives -1 for a file that is missing or cannot be measured, through the overload that does not
// throw. A log that has been removed therefore counts as smaller than any limit in the test below.
int64_t FileSize(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

TEST_F(SaveStoreAppTest, FramesOfPlaySyncNothingAndThePauseAndQuitSavePointsSyncAndFoldTheLogIn) {
    // Has to come before Start, as only files opened while it is installed are counted.
    sync_counting_vfs::Installed syncs;
    Start(dir.path());
    SaveStore& store = app->GetService<SaveStore>();
    {
        SqlStatement mode(store.db(), "PRAGMA journal_mode");
        ASSERT_EQ(mode.Step(), SQLITE_ROW);
        EXPECT_EQ(mode.ColumnText(0), "wal");
        SqlStatement sync(store.db(), "PRAGMA synchronous");
        ASSERT_EQ(sync.Step(), SQLITE_ROW);
        EXPECT_EQ(sync.ColumnText(0), "1") << "NORMAL";
    }
    const fs::path wal = store.file().string() + "-wal";
    // A record as large as the player's, changed by every frame as the counts of a put change it.
    int n = 0;
    // n runs on over all calls, so no frame queues the value already stored, which the store would
    // skip writing. The inner lambda copies n, since it is called only when the value is needed.
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++n) {
            store.Queue("record", "{\"n\":" + std::to_string(n) + ",\"rest\":" + LargeJson(4000) + "}");
            store.QueueLater("tasks", [n] { return nlohmann::json{{"count", n}}; });
            Frame();
            ASSERT_FALSE(store.HasPending());
        }
    };
    // One frame goes first and its count is thrown away, so syncs from opening the store and
    // starting the log are not charged to play.
    play(1);
    syncs.TakeHere();

    play(120);
    EXPECT_EQ(syncs.TakeHere(), 0) << "a frame of play waits for no disk";
    const int64_t played = FileSize(wal);
    // Each record is longer than 4,000 bytes, so 120 frames that are really written need more than
    // 480,000 bytes of log.
    EXPECT_GT(played, 120 * 4000) << "the frames' saves are in the log";

    // The game's pause save point has the moment of leaving to write.
    store.Queue("left", "{\"at\":1}");
    app->SetPaused(true);
    EXPECT_GT(syncs.TakeHere(), 0) << "the pause makes the saves safe from a power cut";
    // If the log had grown to 600,000 bytes, for example, it would now have to be below 30,000.
    EXPECT_LT(FileSize(wal), played / 20) << "and folds the log into the database";
    app->SetPaused(false);

    play(30);
    EXPECT_EQ(syncs.TakeHere(), 0) << "nor after a return";
    // Queued with no frame after it, so only the save point at quitting can bring it to the disk.
    store.QueueLater("tasks", [] { return nlohmann::json{{"count", -1}}; });
    app->Quit();
    EXPECT_GT(syncs.TakeHere(), 0);
    EXPECT_EQ(syncs.TakeElsewhere(), 0);
    // Destroys the store as well, so its reference must not be used from here on. SQLite folds in
    // and deletes the log when the last connection closes cleanly.
    app.reset();
    EXPECT_FALSE(fs::exists(wal)) << "a clean quit leaves the database alone";

    SaveStore reopened(dir / SaveStore::kFileName);
    EXPECT_EQ(reopened.Load("tasks"), R"({"count":-1})");
    // The frames played are 1 + 120 + 30 = 151, so n is 151 and the last record carries 150.
    EXPECT_EQ(nlohmann::json::parse(reopened.Load("record", "{}"))["n"], n - 1);
}

TEST(SaveStoreTest, AValueMadeLaterIsMadeOnceAsItStandsWhenReadOrWritten) {
    TempDir dir;
    SaveStore store(dir / "save.db");
    int made = 0, value = 1;
    // Captures by reference, so the value is read when the function runs and not when it is
    // queued. That is what lets the change to 2 show up in the first Load.
    const auto later = [&] {
        store.QueueLater("count", [&] {
            ++made;
            return nlohmann::json(value);
        });
    };
    later();
    later();
    value = 2;
    EXPECT_TRUE(store.HasPending());
    EXPECT_EQ(made, 0) << "nothing is made before it is needed";
    // Reading a pending value makes it, and the result is kept, so the commit below writes it
    // without calling the function again.
    EXPECT_EQ(store.Load("count"), "2") << "read as it stands";
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(made, 1) << "made once";

    int commits = 0;
    sqlite3_commit_hook(store.db(), [](void* c) { return ++*static_cast<int*>(c), 0; }, &commits);
    later();
    // The function has to run here, the second time in all, because only the finished value can be
    // compared with the stored one.
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(commits, 0) << "the same value as stored is not written";
    EXPECT_FALSE(store.HasPending());

    // A value queued or removed afterwards replaces it, and the other way round.
    later();
    // The removal replaces the queued function, which is then never called.
    store.QueueRemove("count");
    EXPECT_FALSE(store.HasKey("count"));
    later();
    value = 3;
    EXPECT_TRUE(store.HasKey("count"));
    ASSERT_TRUE(store.Commit());
    later();
    ASSERT_TRUE(store.Queue("count", "4"));
    ASSERT_TRUE(store.Commit());
    // The three calls are the first Load, the commit that found nothing new and the round with
    // value 3. The functions replaced by the removal and by the queued 4 never ran.
    EXPECT_EQ(made, 3);
    // The hook points at the local counter, which is destroyed before the store, so it is taken
    // off first.
    sqlite3_commit_hook(store.db(), nullptr, nullptr);
    SaveStore other(dir / "save.db");
    EXPECT_EQ(other.Load("count"), "4");
}

TEST(SaveStoreTest, AProcessKilledWhileSavingLeavesOneCompleteEarlierValue) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    {
        SaveStore store(file);
        ASSERT_TRUE(store.Save("state", Record(0)));
        ASSERT_TRUE(store.Save("other", R"({"untouched":true})"));
    }
    ASSERT_EQ(CheckRecord(Record(17)), 17) << "the check accepts a whole record";
    // Both records have two digits and so the same length, and the cut at 30,000 falls inside the
    // long check part. The start and the length look right, and only the full comparison finds the
    // mix.
    ASSERT_EQ(CheckRecord(Record(17).substr(0, 30000) + Record(18).substr(30000)), std::nullopt)
        << "the check refuses a mix";

    int next = 1;
    // Kills at many points of the stream: from outside after a few saves, and from inside in the middle of a
    // write. Each round's writer starts from what survived the round before.
    for (int round = 0; round < 12; ++round) {
        // Even rounds are killed from outside and odd ones inside a write, at writes 237, 311 and
        // so on up to 607 in round 11.
        const bool fromInside = round % 2 == 1;
        SCOPED_TRACE(::testing::Message() << "round " << round
                                          << (fromInside ? ", torn write" : ", outside kill"));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            if (fromInside) killing_vfs::Install(200 + 37 * round);
            // Does not return, so the child can never run on into the parent's checks.
            SaveUntilKilled(file, next, fds[1]);
        }
        close(fds[1]);

        int reported = 0, last = next - 1, n;
        if (!fromInside) {
            const int wanted = 3 + round;
            // The loop also ends when the child dies early and read finds the end of the pipe; the
            // checks on the status and on the number of reports then fail instead of the test
            // hanging.
            while (reported < wanted && read(fds[0], &n, sizeof n) == sizeof n) {
                last = n;
                ++reported;
            }
            kill(pid, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        while (read(fds[0], &n, sizeof n) == sizeof n) {
            last = n;
            ++reported;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself (status " << status << ")";
        ASSERT_GE(reported, 3) << "the writer was killed mid-stream, not before it got going";

        // Opening the file after the kill makes SQLite recover it. That must be enough: a torn
        // write is no reason to move the database aside.
        SaveStore store(file);
        ASSERT_TRUE(store.movedAsideTo().empty());
        const auto text = store.Load("state");
        ASSERT_TRUE(text.has_value());
        const auto found = CheckRecord(*text);
        ASSERT_TRUE(found.has_value()) << "the value is a mix or cut short";
        // Every reported save had committed; the one under way when the kill came may have as well.
        EXPECT_GE(*found, last);
        EXPECT_LE(*found, last + 1);
        // This key is never written after the start, so a change here would mean that a torn save
        // had reached beyond its own row.
        EXPECT_EQ(store.Load("other"), R"({"untouched":true})");
        next = *found + 1;
    }
}

} // namespace
