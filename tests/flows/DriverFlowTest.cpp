#include "fixtures/DriveProgram.h"
#include "fixtures/Program.h"
#include "fixtures/ShotImage.h"
#include "fixtures/TempDir.h"

#include "GameResources.h"
#include "GameScenes.h"
#include "board/StageDataService.h"
#include "framework/ResManager.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/Application.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// What this build of the game holds: the flow's answers follow it, so that they are checked the same way
// before and after the menu and the level scene are part of it.
struct Build {
    bool menu = false;
    bool level = false;
    bool map = false;
    bool beginBorder = false;
    size_t levels = 0;

    static Build Now() {
        engine::ApplicationOptions o;
        o.dataDir = NINEFOLD_DATA_DIR;
        o.dataIndex = NINEFOLD_DATA_INDEX;
        o.cacheDir = std::filesystem::path();
        engine::Application app(o);
        RegisterGameResources();
        RegisterGameScenes();
        Build b;
        b.menu = app.world().HasScene(1);
        b.level = app.world().HasScene(2);
        b.map = ResManager::Instance().Find(ResManager::kTemplate, "ChooseStageBorderUI") != nullptr;
        b.beginBorder = ResManager::Instance().Find(ResManager::kTemplate, "BeginBorderUI") != nullptr;
        b.levels = StageDataService::Instance().stageDatas.size();
        return b;
    }
};

class DriverFlowTest : public ::testing::Test {
protected:
    std::vector<json> Drive(const std::vector<json>& commands, const std::string& options = "") const {
        return DriveProgram(dir / "save", commands, options);
    }
    // A record of the drive's save folder with `energy` units, as an earlier run of the game left it.
    void SaveEnergy(int energy) const {
        EditSavedRecord(dir / "save", [&] {
            UserDataManager::Inventory().consumable.energy = energy;
            // The starting gift is taken, or the next launch would fill the energy up.
            CourseDataManager::Instance().PassCourse(CourseType::GetItem);
        });
    }
    // A record with level 1 passed, so that level 2 is open, and energy to start it.
    void SaveLevelOnePassed() const {
        EditSavedRecord(dir / "save", [&] {
            UserDataManager::Inventory().consumable.energy = 5;
            UserDataManager::SetBestStage(2);
        });
    }
    // The shipped tables with level 2 replaced by one won in a move: row 0 full but for cell 0, a tray of
    // three single blocks fixed by the level, every block blue and one blue block to collect: completing the
    // row wins.
    std::string LevelTwoInOneMove() const {
        const std::filesystem::path tables = dir / "tables";
        std::filesystem::create_directories(tables);
        for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(NINEFOLD_DATA_DIR) / "tables"))
            if (f.path().extension() == ".json") std::filesystem::copy_file(f.path(), tables / f.path().filename());
        json stages = json::parse(std::ifstream(tables / "StageDataService.json"));
        json& level = stages["stageDatas"][1];
        EXPECT_EQ(level["id"], 2);
        for (int id = 0; id < 81; ++id)
            level["data"][id] = id >= 1 && id <= 8 ? json{{"block", {{"type", 1}, {"lv", 0}}}} : json::object();
        level["limit"] = 2;
        level["step"] = 5;
        level["scores"] = {1, 2, 3};
        level["vaildColor"] = {{"isBlue", true}, {"isGreen", false}, {"isOrange", false}, {"isPink", false}};
        level["targets"] = {{{"target", 5}, {"targetAmount", 1}}};
        level["presetGroups"] = json::array();
        for (int slot = 0; slot < 3; ++slot) level["presetGroups"].push_back({{"minId", 1}, {"maxId", 1}, {"isSingle", true}});
        std::ofstream(tables / "StageDataService.json", std::ios::trunc) << stages.dump();
        return "--data-dir " + tables.string();
    }
    static json State() { return {{"cmd", "state"}}; }
    // The first analytics event of that name in a state answer, null when none went out since the last.
    static json Event(const json& state, const std::string& name) {
        for (const json& e : state["analytics"])
            if (e["op"] == "Track" && e["data"][0] == name) return e["data"].size() > 1 ? e["data"][1] : json::object();
        return nullptr;
    }
    static json Advance(double s) { return {{"cmd", "advance"}, {"seconds", s}}; }
    static json Tap(const std::string& target) { return {{"cmd", "tap"}, {"target", target}}; }
    static void Refused(const json& answer, const std::string& why) {
        EXPECT_EQ(answer["ok"], false) << answer;
        EXPECT_NE(answer.value("error", "").find(why), std::string::npos) << answer;
    }

    const Build build = Build::Now();
    TempDir dir;
};

