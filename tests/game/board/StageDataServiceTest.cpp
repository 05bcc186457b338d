/*
 * Checks how level tables look levels up and how levels are read from JSON. The first two tests
 * fill stageDatas by hand on local services and contrast the main list, searched by place, with
 * the extra list, searched by a stored index. The last test starts the app on a fixture directory,
 * registers the table and reads it through the shared instance, then compares fields, defaults and
 * a write-and-read round trip.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TestRegistry.h"

#include "board/ExtraStageDataService.h"
#include "board/StageDataService.h"

#include <climits>
#include <string>
#include <vector>

namespace {

StageData Level(int id, int extraStageIndex = 0) {
    StageData s;
    s.id = id;
    s.extraStageIndex = extraStageIndex;
    return s;
}

// parent_path works on the text of the path, so the fixtures are looked for beside the data
// directory. A trailing slash in NINEFOLD_DATA_DIR would make it return the data directory itself.
std::filesystem::path Fixtures() { return std::filesystem::path(NINEFOLD_DATA_DIR).parent_path() / "tests" / "fixtures"; }

} // namespace

class StageDataServiceTest : public AppFixture {};

TEST_F(StageDataServiceTest, MainLevelsAreFoundByPlaceAndAnIdPastTheEndGivesTheLast) {
    StageDataService table;
    // Authored ids that disagree with the places: look-ups must go by place.
    table.stageDatas = {Level(10), Level(20), Level(30)};
    const struct {
        int id;
        int expected; // authored id of the answer, 0 for none
    } cases[] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 30}, {100, 30}, {INT_MAX, 30}};
    for (const auto& c : cases) {
        // Ids are places counted from 1: id 2 gives stageDatas[1], authored 20. Beyond the end the
        // last level answers, so 4 and INT_MAX both give 30. The two int limits would expose
        // arithmetic on the id that wraps.
        const StageData* s = table.GetStageData(c.id);
        if (c.expected == 0) EXPECT_EQ(s, nullptr) << c.id;
        else {
            ASSERT_NE(s, nullptr) << c.id;
            EXPECT_EQ(s->id, c.expected) << c.id;
        }
    }
    // Comparing addresses shows that the answer points into the table itself, so it must not be
    // kept across a change to stageDatas.
    EXPECT_EQ(table.GetLastStage(), &table.stageDatas.back());

    const StageDataService empty;
    EXPECT_EQ(empty.GetStageData(1), nullptr);
    EXPECT_EQ(empty.GetLastStage(), nullptr);
}

TEST_F(StageDataServiceTest, ExtraLevelsAreFoundByIndexPlusOneTheLaterOfTwoWinning) {
    ExtraStageDataService table;
    // An id matches the entry whose extraStageIndex is id - 1, so id 3 finds index 2. Ids 1 and 2
    // here differ from what a look-up by place would give.
    table.stageDatas = {Level(1, -1), Level(2, 0), Level(3, 2), Level(4, 0), Level(5, -2)};
    const struct {
        int id;
        int expected;
    } cases[] = {
        {0, 1},  // extraStageIndex -1
        {1, 4},  // 2 and 4 share index 0: the later one
        {2, 0},  // nobody has index 1
        {3, 3},
        {4, 0},  // past the end: unlike the main list, nothing
        {-1, 0}, // entry 5 would match, but a negative id finds nothing
    };
    for (const auto& c : cases) {
        const StageData* s = table.GetStageData(c.id);
        if (c.expected == 0) EXPECT_EQ(s, nullptr) << c.id;
        else {
            ASSERT_NE(s, nullptr) << c.id;
            EXPECT_EQ(s->id, c.expected) << c.id;
        }
    }
    EXPECT_EQ(table.GetLastStage()->id, 5);
    EXPECT_EQ(ExtraStageDataService().GetLastStage(), nullptr);
}

TEST_F(StageDataServiceTest, ALevelReadsFieldForFieldAndWritesBackToTheSameRecord) {
    auto o = DefaultOptions();
    // The directory goes into the options before StartApp receives them, and the table is
    // registered before its instance is read.
    o.tablesDir = Fixtures() / "levels";
    StartApp(o);
    InstallTestRegistry()->AddTable<StageDataService>();
    const StageDataService& table = StageDataService::Instance();
    ASSERT_EQ(table.stageDatas.size(), 2u);

    const StageData& s = table.stageDatas[0];
    EXPECT_EQ(s.id, 7);
    EXPECT_EQ(s.limit, LIMIT::Time);
    EXPECT_EQ(s.time, 90);
    EXPECT_EQ(s.step, 15);
    EXPECT_EQ(s.scores, (std::vector<int>{100, 250, 400}));
    EXPECT_EQ(s.targets, (std::vector<TargetData>{{Target::Gem, 12}, {Target::Star, 255}}));
    ASSERT_EQ(s.data.size(), 81u);
    const SquareData& full = s.data[0];
    EXPECT_EQ(full.bottom, (BottomData{BottomType::Clods2, 2}));
    EXPECT_EQ(full.block, (BlockData{BlockType::Solid2, 3}));
    EXPECT_EQ(full.collection, (CollectionData{CollectionType::Gem, 4}));
    EXPECT_EQ(full.obstacle, (ObstacleData{ObstacleType::Ice2, 5}));
    EXPECT_EQ(full.changeBlock, (ChangeBlockData{ChangeBlockType::Board_bomb, 6}));
    EXPECT_EQ(full.transitionData, (TransitionData{TransitionDirType::belt_right, TransitionType::Head, 255}));
    SquareData special;
    special.block = {BlockType::Crush3x3, 1};
    EXPECT_EQ(s.data[40], special) << "cell id = column + row * 9";
    SquareData belt;
    belt.transitionData = {TransitionDirType::belt_up, TransitionType::Tail, 0};
    EXPECT_EQ(s.data[80], belt);
    // These cells border the three filled ones (0, 40 and 80), so a cell id that is off by one, or
    // by a row, shows up here.
    for (int id : {1, 9, 39, 41, 79}) EXPECT_EQ(s.data[static_cast<size_t>(id)], SquareData{}) << id;
    EXPECT_EQ(s.vaildColor, (VaildColor{false, true, false, true}));
    EXPECT_EQ(s.presetGroups, (std::vector<PresetGroup>{{1, 5, false}, {23, 23, true}}))
        << "isSingle defaults to true";
    EXPECT_EQ(s.groups, (std::vector<PresetGroup>{{9, 34, true}}));
    EXPECT_EQ(s.blockHardList, (BlockHard{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(s.stageHintData, (StageHintData{3, 41, 2}));
    EXPECT_EQ(s.extraStageIndex, -1);
    EXPECT_FALSE(s.isInclude);
    EXPECT_TRUE(s.isPass);

    // Only the required fields (cells, star scores, a target and a class weight): everything else keeps
    // the defaults of a new level.
    StageData bare;
    bare.scores = {1, 2, 3};
    bare.targets = {{Target::greenBlock, 1}};
    bare.blockHardList.B = 1;
    bare.data.resize(81);
    EXPECT_EQ(table.stageDatas[1], bare);
    EXPECT_TRUE(bare.isInclude);
    EXPECT_EQ(bare.vaildColor, (VaildColor{true, true, true, true}));

    for (const StageData& level : table.stageDatas) {
        // Dumping to text and parsing again makes the level pass through real JSON text, not just
        // the in-memory tree, before it is compared.
        const nlohmann::json written = level;
        StageData again;
        JsonData::Read(nlohmann::json::parse(written.dump()), again, "written");
        EXPECT_EQ(again, level);
    }
}
