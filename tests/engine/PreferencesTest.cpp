/*
 * Checks that preferences keep typed values in memory, write them to the preferences table of a
 * SQLite store on Save, and read them back when constructed again. The first fixture works on a
 * bare store that Reopen closes and opens on the same file, which also drops whatever was not
 * saved. The second runs a whole application, where the preferences are a service and quitting
 * saves them. Several tests go to the database handle directly, to count rows, plant bad ones or
 * block writing.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TempDir.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SaveStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A store and its preferences that can be closed and opened again on the same file.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Reopen(); }

    void Reopen() {
        // The preferences refer to the store, so they go first. The old store is closed before the
        // new one is built, because assigning make_unique alone would have both open on the file
        // at once.
        prefs.reset();
        store.reset();
        store = std::make_unique<SaveStore>(dir / "save.db");
        prefs = std::make_unique<Preferences>(*store);
    }
    // Counts what is in the table itself, so changes not yet saved do not show. The statement must
    // be finalized, or SQLite could not fully close the connection on the next Reopen.
    int64_t RowCount() {
        sqlite3_stmt* st = nullptr;
        const char* sql = "SELECT count(*) FROM preferences";
        EXPECT_EQ(sqlite3_prepare_v2(store->db(), sql, -1, &st, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        const int64_t n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return n;
    }

    // Declared first and so destroyed last: the preferences go, then the store closes its file,
    // and only then does the directory go.
    TempDir dir;
    std::unique_ptr<SaveStore> store;
    std::unique_ptr<Preferences> prefs;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(PreferencesTest, EveryKindOfValueSurvivesSaveAndReopenExactly) {
    const std::vector<int> ints = {0, 1, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const std::vector<float> floats = {0.0f,  -0.0f, 0.1f, -2.5f, 1e-45f /* denormal */,
                                       std::numeric_limits<float>::max(), kInf, -kInf};
    // The explicit length of 3 keeps the zero byte and the b after it; built from the literal
    // alone, the string would end at "a".
    const std::vector<std::string> strings = {"", "music on", "中文设置：音效", std::string("a\0b", 3),
                                              std::string(100000, 'x')};
    for (size_t i = 0; i < ints.size(); ++i) prefs->SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) prefs->SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) prefs->SetString("string" + std::to_string(i), strings[i]);
    // Kept out of the list because only being NaN is required of it, not a particular bit pattern.
    prefs->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    // The same checks run twice, first against memory and then against what a new instance reads
    // from the file.
    for (const bool reopened : {false, true}) {
        if (reopened) {
            ASSERT_TRUE(prefs->Save());
            Reopen();
        }
        SCOPED_TRACE(reopened ? "after saving and reopening" : "in memory");
        // The fallback 99 is not among the values, so a lost key cannot pass for a stored one.
        for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(prefs->GetInt("int" + std::to_string(i), 99), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) {
            const float got = prefs->GetFloat("float" + std::to_string(i), 99.0f);
            // Compared by bits, since == would accept 0.0f where -0.0f was stored.
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i]))
                << floats[i] << " read as " << got;
        }
        for (size_t i = 0; i < strings.size(); ++i)
            EXPECT_EQ(prefs->GetString("string" + std::to_string(i), "default"), strings[i]) << i;
        EXPECT_TRUE(std::isnan(prefs->GetFloat("nan", 1.0f)));
    }
}