TEST_F(DriverFlowTest, TheGameStartsAtTheLaunchSceneWithThePlayerRecord) {
    const auto a = Drive({State(), Advance(0.1), State(), {{"cmd", "quit"}}, {{"cmd", "record"}, {"key", "UserData"}}});
    EXPECT_EQ(a[0]["scene"], -1) << "nothing is loaded before the first frame";
    EXPECT_TRUE(a[0]["player"].is_null()) << "looking does not make the record's manager";
    const json& s = a[2];
    EXPECT_EQ(s["scene"], build.menu ? 1 : 0) << s;
    EXPECT_TRUE(s["dialogs"].is_array());
    EXPECT_EQ(s["toast"], "");
    const json& player = s["player"];
    ASSERT_TRUE(player.is_object()) << s;
    EXPECT_EQ(player["bestStage"], 1);
    EXPECT_EQ(player["stageStars"].size(), build.levels) << "the launch gave the record one entry per level";
    EXPECT_EQ(player["musicOn"], true);

    // The summary is what the record says: the quit save holds the same numbers.
    ASSERT_TRUE(a[4]["record"].is_string()) << a[4];
    const json stored = json::parse(a[4]["record"].get<std::string>());
    const json& c = stored["inventory"]["consumable"];
    for (const char* field : {"gold", "energy", "rotateItem", "storageItem", "star"})
        EXPECT_EQ(player[field], c[field]) << field;
    EXPECT_EQ(player["bestStage"], stored["gameData"]["stage"]["bestStage"]);
}

TEST_F(DriverFlowTest, PlayStartsTheGamesOwnFlowAndRefusesLevelsTheMapWouldNotStart) {
    // A record without energy, its starting gift taken: the map starts nothing.
    SaveEnergy(0);
    const auto a = Drive({State(),
                          {{"cmd", "play"}},
                          Advance(0.1),
                          State(),
                          {{"cmd", "play"}, {"level", 0}},
                          {{"cmd", "play"}, {"level", static_cast<int>(build.levels) + 1}},
                          {{"cmd", "play"}, {"level", 2}},
                          {{"cmd", "play"}, {"level", "one"}},
                          {{"cmd", "play"}, {"level", 1}},
                          Advance(0.1),
                          State()},
                         "--dev-level 1");
    EXPECT_TRUE(a[0]["board"].is_array()) << "the development board is up";
    EXPECT_EQ(a[1]["ok"], true) << a[1];
    EXPECT_EQ(a[3]["scene"], build.menu ? 1 : 0) << a[3];
    EXPECT_TRUE(a[3]["board"].is_null()) << "the development board went with its scene";
    EXPECT_EQ(a[3]["player"]["energy"], 0) << a[3];
    Refused(a[4], "whole number from 1");
    Refused(a[5], "whole number from 1");
    Refused(a[7], "must be a number");
    if (build.level) {
        Refused(a[6], "locked");
        EXPECT_EQ(a[8]["started"], false) << a[8];
        EXPECT_EQ(a[10]["scene"], a[3]["scene"]) << "no level without energy";
        ASSERT_FALSE(a[10]["dialogs"].empty()) << a[10];
        EXPECT_EQ(a[10]["dialogs"][0], "ChooseStageBorderUI") << "the map stays open under the energy offer";
        EXPECT_EQ(a[10]["player"]["energy"], 0);
    } else {
        Refused(a[6], "no level scene");
        Refused(a[8], "no level scene");
    }

    // With energy the level scene loads.
    SaveEnergy(5);
    const auto b = Drive({Advance(0.1), State(), {{"cmd", "play"}, {"level", 1}}, Advance(2), State()});
    EXPECT_EQ(b[1]["player"]["energy"], 5) << b[1];
    if (build.level) {
        EXPECT_EQ(b[2]["started"], true) << b[2];
        EXPECT_EQ(b[4]["scene"], 2) << "the map closed and the level loaded: " << b[4];
        EXPECT_EQ(b[4]["level"], 1) << b[4];
    } else {
        Refused(b[2], "no level scene");
    }
}

