// Broken copies of the level and piece tables, loaded through the game's own registry: each must stop
// loading with the file, the JSON path of the bad value and a reason an author can act on.
#include "fixtures/AppFixture.h"

#include "GameResources.h"
#include "board/BlockGroupDataService.h"
#include "board/ExtraStageDataService.h"
#include "board/StageDataService.h"
#include "framework/DataError.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// `parent_path` drops only the last component, so a data directory ending in "/data" leads to
// "tests/fixtures/broken" beside it. NINEFOLD_DATA_DIR must have no trailing slash, or only the
// slash would be dropped.
std::filesystem::path Broken() {
    return std::filesystem::path(NINEFOLD_DATA_DIR).parent_path() / "tests" / "fixtures" / "broken";
}

} // namespace

class BrokenTableTest : public AppFixture {};

TEST_F(BrokenTableTest, EachBrokenTableFailsNamingFilePathAndReason) {
    // Nothing loads here. The lambdas put off the first Instance() call until the row's folder is
    // set and the call stands inside the try block.
    const std::function<void()> stages = [] { StageDataService::Instance(); };
    const std::function<void()> extras = [] { ExtraStageDataService::Instance(); };
    const std::function<void()> pieces = [] { BlockGroupDataService::Instance(); };
    struct Case {
        const char* folder;
        const char* table;
        std::function<void()> load;
        const char* path;
        const char* reason;
    };
    // `path` must match in full, while `reason` is only a fragment of the message. The row with
    // broken syntax has an empty path, since parsing stops before there is a value to point at. In
    // "piece-data-size" the group says 2 x 3 = 6 values and its list holds 5.
    const std::vector<Case> cases{
        {"bad-json", "ExtraStageDataService", extras, "", "parse error at line 2"},
        {"level-with-80-cells", "StageDataService", stages, "/stageDatas/1/data", "must hold 81 cells, but holds 80"},
        {"two-star-scores", "StageDataService", stages, "/stageDatas/0/scores", "must hold 3 star scores, but holds 2"},
        {"int-given-string", "StageDataService", stages, "/stageDatas/0/step", "type must be number, but is string"},
        {"int-given-boolean", "StageDataService", stages, "/stageDatas/1/time", "type must be number, but is boolean"},
        {"byte-given-float", "StageDataService", stages, "/stageDatas/0/data/12/block/lv",
         "must be a whole number, but is 1.5"},
        {"byte-out-of-range", "StageDataService", stages, "/stageDatas/0/targets/0/targetAmount",
         "from 0 to 255, but is 256"},
        {"boolean-given-number", "StageDataService", stages, "/stageDatas/0/isInclude",
         "type must be boolean, but is number"},
        {"enum-out-of-range", "StageDataService", stages, "/stageDatas/0/data/3/obstacle/type",
         "one of the values 0 to 2, but is 3"},
        {"extra-limit-out-of-range", "ExtraStageDataService", extras, "/stageDatas/1/limit",
         "one of the values 0 to 2, but is 3"},
        {"hint-off-the-board", "ExtraStageDataService", extras, "/stageDatas/0/stageHintData/square",
         "from 1 to 81"},
        {"piece-data-size", "BlockGroupDataService", pieces, "/groups/1/data",
         "must hold row x column = 2 x 3 values, but holds 5"},
        {"piece-class-out-of-range", "BlockGroupDataService", pieces, "/groups/0/blockGroupHardType",
         "one of the values 0 to 5, but is 6"},
        {"piece-byte-out-of-range", "BlockGroupDataService", pieces, "/groups/0/data/1", "from 0 to 255, but is -1"},
        {"piece-ids-out-of-order", "BlockGroupDataService", pieces, "/groups/2/id", "ids must ascend, but 2 comes after 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // The folder has to be in the options before StartApp, and the registry has to be filled
        // before the load; each row repeats the whole sequence.
        auto o = DefaultOptions();
        o.tablesDir = Broken() / c.folder;
        StartApp(o);
        RegisterGameResources();
        const auto file = Broken() / c.folder / (std::string(c.table) + ".json");
        // Tells a misspelt folder or table name from a table that fails to load. Being an ASSERT,
        // it ends the test, so later rows do not run.
        ASSERT_TRUE(std::filesystem::exists(file));
        try {
            c.load();
            ADD_FAILURE() << "loaded without an error";
        } catch (const DataError& e) {
            // The error must name the very file built above, not just the table.
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
}