TEST_F(PreferencesTest, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(prefs->HasKey("volume"));
    EXPECT_EQ(prefs->GetInt("volume"), 0);
    EXPECT_EQ(prefs->GetInt("volume", 8), 8);
    EXPECT_EQ(prefs->GetFloat("volume"), 0.0f);
    EXPECT_EQ(prefs->GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(prefs->GetString("volume"), "");
    EXPECT_EQ(prefs->GetString("volume", "loud"), "loud");
}

TEST_F(PreferencesTest, AValueReadAsAnotherTypeReadsAsMissing) {
    prefs->SetInt("i", 3);
    prefs->SetFloat("f", 2.0f);
    prefs->SetString("s", "4");
    // No conversions: an int 3 is not a float 3, a string "4" is not an int 4.
    EXPECT_EQ(prefs->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetString("i", "none"), "none");
    EXPECT_EQ(prefs->GetInt("f", -1), -1);
    EXPECT_EQ(prefs->GetString("f", "none"), "none");
    EXPECT_EQ(prefs->GetInt("s", -1), -1);
    EXPECT_EQ(prefs->GetFloat("s", -1.0f), -1.0f);
    // A read of the wrong type leaves the entry in place.
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(prefs->HasKey(key)) << key;
}

TEST_F(PreferencesTest, SettingAKeyReplacesItWhateverItsOldType) {
    prefs->SetInt("k", 1);
    prefs->SetString("k", "now a string");
    // A key has one value and one type at a time, so the earlier int is gone and does not come
    // back when the string is replaced in turn.
    EXPECT_EQ(prefs->GetInt("k", -1), -1);
    EXPECT_EQ(prefs->GetString("k"), "now a string");
    prefs->SetFloat("k", 0.5f);
    EXPECT_EQ(prefs->GetString("k", "gone"), "gone");
    EXPECT_EQ(prefs->GetFloat("k"), 0.5f);
    prefs->SetInt("k", 2);
    ASSERT_TRUE(prefs->Save());
    Reopen();
    EXPECT_EQ(prefs->GetInt("k"), 2);
    EXPECT_EQ(prefs->GetFloat("k", -1.0f), -1.0f);
    // Counted in the table because a leftover row of another type could go unnoticed through the
    // getters.
    EXPECT_EQ(RowCount(), 1) << "one row per key";
}

TEST_F(PreferencesTest, NothingReachesTheFileWithoutSave) {
    prefs->SetInt("kept", 1);
    ASSERT_TRUE(prefs->Save());
    prefs->SetInt("unsaved", 2);
    prefs->SetInt("kept", 3);
    prefs->DeleteKey("kept");
    EXPECT_FALSE(prefs->HasKey("kept"));
    // Reopening without Save throws away the new key, the changed value and the deletion together,
    // so the saved 1 returns.
    Reopen();
    EXPECT_FALSE(prefs->HasKey("unsaved"));
    EXPECT_EQ(prefs->GetInt("kept"), 1);

    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("kept"));
    Reopen();
    EXPECT_EQ(prefs->GetInt("kept"), 1) << "DeleteAll is in memory too until saved";
}

TEST_F(PreferencesTest, DeletionsLastOnceSaved) {
    prefs->SetInt("a", 1);
    prefs->SetString("b", "two");
    prefs->SetFloat("c", 3.0f);
    ASSERT_TRUE(prefs->Save());
    prefs->DeleteKey("b");
    // Deleting an unknown key does nothing, and the Save after it still succeeds.
    prefs->DeleteKey("never-set");
    ASSERT_TRUE(prefs->Save());
    Reopen();
    EXPECT_TRUE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_TRUE(prefs->HasKey("c"));

    prefs->DeleteAll();
    ASSERT_TRUE(prefs->Save());
    // Checked before reopening, on the table itself, to show that the saved DeleteAll removed the
    // rows and did not just empty the memory.
    EXPECT_EQ(RowCount(), 0);
    Reopen();
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(prefs->HasKey(key)) << key;
}

TEST_F(PreferencesTest, LiveBesideTheSaveStoreWithoutTouchingIt) {
    // Both sides use the same key on purpose: clearing the preferences must leave the save entry
    // of that name alone.
    ASSERT_TRUE(store->Save("volume", R"({"save":"data"})"));
    prefs->SetInt("volume", 5);
    ASSERT_TRUE(prefs->Save());
    prefs->DeleteAll();
    ASSERT_TRUE(prefs->Save());
    Reopen();
    EXPECT_EQ(store->Load("volume"), R"({"save":"data"})");
    EXPECT_FALSE(prefs->HasKey("volume"));
}