// The first time a level start finds no energy the free gift is offered, and with it the level starts.
TEST_F(DriverFlowTest, APlayerOutOfEnergyTheFirstTimeReachesLevelOneThroughTheFreeGift) {
    if (!build.menu || !build.map || !build.level) GTEST_SKIP() << "this build has no menu, map or level scene";
    SaveEnergy(0);
    const auto a = Drive({{{"cmd", "play"}},
                          Advance(0.5),
                          {{"cmd", "play"}, {"level", 1}},
                          Advance(1),
                          State(),
                          Tap("FreeEnergyBorderUI(Clone)/btnGet"),
                          Advance(1),
                          State(),
                          Tap("RewardBorder(Clone)/btnConfirm"),
                          Advance(1),
                          {{"cmd", "play"}, {"level", 1}},
                          Advance(2),
                          State(),
                          {{"cmd", "quit"}},
                          {{"cmd", "record"}, {"key", "UserData"}}});
    EXPECT_EQ(a[2]["started"], false) << a[2];
    EXPECT_EQ(a[4]["player"]["energy"], 0) << a[4];
    EXPECT_EQ(a[4]["dialogs"], json({"ChooseStageBorderUI", "FreeEnergyBorderUI"})) << a[4];
    EXPECT_EQ(a[5]["ok"], true) << a[5];
    EXPECT_EQ(a[7]["player"]["energy"], 10) << a[7];
    EXPECT_EQ(a[7]["dialogs"], json({"ChooseStageBorderUI", "RewardBorder"})) << "the gift shows in the reward dialog";
    EXPECT_EQ(a[8]["ok"], true) << a[8];
    EXPECT_EQ(a[10]["started"], true) << a[10];
    EXPECT_EQ(a[12]["scene"], 2) << a[12];
    EXPECT_EQ(a[12]["level"], 1);
    EXPECT_EQ(a[12]["player"]["energy"], 9) << "the level charged one unit of the gift";
    ASSERT_TRUE(a[14]["record"].is_string()) << a[14];
    EXPECT_EQ(json::parse(a[14]["record"].get<std::string>())["inventory"]["consumable"]["isFirstNoEnergy"], true)
        << "the gift is kept as taken";
}

