/*
 * Reads small JSON tables through the registry and checks what the table singletons make of them:
 * complete, partial, absent or malformed. A test chooses a data directory, StartWithData starts an
 * application on it and registers the two table types, and the first Instance() call does the
 * reading. What was read is then kept for that application. Absent and broken are kept apart: an
 * absent table gives an empty default object, a broken one throws DataError.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TempDir.h"
#include "fixtures/TestRegistry.h"

#include "framework/DataDefault.h"
#include "framework/DataError.h"
#include "framework/TableSingleton.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// The explicit values matter because the tables store the kind as a number.
enum class LimitKind { None = 0, Time = 1, Steps = 2 };

// Defaults such as -1 are recognisable in a result, which shows whether a field was read or left
// alone.
struct SquareRecord {
    int id = -1;
    int color = 0;
    bool frozen = false;
};
// The listed member names are also the JSON keys, as in {"id": "x"} further down.
DATA_RECORD(SquareRecord, id, color, frozen)

struct StageRecord {
    int stageId = 0;
    std::string title = "untitled";
    LimitKind limit = LimitKind::None;
    int limitNum = -1;
    float scoreRate = 1.0f;
    bool hasHint = false;
    std::vector<int> starScores;
    std::vector<SquareRecord> squareDatas;
};
DATA_RECORD(StageRecord, stageId, title, limit, limitNum, scoreRate, hasHint,
                                                starScores, squareDatas)

class FixtureStageTable : public TableSingleton<FixtureStageTable> {
public:
    std::vector<StageRecord> stageDatas;
};
DATA_RECORD(FixtureStageTable, stageDatas)

struct TipRecord {
    std::string text = "none";
    float seconds = 1.0f;
};
DATA_RECORD(TipRecord, text, seconds)

class FixtureTipsDefault : public DataDefault<FixtureTipsDefault, TipRecord> {};
DATA_RECORD(FixtureTipsDefault, data)

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // An ofstream does not create missing directories; it would fail without a word and the test
    // would see an absent table.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the caller goes on.
    std::ofstream(file) << text;
}

} // namespace

class TableSingletonTest : public AppFixture {
protected:
    // Tables come from <dataDir>/tables.
    void StartWithData(const std::filesystem::path& dataDir) {
        // The directory has to be in the options before the application starts, and the registry
        // is installed into the application just started. Calling this again replaces both, which
        // gives a test a fresh state for each case.
        auto o = DefaultOptions();
        o.dataDir = dataDir;
        StartApp(o);
        res = InstallTestRegistry();
        res->AddTable<FixtureStageTable>();
        res->AddTable<FixtureTipsDefault>();
    }
    static std::filesystem::path Fixtures() {
        // With a data directory of /repo/data this gives /repo/tests/fixtures. A trailing slash
        // would break it, because parent_path() would then strip just the slash.
        return std::filesystem::path(NINEFOLD_DATA_DIR).parent_path() / "tests" / "fixtures";
    }
    std::shared_ptr<ResManager> res;
};

TEST_F(TableSingletonTest, ReadsTheTableFileFieldForFieldKeepingDefaultsForMissingFields) {
    StartWithData(Fixtures());
    const FixtureStageTable& table = FixtureStageTable::Instance();
    EXPECT_EQ(table.name(), "FixtureStageTable");
    // An assertion rather than an expectation, since the indexing below needs both records.
    ASSERT_EQ(table.stageDatas.size(), 2u);

    const StageRecord& s = table.stageDatas[0];
    EXPECT_EQ(s.stageId, 1);
    EXPECT_EQ(s.title, "第一关");
    EXPECT_EQ(s.limit, LimitKind::Steps);
    EXPECT_EQ(s.limitNum, 25);
    EXPECT_FLOAT_EQ(s.scoreRate, 1.5f);
    EXPECT_TRUE(s.hasHint);
    EXPECT_EQ(s.starScores, (std::vector<int>{100, 200, 300}));
    ASSERT_EQ(s.squareDatas.size(), 2u);
    EXPECT_EQ(s.squareDatas[0].id, 0);
    EXPECT_EQ(s.squareDatas[0].color, 3);
    EXPECT_FALSE(s.squareDatas[0].frozen);
    EXPECT_EQ(s.squareDatas[1].id, 80);
    EXPECT_EQ(s.squareDatas[1].color, 1);
    EXPECT_TRUE(s.squareDatas[1].frozen);

    // The second record shows the member initialisers coming through for what its entry does not
    // mention.
    const StageRecord& bare = table.stageDatas[1];
    EXPECT_EQ(bare.stageId, 2);
    EXPECT_EQ(bare.title, "untitled");
    EXPECT_EQ(bare.limit, LimitKind::None);
    EXPECT_EQ(bare.limitNum, -1);
    EXPECT_FLOAT_EQ(bare.scoreRate, 1.0f);
    EXPECT_TRUE(bare.starScores.empty());
    EXPECT_TRUE(bare.squareDatas.empty());

    EXPECT_EQ(&FixtureStageTable::Instance(), &table) << "loaded once and kept";
    // Asking the manager directly gives the same object, so the singleton and LoadConfig share one
    // loaded table.
    EXPECT_EQ(ResManager::Instance().LoadConfig<FixtureStageTable>().get(), &table);
}

TEST_F(TableSingletonTest, DataDefaultHoldsTheRecordOfItsAsset) {
    StartWithData(Fixtures());
    EXPECT_EQ(FixtureTipsDefault::Instance().data.text, "提示");
    EXPECT_FLOAT_EQ(FixtureTipsDefault::Instance().data.seconds, 2.5f);
}

TEST_F(TableSingletonTest, AMissingTableIsAnEmptyOneWhetherRegisteredOrNot) {
    TempDir dir;
    for (bool registered : {true, false}) {
        SCOPED_TRACE(registered ? "registered, no file" : "not registered");
        if (registered) StartWithData(dir.path());
        else {
            StartApp();
            InstallTestRegistry();
        }
        // The two ways in differ here: LoadConfig reports absence with null, while Instance()
        // stands in an empty object that has its name and keeps its address between calls.
        EXPECT_EQ(ResManager::Instance().LoadConfig<FixtureStageTable>(), nullptr);
        FixtureStageTable& table = FixtureStageTable::Instance();
        EXPECT_TRUE(table.stageDatas.empty());
        EXPECT_EQ(table.name(), "FixtureStageTable");
        EXPECT_EQ(&FixtureStageTable::Instance(), &table);
        EXPECT_EQ(FixtureTipsDefault::Instance().data.text, "none");
    }
}

TEST_F(TableSingletonTest, TheFileIsReadOnTheFirstLookUpNotAtRegistration) {
    TempDir dir;
    StartWithData(dir.path());
    // The file appears after registration and before the first look-up, so a table read at
    // registration would come out empty.
    WriteFile(dir / "tables" / "FixtureStageTable.json", R"({"stageDatas": [{"stageId": 9}]})");
    ASSERT_EQ(FixtureStageTable::Instance().stageDatas.size(), 1u);
    EXPECT_EQ(FixtureStageTable::Instance().stageDatas[0].stageId, 9);
}

TEST_F(TableSingletonTest, AMalformedTableFailsNamingFilePathAndReason) {
    // The path is a JSON pointer to the offending value, empty when the document as a whole is at
    // fault. The reason needs to be just a part of the reported one.
    struct Case {
        const char* what;
        const char* text;
        const char* path;
        const char* reason;
    };
    // The good entries ahead of a bad one make the index count: three empty records come first, so
    // the fourth is reported as /stageDatas/3.
    const std::vector<Case> cases{
        {"bad JSON", "{\"stageDatas\": [\n  {\"stageId\": 1,, }\n]}", "", "line 2"},
        {"list where a number is", R"({"stageDatas": [{}, {}, {}, {"squareDatas": 5}]})", "/stageDatas/3/squareDatas",
         "type must be array, but is number"},
        {"text where a number is",
         R"({"stageDatas": [{"squareDatas": [{}, {}, {"id": "x"}]}]})", "/stageDatas/0/squareDatas/2/id",
         "type must be number, but is string"},
        {"number where a record is", R"({"stageDatas": [{}, 7]})", "/stageDatas/1", "type must be object, but is number"},
        {"list where the table is", "[]", "", "type must be object, but is array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "tables" / "FixtureStageTable.json";
        WriteFile(file, c.text);
        // Comes after the file is written, and starts a new application so that no outcome of the
        // previous case is kept.
        StartWithData(dir.path());
        for (int attempt = 0; attempt < 2; ++attempt) { // a failed table fails again, it is not "absent"
            try {
                FixtureStageTable::Instance();
                // Records the failure without leaving the test, so the remaining cases still run.
                ADD_FAILURE() << "no error";
            } catch (const DataError& e) {
                EXPECT_EQ(e.file(), file);
                EXPECT_EQ(e.path(), c.path);
                EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
                const std::string message = e.what();
                EXPECT_NE(message.find(file.string()), std::string::npos) << message;
                EXPECT_NE(message.find(c.path), std::string::npos) << message;
                // The JSON library starts its own messages with this tag; DataError has to give
                // the reason without it.
                EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
            }
        }
    }
}