TEST_F(PreferencesTest, AFailedSaveIsReportedAndKeepsTheValuesForALaterOne) {
    prefs->SetInt("score", 10);
    // With query_only on, SQLite refuses writes on this connection, which makes Save fail while
    // the file stays intact. The setting belongs to the connection, so it is turned off on the
    // same store before the retry.
    ASSERT_EQ(sqlite3_exec(store->db(), "PRAGMA query_only=ON", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture::Clear();
    EXPECT_FALSE(prefs->Save());
    EXPECT_TRUE(LogCapture::Contains("preferences: saving failed"));
    EXPECT_EQ(prefs->GetInt("score"), 10);

    ASSERT_EQ(sqlite3_exec(store->db(), "PRAGMA query_only=OFF", nullptr, nullptr, nullptr), SQLITE_OK);
    // The score is not set again, so this passes only if the failed Save left it waiting to be
    // written.
    EXPECT_TRUE(prefs->Save());
    Reopen();
    EXPECT_EQ(prefs->GetInt("score"), 10);
}

TEST_F(PreferencesTest, RowsThatDoNotReadAsTheirTypeAreSkipped) {
    // Each bad row breaks one rule. 4294967296 is 2^32, one more than 32 bits can hold, so it is
    // refused for an int and a float alike; a float row holding the real number 1.5 is refused
    // too.
    const char* rows = "INSERT INTO preferences (key, type, value) VALUES"
                       " ('good', 'int', 4),"
                       " ('int-as-text', 'int', 'four'),"
                       " ('int-too-big', 'int', 4294967296),"
                       " ('float-as-real', 'float', 1.5),"
                       " ('float-bits-too-big', 'float', 4294967296),"
                       " ('string-as-int', 'string', 5),"
                       " ('unknown-type', 'double', 1)";
    ASSERT_EQ(sqlite3_exec(store->db(), rows, nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture::Clear();
    // Rows are read on construction, so a new instance over the same store is needed to see the
    // ones just inserted.
    prefs = std::make_unique<Preferences>(*store);
    EXPECT_EQ(prefs->GetInt("good"), 4);
    for (const char* key : {"int-as-text", "int-too-big", "float-as-real", "float-bits-too-big", "string-as-int",
                            "unknown-type"}) {
        EXPECT_FALSE(prefs->HasKey(key)) << key;
        // Skipping is not silent: the log has to name each refused key.
        EXPECT_TRUE(LogCapture::Contains(key)) << key;
    }
}

// --- The application's preferences ---------------------------------------------------------------------

class PreferencesAppTest : public AppFixture {
protected:
    void SetUp() override { Start(); }
    void Start() {
        auto o = DefaultOptions();
        o.saveDir = dir.path();
        StartApp(std::move(o));
    }
    TempDir dir;
};

TEST_F(PreferencesAppTest, AreWrittenWhenTheApplicationQuits) {
    auto& prefs = app->GetService<Preferences>();
    EXPECT_EQ(&prefs, &app->GetService<Preferences>());
    prefs.SetInt("music", 0);
    prefs.SetString("name", "玩家");
    app->Quit();

    // There was no call to Save, so the values can only have been written by Quit. They are
    // fetched from the new application's service because prefs belonged to the old one.
    Start();
    EXPECT_EQ(app->GetService<Preferences>().GetInt("music", 1), 0);
    EXPECT_EQ(app->GetService<Preferences>().GetString("name"), "玩家");
    EXPECT_TRUE(fs::exists(dir / "save.db")) << "in the application's store file";
}

TEST_F(PreferencesAppTest, ShareTheApplicationsStore) {
    app->GetService<Preferences>().SetInt("k", 1);
    ASSERT_TRUE(app->GetService<Preferences>().Save());
    // Both services write under the same key, and each must get its own value back after the
    // restart.
    ASSERT_TRUE(app->GetService<SaveStore>().Save("k", "[1]"));
    Start();
    EXPECT_EQ(app->GetService<SaveStore>().Load("k"), "[1]");
    EXPECT_EQ(app->GetService<Preferences>().GetInt("k"), 1);
}

} // namespace