// The game's own way through a level: the menu, the map, level 2 won, the result and back to the menu with
// the win in the record.
TEST_F(DriverFlowTest, ALevelStartedFromTheMapIsWonAndTheResultLeadsBackToTheMenuWithTheRecordUpdated) {
    if (!build.menu || !build.map || !build.level) GTEST_SKIP() << "this build has no menu, map or level scene";
    SaveLevelOnePassed();
    const auto a = Drive({Advance(0.5), State(), Tap("btnChooseStage"), Advance(1), State(),
                          {{"cmd", "play"}, {"level", 2}}, Advance(2), State(), Advance(3),
                          {{"cmd", "drag"}, {"piece", 0}, {"cell", 0}}, Advance(20), State(),
                          Tap("PassBorderUI(Clone)/btnClose"), Advance(2), State(), {{"cmd", "quit"}},
                          {{"cmd", "record"}, {"key", "UserData"}}},
                         LevelTwoInOneMove());
    const json& menu = a[1];
    EXPECT_EQ(menu["scene"], 1) << menu;
    EXPECT_EQ(menu["player"]["bestStage"], 2) << menu;
    // The plugin calls the game made on its way to the menu: the loading view goes, the banner shows at the
    // bottom.
    const auto called = [](const json& state, const std::string& method) {
        json found = json::array();
        for (const json& c : state["plugin"])
            if (c["method"] == method) found.push_back(c["args"]);
        return found;
    };
    EXPECT_EQ(called(menu, "HideLoadingView"), json::array({json::array()})) << menu["plugin"];
    EXPECT_EQ(called(menu, "ShowBanner"), json::array({json::array({false})})) << menu["plugin"];
    EXPECT_EQ(a[4]["dialogs"], json::array({"ChooseStageBorderUI"})) << a[4];
    EXPECT_EQ(a[5]["started"], true) << a[5];
    EXPECT_EQ(a[7]["scene"], 2) << a[7];
    EXPECT_EQ(a[7]["level"], 2) << a[7];
    EXPECT_EQ(a[7]["player"]["energy"], menu["player"]["energy"].get<int>() - 1) << "the start charged one unit";
    EXPECT_EQ(a[9]["put"], true) << a[9];

    const json& won = a[11];
    EXPECT_EQ(won["process"], "Success") << won;
    EXPECT_EQ(won["dialogs"], json::array({"PassBorderUI"})) << won;
    const int stars = won["rules"]["stars"].get<int>();
    EXPECT_GT(stars, 0) << won["rules"];
    EXPECT_EQ(won["player"]["bestStage"], 3) << "winning level 2 opens level 3";
    EXPECT_EQ(won["player"]["stageStars"][1], stars) << won["player"];
    EXPECT_EQ(won["player"]["stageStars"][0], menu["player"]["stageStars"][0]) << "level 1 keeps its stars";

    // Analytics: each state lists what went out since the one before.
    EXPECT_EQ(Event(a[7], "level_begin"), json({{"level_index", 2}, {"is_first", true}})) << a[7]["analytics"];
    const json end = Event(won, "level_end");
    ASSERT_TRUE(end.is_object()) << won["analytics"];
    EXPECT_EQ(end["is_win"], true);
    EXPECT_EQ(end["step"], 1);
    EXPECT_EQ(end["star"], stars);
    EXPECT_TRUE(Event(won, "gold_get").is_object()) << won["analytics"];
    EXPECT_TRUE(Event(won, "level_begin").is_null()) << "the start was listed once, in the earlier state";
    EXPECT_GT(won["player"]["gold"].get<int>(), menu["player"]["gold"].get<int>()) << "a win pays gold";

    EXPECT_EQ(a[12]["ok"], true) << a[12];
    const json& back = a[14];
    EXPECT_EQ(back["scene"], 1) << "the result's close button leads to the menu: " << back;
    EXPECT_EQ(back["dialogs"], json::array()) << back;
    EXPECT_TRUE(back["board"].is_null()) << back;
    EXPECT_EQ(back["player"], won["player"]) << "leaving the result changes nothing more";

    ASSERT_TRUE(a[16]["record"].is_string()) << a[16];
    const json stored = json::parse(a[16]["record"].get<std::string>());
    EXPECT_EQ(stored["gameData"]["stage"]["bestStage"], 3);
    EXPECT_EQ(stored["inventory"]["consumable"]["gold"], won["player"]["gold"]);
}

// The result's next-level button starts the next level in the same scene, charging its energy.
TEST_F(DriverFlowTest, AWonLevelsResultLeadsToTheNextLevel) {
    if (!build.menu || !build.map || !build.level) GTEST_SKIP() << "this build has no menu, map or level scene";
    SaveLevelOnePassed();
    const auto a = Drive({Advance(0.5), {{"cmd", "play"}, {"level", 2}}, Advance(2), Advance(3),
                          {{"cmd", "drag"}, {"piece", 0}, {"cell", 0}}, Advance(20), State(),
                          Tap("PassBorderUI(Clone)/btnNext"), Advance(2), State()},
                         LevelTwoInOneMove());
    const json& won = a[6];
    ASSERT_EQ(won["dialogs"], json::array({"PassBorderUI"})) << won;
    const json& sounds = won["sounds"];
    for (const char* s : {"BGM_win", "passBorder_star1", "common_coinSingle"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), s), sounds.end()) << s << " in " << sounds;

    EXPECT_EQ(a[7]["ok"], true) << a[7];
    const json& next = a[9];
    EXPECT_EQ(next["scene"], 2) << next;
    EXPECT_EQ(next["level"], 3) << next;
    EXPECT_EQ(next["process"], "Gameing") << next;
    EXPECT_EQ(next["sounds"], json::array({"beginBorder"})) << "the level's start banner came and went: " << next;
    EXPECT_EQ(next["player"]["energy"], won["player"]["energy"].get<int>() - 1) << "the next level charged one unit";
    EXPECT_EQ(next["player"]["gold"], won["player"]["gold"]) << "the result pays nothing more";
}

