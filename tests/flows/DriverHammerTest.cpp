// The hammer through the automation driver: a put that clears lines charges it, `hammer` arms it through
// its button and `tap_cell` smashes a square, as a player's fingers would.
#include "fixtures/DriveProgram.h"
#include "fixtures/Program.h"
#include "fixtures/TempDir.h"

#include "GameResources.h"
#include "progress/UserDataManager.h"

#include "engine/Application.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class DriverHammerTest : public ::testing::Test {
protected:
    // Returns one answer per command in the order sent, so the answer to command n is at index n.
    // The save and the tables must be in place before the call.
    std::vector<json> Drive(const std::vector<json>& commands) const {
        return DriveProgram(dir / "save", commands, "--data-dir " + (dir / "tables").string());
    }
    // A player who has reached level 12, past the hammer's lesson level, with energy to play.
    void SaveLevelTwelveReached() const {
        EditSavedRecord(dir / "save", [&] {
            UserDataManager::Inventory().consumable.energy = 5;
            UserDataManager::SetBestStage(12);
        });
    }
    // The shipped tables with level 12 replaced: rows 0 to 2 full but for column 0, one more block on the
    // last cell, a tray of vertical triples, every block blue and a blue target far away.
    void LevelTwelve() const {
        const std::filesystem::path tables = dir / "tables";
        std::filesystem::create_directories(tables);
        // The program is pointed at this directory, so the unchanged tables are copied in as well.
        // copy_file throws when the target exists, which allows one call per TempDir.
        for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(NINEFOLD_DATA_DIR) / "tables"))
            if (f.path().extension() == ".json") std::filesystem::copy_file(f.path(), tables / f.path().filename());
        json stages = json::parse(std::ifstream(tables / "StageDataService.json"));
        // Index 11 counts from zero, and the id check catches a table whose order has shifted. The
        // reference points into stages, so the edits below end up in the text dumped at the end.
        json& level = stages["stageDatas"][11];
        EXPECT_EQ(level["id"], 12);
        // Ids run row by row, id = row * 9 + column: id 9 opens row 1 and stays empty, id 10 is
        // filled, id 80 is row 8, column 8. Empty cells are written too, so no block of the
        // shipped level survives.
        for (int id = 0; id < 81; ++id) {
            const bool filled = (id < 27 && id % 9 != 0) || id == 80;
            level["data"][id] = filled ? json{{"block", {{"type", 1}, {"lv", 0}}}} : json::object();
        }
        level["limit"] = 0;
        level["scores"] = {100, 200, 300};
        level["vaildColor"] = {{"isBlue", true}, {"isGreen", false}, {"isOrange", false}, {"isPink", false}};
        level["targets"] = {{{"target", 5}, {"targetAmount", 200}}};
        level["presetGroups"] = json::array();
        for (int slot = 0; slot < 3; ++slot) level["presetGroups"].push_back({{"minId", 5}, {"maxId", 5}, {"isSingle", true}});
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Drive runs.
        std::ofstream(tables / "StageDataService.json", std::ios::trunc) << stages.dump();
    }
    static json State() { return {{"cmd", "state"}}; }
    static json Advance(double s) { return {{"cmd", "advance"}, {"seconds", s}}; }
    static std::string Cell(const json& state, int id) { return state["board"][id]["block"].get<std::string>(); }

    TempDir dir;
};

TEST_F(DriverHammerTest, APutThatClearsLinesChargesTheHammerWhichArmsAndSmashesOneSquare) {
    SaveLevelTwelveReached();
    LevelTwelve();
    // The checks below use positions in this list, so an inserted command shifts every later
    // index. The press at index 5 has to leave the hammer unarmed, because an armed hammer locks
    // the pieces and the drag comes next.
    const auto a = Drive({Advance(0.5), {{"cmd", "hammer"}}, {{"cmd", "play"}, {"level", 12}}, Advance(2), Advance(3),
                          {{"cmd", "hammer"}}, {{"cmd", "drag"}, {"piece", 0}, {"cell", 0}}, Advance(1), State(),
                          {{"cmd", "hammer"}}, State(), {{"cmd", "tap_cell"}, {"row", 8}, {"col", 8}}, Advance(0.9),
                          State(), Advance(0.5), State(), {{"cmd", "tap_cell"}, {"row", 9}, {"col", 0}}});
    EXPECT_EQ(a[1]["ok"], false) << "no hammer on the menu: " << a[1];
    EXPECT_EQ(a[2]["started"], true) << a[2];
    EXPECT_EQ(a[5]["ok"], true) << "the button shows once the hammer is unlocked: " << a[5];
    EXPECT_EQ(a[5]["armed"], false) << "an empty bar does not arm";
    EXPECT_EQ(a[6]["put"], true) << a[6];

    const json& cleared = a[8];
    EXPECT_EQ(cleared["scene"], 2) << cleared;
    EXPECT_EQ(Cell(cleared, 1), "None") << "the put cleared the top rows";
    // The triple fills cells 0, 9 and 18, completing rows 0 to 2 and the three boxes they cross.
    // The score is kept here as the base for the smash check further down.
    const int scoreAfterPut = cleared["rules"]["score"].get<int>();
    EXPECT_EQ(cleared["hammerBar"], 3) << "three rows and three boxes fill the bar";
    EXPECT_EQ(cleared["hammers"], 2) << "six lines in one put earn two hammers";
    EXPECT_EQ(cleared["hammerArmed"], false);
    EXPECT_EQ(cleared["player"]["items"]["hammerUnlocked"], true);

    EXPECT_EQ(a[9]["ok"], true) << a[9];
    EXPECT_EQ(a[9]["armed"], true) << a[9];
    EXPECT_EQ(a[10]["locked"], true) << "armed, the pieces are locked";
    EXPECT_EQ(a[10]["hammerArmed"], true);

    EXPECT_EQ(a[11]["ok"], true) << a[11];
    const json& soon = a[13];
    // The two reads bracket the hit: at 0.9 seconds the block still stands, at 1.4 seconds it is
    // gone. The hammer itself is already spent at the first read.
    EXPECT_EQ(Cell(soon, 80), "Normal") << "the hits land a second after the tap";
    EXPECT_EQ(soon["locked"], false);
    EXPECT_EQ(soon["hammerArmed"], false) << "one tap uses the armed hammer";
    EXPECT_EQ(soon["hammerBar"], 0);
    EXPECT_EQ(soon["hammers"], 0) << "one smash uses up every stored hammer";
    EXPECT_EQ(soon["rules"]["hammerCount"], 1) << "the attempt counts the smash";
    const json& smashed = a[15];
    EXPECT_EQ(Cell(smashed, 80), "None") << smashed["board"][80];
    EXPECT_EQ(smashed["rules"]["score"].get<int>(), scoreAfterPut + 2) << "one extra cell, no line";
    EXPECT_EQ(smashed["rules"]["series"], 0);
    EXPECT_EQ(a[16]["ok"], false) << "row 9 is off the board: " << a[16];
}

} // namespace
