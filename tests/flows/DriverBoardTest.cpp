#include "fixtures/DriveProgram.h"
#include "fixtures/Program.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Level 1 of a table of its own: row 0 full but for cell 0, and one block in the middle (cell 40). Level 2
// has the same board and a single move. Level 3 waits for the 2x2 square in its top-left corner to complete
// rows 0 and 1 and columns 0 and 1 at once; three blocks (cells 40, 44, 80) lie outside those lines. Level
// 4 is full but for every third diagonal, where no 2x2 square fits. Level 5 is level 1 with 30 seconds,
// level 6 level 4 with 30 seconds. The tray is fixed on the command line:
// a single block, a single block and a 2x2 square.
class DriverBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "tables");
        for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(NINEFOLD_DATA_DIR) / "tables"))
            if (f.path().extension() == ".json") std::filesystem::copy_file(f.path(), dir / "tables" / f.path().filename());

        json cells = json::array();
        for (int id = 0; id < 81; ++id) {
            const bool filled = (id >= 1 && id <= 8) || id == 40;
            cells.push_back(filled ? json{{"block", {{"type", 1}, {"lv", 0}}}} : json::object());
        }
        const json level = {{"id", 1},
                            {"limit", 0},
                            {"scores", {20, 40, 60}},
                            {"targets", {{{"target", 5}, {"targetAmount", 200}}}},
                            {"data", cells},
                            {"blockHardList", {{"A", 1}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", 0}, {"F", 0}}}};
        json oneMove = level;
        oneMove["id"] = 2;
        oneMove["limit"] = 2;
        oneMove["step"] = 1;
        json fourLines = level;
        fourLines["id"] = 3;
        for (int id = 0; id < 81; ++id) {
            const int row = id / 9, col = id % 9;
            const bool corner = row < 2 && col < 2;
            const bool filled = ((row < 2 || col < 2) && !corner) || id == 40 || id == 44 || id == 80;
            fourLines["data"][id] = filled ? json{{"block", {{"type", 1}, {"lv", 0}}}} : json::object();
        }
        json diagonals = level;
        diagonals["id"] = 4;
        for (int id = 0; id < 81; ++id)
            diagonals["data"][id] = (id / 9 + id % 9) % 3 == 0 ? json::object() : json{{"block", {{"type", 1}, {"lv", 0}}}};
        json timed = level;
        timed["id"] = 5;
        timed["limit"] = 1;
        timed["time"] = 30;
        json timedDiagonals = diagonals;
        timedDiagonals["id"] = 6;
        timedDiagonals["limit"] = 1;
        timedDiagonals["time"] = 30;
        std::ofstream(dir / "tables" / "StageDataService.json", std::ios::trunc)
            << json{{"stageDatas", {level, oneMove, fourLines, diagonals, timed, timedDiagonals}}}.dump();
    }

    std::vector<json> Drive(const std::vector<json>& commands, int level = 1, const std::string& extra = "") const {
        return Run(commands, level, "--data-dir " + (dir / "tables").string() + " --dev-pieces 1,1,10 " + extra);
    }
    // A level as the game ships it, with the tray it draws.
    std::vector<json> DriveShipped(const std::vector<json>& commands, int level) const { return Run(commands, level, ""); }
    std::vector<json> Run(const std::vector<json>& commands, int level, const std::string& extra) const {
        return DriveProgram(dir / "save", commands, "--dev-level " + std::to_string(level) + " " + extra);
    }
    static json State() { return {{"cmd", "state"}}; }
    static json DragTo(int piece, int cell) { return {{"cmd", "drag"}, {"piece", piece}, {"cell", cell}}; }
    static std::string BlockAt(const json& state, int cell) { return state["board"][cell]["block"].get<std::string>(); }
    static int Blocks(const json& state) {
        int n = 0;
        for (const json& c : state["board"]) n += c["block"] != "None";
        return n;
    }

    // A folder of this run's own: suites of other checkouts may run the same test at the same time.
    TempDir dir;
};

TEST_F(DriverBoardTest, StateShowsTheBoardTheTrayAndTheRules) {
    const auto a = Drive({State()});
    const json& s = a[0];
    ASSERT_TRUE(s["ok"].get<bool>()) << s;
    EXPECT_EQ(s["process"], "Gameing");
    EXPECT_EQ(s["level"], 1);
    EXPECT_EQ(s["locked"], false);

    ASSERT_EQ(s["board"].size(), 81u);
    for (int id = 0; id < 81; ++id) {
        const json& c = s["board"][id];
        EXPECT_EQ(c["id"], id);
        const bool filled = (id >= 1 && id <= 8) || id == 40;
        EXPECT_EQ(c["block"], filled ? "Normal" : "None") << id;
        if (!filled) {
            EXPECT_EQ(c["color"], "None") << id;
        }
        for (const char* layer : {"bottom", "collection", "obstacle", "change"}) EXPECT_EQ(c[layer], "None") << id;
        EXPECT_EQ(c["canPut"], true);
        EXPECT_EQ(c["status"], "Normal");
    }

    ASSERT_EQ(s["tray"].size(), 3u);
    const int ids[] = {1, 1, 10};
    for (int slot = 0; slot < 3; ++slot) {
        const json& p = s["tray"][slot];
        ASSERT_TRUE(p.is_object()) << s["tray"];
        EXPECT_EQ(p["slot"], slot);
        EXPECT_EQ(p["id"], ids[slot]);
        EXPECT_NE(p["color"], "pink") << "fixed trays never offer pink";
        EXPECT_EQ(p["isCourse"], false);
    }
    EXPECT_EQ(s["tray"][0]["cells"], json::parse("[[0,0]]"));
    EXPECT_EQ(s["tray"][2]["cells"], json::parse("[[0,0],[0,1],[1,0],[1,1]]"));
    EXPECT_EQ(s["tray"][2]["types"], json::parse(R"(["Normal","Normal","Normal","Normal"])"));
    EXPECT_TRUE(s["storage"].is_null());

    const json& rules = s["rules"];
    ASSERT_TRUE(rules.is_object()) << s;
    EXPECT_EQ(rules["score"], 0);
    EXPECT_EQ(rules["stars"], 0);
    EXPECT_EQ(rules["limit"], "None");
    // A level without a limit has nothing to count down, so the answer is null and not zero.
    EXPECT_TRUE(rules["remaining"].is_null());
    EXPECT_EQ(rules["failType"], "None");
    EXPECT_EQ(rules["targets"], json::parse(R"([{"target":"blueBlock","need":200,"got":0}])"));
}

TEST_F(DriverBoardTest, DragsPutPiecesOnFreeCellsAndNeverOnFilledOnes) {
    // The square's first block cannot reach cell 17: the square would stick out of the board's right edge.
    const auto a = Drive({DragTo(0, 40), DragTo(2, 17), State(), DragTo(2, 60), State()});
    EXPECT_EQ(a[0]["put"], false) << a[0];
    EXPECT_EQ(a[1]["put"], false) << a[1];
    // These four are the square moved one column to the left, where it would fit; a drag must not
    // slide the piece there.
    for (int cell : {16, 17, 25, 26}) EXPECT_EQ(BlockAt(a[2], cell), "None") << cell;
    EXPECT_EQ(a[2]["tray"][0]["id"], 1) << "the refused pieces are back in their slots";
    EXPECT_EQ(a[2]["tray"][2]["id"], 10);
    EXPECT_EQ(BlockAt(a[2], 40), "Normal");

    EXPECT_EQ(a[3]["put"], true) << a[3];
    const json& after = a[4];
    for (int cell : {60, 61, 69, 70}) EXPECT_EQ(BlockAt(after, cell), "Normal") << cell;
    // One neighbour on each side of the square: 59 left, 62 right, 51 above and 78 below.
    for (int cell : {59, 62, 51, 78}) EXPECT_EQ(BlockAt(after, cell), "None") << cell;
    EXPECT_TRUE(after["tray"][2].is_null()) << after["tray"];
    EXPECT_TRUE(after["tray"][0].is_object());
    EXPECT_EQ(after["rules"]["score"], 0) << "nothing was eliminated";
}

// A piece held over a free cell by a press that never got its release goes back when the next drag
// presses: that drag puts its own piece at most, and its answer says whether it did.
TEST_F(DriverBoardTest, APressWithoutReleasePutsNothingAndADragAnswersForItsOwnPiece) {
    struct Case {
        int cell;
        bool put;
        int blocks;
    };
    for (const Case& c : {Case{60, true, 9 + 4}, Case{17, false, 9}}) {
        const auto a = Drive({{{"cmd", "press"}, {"x", -2.1}, {"y", -4.5}},
                              {{"cmd", "move"}, {"x", 0}, {"y", 0}},
                              {{"cmd", "move"}, {"x", 0.1}, {"y", 0}},
                              DragTo(2, c.cell), State()});
        EXPECT_EQ(a[3]["put"], c.put) << c.cell << a[3];
        EXPECT_EQ(Blocks(a[4]), c.blocks) << c.cell;
        EXPECT_EQ(a[4]["tray"][0]["id"], 1) << "the held piece is back in its slot";
    }
}

// The same on shipped levels where a held piece landing beside the drag's would show: level 2's board of
// 18 blocks would reach 23, and on level 12 the drag's piece does not fit, so no block may land at all.
TEST_F(DriverBoardTest, OnShippedLevelsADragAfterALostReleasePutsOnlyItsOwnPiece) {
    struct Case {
        int level;
        bool put; // the drag's own piece fits at cell 37
    };
    for (const Case& c : {Case{2, true}, Case{12, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const auto a = DriveShipped({{{"cmd", "advance"}, {"seconds", 1}},
                                     State(),
                                     {{"cmd", "press"}, {"x", -2.1}, {"y", -4.5}},
                                     {{"cmd", "move"}, {"x", 0}, {"y", 0}},
                                     {{"cmd", "move"}, {"x", 0.1}, {"y", 0}},
                                     DragTo(1, 37),
                                     {{"cmd", "advance"}, {"seconds", 1}},
                                     State()},
                                    c.level);
        const json &before = a[1], &after = a[7];
        ASSERT_TRUE(before["tray"][0].is_object() && before["tray"][1].is_object()) << before["tray"];
        EXPECT_EQ(a[5]["put"], c.put) << a[5];
        const int ownBlocks = static_cast<int>(before["tray"][1]["cells"].size());
        EXPECT_EQ(Blocks(after), Blocks(before) + (c.put ? ownBlocks : 0));
        EXPECT_EQ(after["tray"][0], before["tray"][0]) << "the held piece is back in its slot";
    }
}

// The single block from slot 1 fills the last gap in row 0. The second of play before the last
// state gives the elimination time to run, while the sound is looked for in the state taken right
// after the drop.
TEST_F(DriverBoardTest, CompletingARowEliminatesItAndScores) {
    const auto a = Drive({DragTo(1, 0), State(), {{"cmd", "advance"}, {"seconds", 1}}, State()});
    EXPECT_EQ(a[0]["put"], true) << a[0];
    const json& done = a[3];
    for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(BlockAt(done, cell), "None") << cell;
    EXPECT_EQ(BlockAt(done, 40), "Normal") << "the rest of the board stays";
    EXPECT_GT(done["rules"]["score"].get<int>(), 0);
    EXPECT_EQ(done["rules"]["series"], 1);
    const auto& sounds = a[1]["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "game_eliminate1"), sounds.end()) << sounds;
}

TEST_F(DriverBoardTest, APressAfterTheEndPlaysTheLevelAgain) {
    const json advance = {{"cmd", "advance"}, {"seconds", 1}};
    const auto a = Drive({DragTo(2, 60), advance, State(), DragTo(0, 30), advance, State(),
                          {{"cmd", "press"}, {"x", 0}, {"y", -6}}, {{"cmd", "release"}, {"x", 0}, {"y", -6}}, advance,
                          State()},
                         2);
    EXPECT_EQ(a[0]["put"], true) << a[0];
    const json& ended = a[2];
    EXPECT_EQ(ended["process"], "Fail") << ended["rules"];
    EXPECT_EQ(ended["rules"]["failType"], "NoStep");
    EXPECT_EQ(ended["rules"]["remaining"], 0);
    // A drag would only press, and that press would play the level again: it is refused.
    EXPECT_EQ(a[3]["ok"], false) << a[3];
    EXPECT_NE(a[3].value("error", "").find("over"), std::string::npos) << a[3];
    EXPECT_EQ(a[5]["process"], "Fail") << "the refused drag left the ended attempt alone";

    const json& again = a[9];
    EXPECT_EQ(again["process"], "Gameing");
    EXPECT_EQ(again["rules"]["remaining"], 1);
    EXPECT_EQ(again["rules"]["failType"], "None");
    EXPECT_EQ(BlockAt(again, 60), "None") << "the board starts afresh";
    EXPECT_EQ(BlockAt(again, 1), "Normal");
    EXPECT_EQ(again["tray"][2]["id"], 10) << "with the same fixed pieces";
}

// The revival of each failure: a move-limit failure gets 5 moves and a fresh tray; a failure for want of a
// fitting piece gets a fresh tray of pieces that fit, moves untouched, and on a timed level the countdown
// runs on from the next put. A press made while the attempt was over (which asks to play the level again)
// is forgotten by the revival.
TEST_F(DriverBoardTest, ReviveRepairsTheFailureItRevivesFrom) {
    struct Case {
        int level;
        std::vector<json> puts;
        const char* failType;
        json remaining; // after the revival; a number: seconds, about
        int putAfter;   // a cell a revival piece is then put on
        int kept;       // a cell put on before the failure, which the attempt keeps
    };
    const Case cases[] = {
        {2, {DragTo(2, 60)}, "NoStep", 5, 30, 60},
        {4, {DragTo(0, 0), DragTo(1, 3)}, "NoVaildGroup", nullptr, 11, 0},
        {6, {DragTo(0, 0), DragTo(1, 3)}, "NoVaildGroup", 29.5, 11, 0},
    };
    const json advance = {{"cmd", "advance"}, {"seconds", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::vector<json> commands = c.puts;
        for (const json& more : {advance, State(), json{{"cmd", "press"}, {"x", 0}, {"y", -6}},
                                 json{{"cmd", "release"}, {"x", 0}, {"y", -6}}, json{{"cmd", "revive"}}, State(),
                                 DragTo(0, c.putAfter), State(), json{{"cmd", "advance"}, {"seconds", 2}}, State()})
            commands.push_back(more);
        const auto a = Drive(commands, c.level);
        const size_t n = c.puts.size();
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(a[i]["put"], true) << c.failType << a[i];
        const json &failed = a[n + 1], &revive = a[n + 4], &revived = a[n + 5], &putAgain = a[n + 6];
        ASSERT_EQ(failed["process"], "Fail") << c.failType << failed["rules"];
        EXPECT_EQ(failed["rules"]["failType"], c.failType);
        EXPECT_EQ(revive, json({{"ok", true}, {"failType", c.failType}}));
        EXPECT_EQ(revived["process"], "Gameing") << c.failType;
        if (c.remaining.is_number_float()) {
            EXPECT_NEAR(revived["rules"]["remaining"].get<double>(), c.remaining.get<double>(), 0.1);
        } else {
            EXPECT_EQ(revived["rules"]["remaining"], c.remaining) << c.failType;
        }
        for (int slot = 0; slot < 3; ++slot) {
            const json& piece = revived["tray"][slot];
            ASSERT_TRUE(piece.is_object()) << c.failType << ": a fresh tray: " << revived["tray"];
            EXPECT_EQ(piece["status"], "Enable") << c.failType << " slot " << slot;
        }
        EXPECT_EQ(putAgain["put"], true) << c.failType << ": the attempt plays on: " << putAgain;
        const json &played = a[n + 7], &later = a[n + 9];
        EXPECT_EQ(played["process"], "Gameing") << c.failType;
        EXPECT_EQ(later["process"], "Gameing") << c.failType;
        EXPECT_EQ(BlockAt(later, c.kept), "Normal") << "the revived attempt goes on, not a new one";
        EXPECT_EQ(BlockAt(later, c.putAfter), "Normal");
        if (c.remaining.is_number_float()) {
            EXPECT_NEAR(later["rules"]["remaining"].get<double>(), played["rules"]["remaining"].get<double>() - 2, 0.1)
                << "the countdown runs from the put after the revival";
        }
    }
}

// A four-line put clears the whole board only with the bonuses on, and a run with them leaves the
// player's saved record as it was.
TEST_F(DriverBoardTest, DevBonusesClearTheBoardWithoutReachingTheSave) {
    // The square closes two rows and two columns in one put; 2.5 seconds let the clearing finish
    // before the state is read.
    const std::vector<json> put = {DragTo(2, 0), {{"cmd", "advance"}, {"seconds", 2.5}}, State()};
    struct Case {
        const char* extra;
        bool cleared;
    };
    for (const Case& c : {Case{"", false}, Case{"--dev-bonuses", true}}) {
        const auto a = Drive(put, 3, c.extra);
        EXPECT_EQ(a[0]["put"], true) << c.extra << a[0];
        // These cells lie on the completed lines (73 is row 8, column 1) and must be empty either
        // way, so the bonuses show in the three blocks outside the lines.
        for (int cell : {0, 1, 2, 9, 18, 73}) EXPECT_EQ(BlockAt(a[2], cell), "None") << c.extra << " cell " << cell;
        for (int cell : {40, 44, 80})
            EXPECT_EQ(BlockAt(a[2], cell), c.cleared ? "None" : "Normal") << c.extra << " cell " << cell;
    }

    // This third run uses the same save folder and so reads what the two before it left, the later
    // of them with the bonuses on.
    const auto saved = Drive({{{"cmd", "record"}, {"key", "UserData"}}}, 3);
    ASSERT_TRUE(saved[0]["record"].is_string()) << "the first run saved a record: " << saved[0];
    // The record is a string that itself holds JSON, so it is parsed a second time.
    const json consumable = json::parse(saved[0]["record"].get<std::string>())["inventory"]["consumable"];
    // With a default of true a flag missing from the save fails as well: it must be present and
    // false.
    for (const char* flag : {"isFullFire", "isEffectCrush", "isThreeSeriesCrushBonus", "isSeriesCrushBonus",
                             "isManyCrushBonus", "isHighSpeedFlush"})
        EXPECT_EQ(consumable.value(flag, true), false) << flag;
}

TEST_F(DriverBoardTest, TheCountdownRunsFromTheFirstPut) {
    const json advance = {{"cmd", "advance"}, {"seconds", 5}};
    // The first five seconds pass before any put and must cost no time. Cell 49, just below the
    // filled centre, is free. Five seconds after the put leave 30 - 5 = 25, with 0.05 of slack,
    // which is three frames at 60 a second.
    const auto a = Drive({advance, State(), DragTo(0, 40 + 9), advance, State()}, 5);
    EXPECT_DOUBLE_EQ(a[1]["rules"]["remaining"].get<double>(), 30);
    ASSERT_TRUE(a[2]["put"].get<bool>());
    EXPECT_NEAR(a[4]["rules"]["remaining"].get<double>(), 25, 0.05);
}

// Every line gets exactly one answer: blank ones, too long an advance and the lines after "quit" an error
// (the record can still be read); each screenshot draws one frame, and none is drawn between them, not
// even while an elimination sweeps the board.
TEST_F(DriverBoardTest, EveryLineIsAnsweredOnceAndOnlyScreenshotsDraw) {
    const std::string shot = (dir / "shot.png").string();
    const std::vector<std::string> lines = {
        R"({"cmd":"advance","seconds":1})",
        "",
        "   ",
        R"({"cmd":"advance","seconds":601})",
        R"({"cmd":"state"})",
        R"({"cmd":"screenshot","path":")" + shot + R"("})",
        R"({"cmd":"state"})",
        R"({"cmd":"drag","piece":1,"cell":0})",
        R"({"cmd":"advance","seconds":10})",
        R"({"cmd":"state"})",
        R"({"cmd":"screenshot","path":")" + shot + R"("})",
        R"({"cmd":"state"})",
        R"({"cmd":"screenshot","path":"/dev/full"})",
        R"({"cmd":"screenshot","path":")" + (dir / "shot.png" / "inside.png").string() + R"("})",
        R"({"cmd":"quit"})",
        R"({"cmd":"state"})",
        "",
        R"({"cmd":"record","key":"UserData"})",
    };
    std::string input;
    for (const std::string& l : lines) input += l + "\n";
    const ProgramResult r = RunProgram("drive --save-dir " + (dir / "save").string() + " --data-dir " +
                                           (dir / "tables").string() + " --seed 3 --dev-level 1 --dev-pieces 1,1,10",
                                       input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<json> a;
    for (const auto& l : r.Lines()) a.push_back(json::parse(l));
    ASSERT_EQ(a.size(), lines.size()) << r.out;
    auto says = [&](size_t i, const char* text) {
        EXPECT_EQ(a[i]["ok"], false) << lines[i] << " -> " << a[i];
        EXPECT_NE(a[i].value("error", "").find(text), std::string::npos) << lines[i] << " -> " << a[i];
    };
    EXPECT_EQ(a[0]["frames"], 60);
    says(1, "empty line");
    says(2, "empty line");
    says(3, "at most 600");
    EXPECT_EQ(a[4]["framesDrawn"], 0);
    EXPECT_EQ(a[5]["ok"], true) << a[5];
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(a[6]["framesDrawn"], 1);
    EXPECT_EQ(a[7]["put"], true) << a[7];
    EXPECT_EQ(BlockAt(a[9], 1), "None") << "the row was eliminated";
    EXPECT_EQ(a[9]["framesDrawn"], 1) << "dragging and advancing draw nothing";
    EXPECT_EQ(a[10]["ok"], true) << a[10];
    EXPECT_EQ(a[11]["framesDrawn"], 2);
    says(12, "could not write");
    says(13, "could not write");
    EXPECT_EQ(a[14]["ok"], true);
    says(15, "has quit");
    says(16, "empty line");
    EXPECT_TRUE(a[17]["record"].is_string()) << a[17];
}

TEST_F(DriverBoardTest, BoardCommandsRefuseWhatTheyCannotDo) {
    struct Case {
        json command;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{{"cmd", "drag"}, {"piece", 3}, {"cell", 10}}, "'piece'"},
        {{{"cmd", "drag"}, {"piece", 0}, {"cell", 81}}, "'cell'"},
        {{{"cmd", "drag"}, {"piece", 0}, {"cell", 1.5}}, "'cell'"},
        {{{"cmd", "drag"}, {"piece", "banana"}, {"cell", 10}}, "'piece'"},
        {{{"cmd", "drag"}, {"piece", "storage"}, {"cell", 10}}, "storage"},
        {{{"cmd", "drag"}, {"piece", "storage"}, {"to", "storage"}}, "storage"},
        {{{"cmd", "drag"}, {"piece", 0}, {"to", "bin"}}, "'to'"},
        {{{"cmd", "drag"}, {"piece", 0}, {"to", "storage"}, {"cell", 10}}, "not both"},
        {{{"cmd", "tap_cell"}, {"cell", -1}}, "'cell'"},
        {{{"cmd", "press"}, {"x", 0}, {"y", 0}, {"space", "paper"}}, "'space'"},
        {{{"cmd", "move"}, {"y", 0}}, "'x'"},
        {{{"cmd", "revive"}}, "has not failed"},
    };
    std::vector<json> commands;
    for (const Case& c : cases) commands.push_back(c.command);
    commands.push_back(State());
    const auto a = Drive(commands);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(a[i]["ok"], false) << cases[i].command;
        EXPECT_NE(a[i].value("error", std::string()).find(cases[i].says), std::string::npos)
            << cases[i].command << " -> " << a[i];
    }
    EXPECT_EQ(BlockAt(a.back(), 10), "None") << "a refused drag moves nothing";
    EXPECT_EQ(a.back()["tray"][0]["id"], 1);
}

TEST_F(DriverBoardTest, APieceParkedThroughTheKeyOfferGoesBackOntoTheBoard) {
    // The slot unlocks from level 1 on, where parking is free; level 2 charges keys, and the fresh record
    // owns none.
    const auto configPath = dir / "tables" / "GameconfigDataService.json";
    json config = json::parse(std::ifstream(configPath));
    config["gameConfig"]["storageCourseLevel"] = 1;
    std::ofstream(configPath, std::ios::trunc) << config.dump();

    const auto a = Drive({{{"cmd", "drag"}, {"piece", 2}, {"to", "storage"}},
                          State(),
                          {{"cmd", "tap"}, {"target", "NoItemBorderUI(Clone)/btnVideo"}},
                          {{"cmd", "advance"}, {"seconds", 1}},
                          State(),
                          {{"cmd", "drag"}, {"piece", "storage"}, {"cell", 20}},
                          State()},
                         2);
    EXPECT_EQ(a[0]["parked"], false) << a[0];
    EXPECT_EQ(a[1]["dialogs"], json::parse(R"(["NoItemBorderUI"])"));
    EXPECT_TRUE(a[1]["storage"].is_null());
    EXPECT_EQ(a[1]["tray"][2]["id"], 10) << "the piece waits in its slot";

    ASSERT_TRUE(a[4]["storage"].is_object()) << a[4];
    EXPECT_EQ(a[4]["storage"]["id"], 10);
    EXPECT_EQ(a[4]["storage"]["slot"], "storage");
    EXPECT_TRUE(a[4]["tray"][2].is_null());
    EXPECT_EQ(a[4]["player"]["storageItem"], 2) << "three keys from the video, one used";
    EXPECT_EQ(a[4]["rules"]["keyCount"], 1);

    EXPECT_EQ(a[5]["put"], true) << a[5];
    EXPECT_EQ(a[5]["parked"], false);
    EXPECT_TRUE(a[6]["storage"].is_null());
    for (int cell : {20, 21, 29, 30}) EXPECT_EQ(BlockAt(a[6], cell), "Normal") << cell;
    EXPECT_EQ(a[6]["tray"][0]["id"], 1);
    EXPECT_EQ(a[6]["tray"][1]["id"], 1);
    EXPECT_TRUE(a[6]["tray"][2].is_null()) << "a parked piece never refills the tray";
}

} // namespace