// The last unit spent on a won level: the result's next-level button offers the free gift over the result,
// and with it the next level starts.
TEST_F(DriverFlowTest, TheResultsNextLevelWithoutEnergyGoesOnThroughTheFreeGift) {
    if (!build.menu || !build.map || !build.level) GTEST_SKIP() << "this build has no menu, map or level scene";
    {
        EditSavedRecord(dir / "save", [&] {
            UserDataManager::Inventory().consumable.energy = 1;
            UserDataManager::SetBestStage(2);
            CourseDataManager::Instance().PassCourse(CourseType::GetItem);
        });
    }
    const auto a = Drive({Advance(0.5), {{"cmd", "play"}, {"level", 2}}, Advance(2), Advance(3),
                          {{"cmd", "drag"}, {"piece", 0}, {"cell", 0}}, Advance(20), State(),
                          Tap("PassBorderUI(Clone)/btnNext"), Advance(1), State(),
                          Tap("FreeEnergyBorderUI(Clone)/btnGet"), Advance(1),
                          Tap("RewardBorder(Clone)/btnConfirm"), Advance(1),
                          Tap("PassBorderUI(Clone)/btnNext"), Advance(2), State()},
                         LevelTwoInOneMove());
    ASSERT_EQ(a[6]["dialogs"], json::array({"PassBorderUI"})) << a[6];
    EXPECT_EQ(a[6]["player"]["energy"], 0) << a[6];
    EXPECT_EQ(a[9]["dialogs"], json::array({"PassBorderUI", "FreeEnergyBorderUI"})) << "the result stays under the offer";
    for (size_t i : {10u, 12u, 14u}) EXPECT_EQ(a[i]["ok"], true) << a[i];
    const json& next = a[16];
    EXPECT_EQ(next["scene"], 2) << next;
    EXPECT_EQ(next["level"], 3) << next;
    EXPECT_EQ(next["process"], "Gameing") << next;
    EXPECT_EQ(next["player"]["energy"], 9) << "the gift less the next level's unit";
}

// Over the development list: 30 rows of one button each in a list 600 high between two opaque bands.
TEST_F(DriverFlowTest, TapFindsOneButtonByPathOrNameAndOnlyWhereAFingerCouldReachIt) {
    struct Case {
        const char* target;
        const char* error; // null: the tap clicks
        const char* path;  // the button it found
    };
    const Case cases[] = {
        {"Row3/Button", nullptr, "Canvas/List/Content/Row3/Button"},
        {"List/Row1/Button", nullptr, "Canvas/List/Content/Row1/Button"},
        {"Canvas/List/Content/Row7/Button", nullptr, "Canvas/List/Content/Row7/Button"},
        {"Button", "30 buttons match", nullptr},
        {"Row8/Button", "covering it", nullptr},   // under the lower band
        {"Row20/Button", "off the screen", nullptr}, // scrolled far below
        {"Row3/Text", "no visible button", nullptr}, // not a button
        {"Pager/Row3/Button", "no visible button", nullptr},
        {"", "must name a button", nullptr},
    };
    std::vector<json> commands{Advance(0.1)};
    for (const Case& c : cases) commands.push_back(Tap(c.target));
    commands.push_back({{"cmd", "tap"}});
    const auto a = Drive(commands, "--debug-scene scroll-list");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.target);
        if (c.error) Refused(a[i + 1], c.error);
        else EXPECT_EQ(a[i + 1]["path"], c.path) << a[i + 1];
    }
    Refused(a.back(), "missing text 'target'");
}

TEST_F(DriverFlowTest, StateListsTheShowingDialogsAndTheToast) {
    const auto dialog = Drive({Advance(1), State(), Tap("btnOk"), Tap("SampleBorderUI(Clone)/btnClose"), Advance(1),
                               State(), Tap("btnOk")},
                              "--debug-scene sample-dialog");
    EXPECT_EQ(dialog[1]["dialogs"], json::array({"SampleBorderUI"}));
    EXPECT_EQ(dialog[2]["path"], "DialogManager/Canvas/SampleBorderUI(Clone)/Panel/btnOk") << dialog[2];
    EXPECT_EQ(dialog[3]["ok"], true) << dialog[3];
    EXPECT_EQ(dialog[5]["dialogs"], json::array()) << "the close button closed it";
    Refused(dialog[6], "no visible button");

    const auto toast = Drive({Advance(0.5), State(), Advance(5), State()}, "--debug-scene toast");
    EXPECT_EQ(toast[1]["toast"], "金币不足");
    EXPECT_EQ(toast[3]["toast"], "") << "the toast has gone";
}

