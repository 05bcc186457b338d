// Broken copies of the level, piece and tuning tables, loaded through the game's own registry: each must
// stop loading with the file, the JSON path of the bad value and a reason an author can act on.
#include "fixtures/AppFixture.h"

#include "GameResources.h"
#include "board/BlockGroupDataService.h"
#include "board/ExtraStageDataService.h"
#include "board/StageDataService.h"
#include "framework/DataError.h"
#include "play/GameconfigDataService.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Built from the data folder's parent. `parent_path()` drops the last component, so the macro must
// not end in a slash, or the path would stay inside the data folder.
std::filesystem::path Broken() {
    return std::filesystem::path(NINEFOLD_DATA_DIR).parent_path() / "tests" / "fixtures" / "broken";
}

} // namespace

// Adds nothing of its own; `AppFixture` supplies the default options and starts the app that the
// tables are loaded through.
class BrokenTableTest : public AppFixture {};

// One loop over a table of cases: point the app at a broken folder, register the resources,
// trigger the load and compare the three parts of the error.
TEST_F(BrokenTableTest, EachBrokenTableFailsNamingFilePathAndReason) {
    // Asking for the instance is what triggers the load. Many rows use the same service, so the
    // test relies on a table being read anew after each app start.
    const std::function<void()> stages = [] { StageDataService::Instance(); };
    const std::function<void()> extras = [] { ExtraStageDataService::Instance(); };
    const std::function<void()> pieces = [] { BlockGroupDataService::Instance(); };
    const std::function<void()> config = [] { GameconfigDataService::Instance(); };
    // `path` is the JSON path of the bad value and stays empty when the file as a whole cannot be
    // read. `reason` needs to be just a part of the message, so the rest of the wording may
    // change.
    struct Case {
        const char* folder;
        const char* table;
        std::function<void()> load;
        const char* path;
        const char* reason;
    };
    // Array positions in the paths count from 0, so `/stageDatas/1` is the second level. The path
    // points at the value to correct: where id 2 follows id 3, it names the later entry. Sizes are
    // checked against other fields, as a 2 x 3 piece needs 6 values and has 5. Hint squares run
    // from 1 to 81, unlike cell ids, which run from 0 to 80. The band expressions are evaluated
    // level by level, so one can fail at level 10 alone.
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
        {"table-is-a-folder", "StageDataService", stages, "", "is a folder, not a table file"},
        // Values that read well but leave the game nothing to play with, or divide by zero later.
        {"energy-interval-zero", "GameconfigDataService", config, "/gameConfig/RecoverEnergyTime",
         "must be at least 1 second, but is 0"},
        {"energy-cap-negative", "GameconfigDataService", config, "/gameConfig/MaxEnergy", "cannot be below 0, but is -1"},
        {"band-reversed", "GameconfigDataService", config, "/gameConfig/hardMode/1/downLimit",
         "ends at level 11 before it starts at level 20"},
        {"band-expression-malformed", "GameconfigDataService", config, "/gameConfig/hardMode/0/percentAStr",
         "\"100 - {0} *\" cannot be evaluated for level 1: "},
        {"band-expression-fails-on-a-level", "GameconfigDataService", config, "/gameConfig/hardMode/0/percentAStr",
         "cannot be evaluated for level 10: the result is not a finite number"},
        {"pieces-empty", "BlockGroupDataService", pieces, "/groups", "the piece table is empty"},
        {"pieces-without-lesson-pieces", "BlockGroupDataService", pieces, "/groups", "there is no piece 9, 10, 23, 34"},
        {"time-limit-zero", "StageDataService", stages, "/stageDatas/0/time", "at least 1 second, but has 0"},
        {"step-limit-zero", "StageDataService", stages, "/stageDatas/1/step", "at least 1 move, but has 0"},
        {"level-without-targets", "StageDataService", stages, "/stageDatas/0/targets", "needs at least one target"},
        {"targets-met-at-start", "ExtraStageDataService", extras, "/stageDatas/0/targets",
         "every target is reached before the first put"},
        {"class-weights-zero", "StageDataService", stages, "/stageDatas/0/blockHardList", "every class weight is 0"},
        {"class-weight-negative", "StageDataService", stages, "/stageDatas/0/blockHardList/B",
         "cannot be negative, but is -1"},
        {"preset-piece-missing", "StageDataService", stages, "/stageDatas/0/presetGroups/1/minId",
         "there is no piece 99 in the piece table"},
        {"preset-range-missing", "ExtraStageDataService", extras, "/stageDatas/0/presetGroups/0",
         "there is no piece 6 in the piece table"},
        {"weights-on-empty-classes", "StageDataService", stages, "/stageDatas/0/blockHardList",
         "no piece class with a weight above 0 has a piece"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        auto o = DefaultOptions();
        // Set before the app starts, so the tables come from the broken folder and not from the
        // default one.
        o.tablesDir = Broken() / c.folder;
        StartApp(o);
        RegisterGameResources();
        const auto file = Broken() / c.folder / (std::string(c.table) + ".json");
        // Catches a misspelt folder or table name, which could otherwise fail for the wrong
        // reason. A directory also exists, so the row whose table is a folder passes this check.
        ASSERT_TRUE(std::filesystem::exists(file));
        try {
            c.load();
            // Reached when the load did not throw. It records a failure without leaving the test,
            // so the remaining rows still run.
            ADD_FAILURE() << "loaded without an error";
        } catch (const DataError& e) {
            // A different exception type is not caught here; it would end the loop and fail the
            // whole test.
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.path(), c.path);
            // Searches for the expected text inside the reason and prints the full reason when it
            // is missing.
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
}