TEST_F(DriverFlowTest, TapsOpenAndCloseTheLevelMapFromTheMenu) {
    const auto a = Drive({Advance(0.5), Tap("btnChooseStage"), Advance(1), State(),
                          Tap("ChooseStageBorderUI(Clone)/btnClose"), Advance(1), State(), Tap("btnClose")});
    EXPECT_EQ(a[1]["ok"], true) << a[1];
    EXPECT_EQ(a[3]["scene"], 1) << a[3];
    EXPECT_EQ(a[3]["dialogs"], json::array({"ChooseStageBorderUI"})) << a[3];
    EXPECT_EQ(a[4]["ok"], true) << a[4];
    EXPECT_EQ(a[6]["dialogs"], json::array()) << a[6];
    Refused(a[7], "no visible button"); // the closed map took its close button with it
}

TEST_F(DriverFlowTest, TheBackKeyIsTheOnlyKey) {
    const auto a = Drive({Advance(0.1), {{"cmd", "key"}, {"name", "escape"}}, {{"cmd", "key"}, {"name", "home"}},
                          {{"cmd", "key"}}});
    EXPECT_EQ(a[1]["ok"], true) << a[1];
    Refused(a[2], "escape");
    Refused(a[3], "missing text 'name'");
}

// The screens of the game, as far as this build has them: a picture of the design size with more than a
// background in it, or the reason it cannot be shown.
TEST_F(DriverFlowTest, ScreenshotsOfTheGamesScreensShowThemOrSayWhatIsMissing) {
    struct Case {
        const char* options;
        bool shown;
        const char* missing;
        // Two points of the picture (from the top left) that must be the same colour, when given: two points
        // of a dialog's plain panel show nothing drawn over the dialog.
        int same[4] = {};
    };
    const Case cases[] = {
        {"--scene menu", build.menu, "no main menu"},
        {"--scene map", build.menu && build.map, build.menu ? "no level map" : "no main menu"},
        {"--scene level --level 2", build.level, "no level scene"},
        {"--dialog BeginBorderUI", build.level && build.beginBorder, build.level ? "BeginBorderUI" : "no level scene"},
        // Opened while the start banner's target icons fly to the HUD: they fly under it.
        {"--scene level --level 2 --dialog PauseBorderUI", build.level, "no level scene", {250, 680, 470, 680}},
        {"--dialog NoSuchBorderUI", false, "no dialog 'NoSuchBorderUI'"},
        {"--scene level --level 100000", false, build.level ? "there is no level 100000" : "no level scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const std::filesystem::path png = dir / "shot.png";
        std::filesystem::remove(png);
        const ProgramResult r =
            RunProgram("screenshot --save-dir " + (dir / "save").string() + " " + c.options + " " + png.string());
        if (!c.shown) {
            EXPECT_NE(r.exitCode, 0);
            EXPECT_NE(r.err.find(c.missing), std::string::npos) << r.err;
            EXPECT_FALSE(std::filesystem::exists(png));
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const ShotImage shot(png);
        ASSERT_TRUE(shot.ok()) << shot.error();
        EXPECT_EQ(shot.width(), 720);
        EXPECT_EQ(shot.height(), 1280);
        if (c.same[0] || c.same[1]) {
            EXPECT_EQ(shot.Pixel(c.same[0], c.same[1]), shot.Pixel(c.same[2], c.same[3]))
                << "something is drawn over the dialog";
        }
        EXPECT_GT(shot.ColoursOnGrid(8), 20u) << "a screen with art and text on it";
    }
    EXPECT_NE(RunProgram("screenshot --level 2 " + (dir / "x.png").string()).exitCode, 0) << "--level needs --scene";
    EXPECT_NE(RunProgram("screenshot --scene sideways " + (dir / "x.png").string()).exitCode, 0);
    EXPECT_NE(RunProgram("screenshot --scene menu --debug-scene toast " + (dir / "x.png").string()).exitCode, 0);
}

} // namespace
