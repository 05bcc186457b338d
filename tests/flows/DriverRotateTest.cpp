// Rotate mode through the automation driver: the button, a tap on a piece's chooser and the put of the
// turned piece, on the rotate lesson's level, where rotating is free.
#include "fixtures/DriveProgram.h"
#include "fixtures/Program.h"
#include "fixtures/TempDir.h"

#include "GameResources.h"
#include "progress/UserDataManager.h"

#include "engine/Application.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Each test hands Drive a list of JSON commands and gets back a vector of answers, where answer n
// belongs to command n, so inserting a command shifts every later index in the checks. Drive makes
// one DriveProgram call for the whole list, which lets rotate mode, the tray and the storage slot
// carry over from one command to the next. The save directory sits inside the test's own TempDir,
// and SaveItemsOwned edits that same directory, so it has to run before Drive.
class DriverRotateTest : public ::testing::Test {
protected:
    // The shipped level 3 with a bar of three and two single blocks in the tray.
    std::vector<json> Drive(const std::vector<json>& commands, const std::string& pieces = "4,1,1",
                            int level = 3) const {
        return DriveProgram(dir / "save", commands, "--dev-level " + std::to_string(level) + " --dev-pieces " + pieces);
    }
    // A player with the storage slot unlocked, two keys and two rotate items.
    void SaveItemsOwned() const {
        EditSavedRecord(dir / "save", [&] {
            UConsumableInventory& c = UserDataManager::Inventory().consumable;
            c.isUnlockStorage = true;
            c.storageItem = 2;
            c.rotateItem = 2;
            UserDataManager::SetBestStage(12);
        });
    }
    static json Cmd(const std::string& name) { return {{"cmd", name}}; }
    static json Choose(int piece) { return {{"cmd", "choose"}, {"piece", piece}}; }
    static std::string BlockAt(const json& state, int cell) { return state["board"][cell]["block"].get<std::string>(); }

    TempDir dir;
};

TEST_F(DriverRotateTest, ATurnedBarIsPlacedStandingAndTheModeEnds) {
    // Piece 0 is tried before rotate mode is on, and piece 1 is a single block, so both of those
    // choices must be refused. Only the second choice of piece 0 turns anything, changing its id
    // from 4 to 5.
    const auto a = Drive({Choose(0), Cmd("rotate"), Choose(1), Choose(0), Cmd("state"),
                          {{"cmd", "drag"}, {"piece", 0}, {"cell", 0}}, Cmd("state"), Choose(1)});
    EXPECT_EQ(a[0]["ok"], false) << "no chooser outside rotate mode";
    EXPECT_EQ(a[1]["rotate"], true) << a[1];
    EXPECT_EQ(a[2]["ok"], false) << "a single block has no other orientation";
    EXPECT_EQ(a[3]["id"], 5) << a[3];
    EXPECT_EQ(a[3]["turned"], true);
    EXPECT_EQ(a[4]["rotateMode"], true);
    EXPECT_EQ(a[6]["rotateMode"], false);
    EXPECT_EQ(a[4]["tray"][0]["id"], 5);
    EXPECT_EQ(a[4]["tray"][0]["turned"], true);
    // The cells are row and column pairs: three rows in column 0, so the bar now stands.
    EXPECT_EQ(a[4]["tray"][0]["cells"], json::parse("[[0,0],[1,0],[2,0]]"));

    EXPECT_EQ(a[5]["put"], true) << a[5];
    const json& after = a[6];
    // A cell is row x 9 + column, so a standing bar put at cell 0 covers 0, 9 and 18. A bar put
    // without its turn would have filled 1 and 2 instead.
    for (int cell : {0, 9, 18}) EXPECT_NE(BlockAt(after, cell), "None") << cell;
    for (int cell : {1, 2}) EXPECT_EQ(BlockAt(after, cell), "None") << cell;
    EXPECT_EQ(after["player"]["rotateItem"], 0) << "the lesson's level rotates for free";
    EXPECT_EQ(a[7]["ok"], false) << "the put ended rotate mode";
}

TEST_F(DriverRotateTest, LeavingTheModeTurnsThePieceBack) {
    // The same command toggles the mode: the first rotate enters it and the second leaves it,
    // which undoes a turn that was never put.
    const auto a = Drive({Cmd("rotate"), Choose(0), Cmd("rotate"), Cmd("state")});
    EXPECT_EQ(a[1]["turned"], true);
    EXPECT_EQ(a[2]["rotate"], false);
    EXPECT_EQ(a[3]["tray"][0]["id"], 4);
    EXPECT_EQ(a[3]["tray"][0]["turned"], false);
}

TEST_F(DriverRotateTest, AParkedPieceTurnedAndPutFromTheSlotUsesOneKeyAndOneRotateItem) {
    SaveItemsOwned();
    const auto a = Drive({{{"cmd", "drag"}, {"piece", 0}, {"to", "storage"}}, Cmd("rotate"),
                          {{"cmd", "choose"}, {"piece", "storage"}}, Cmd("state"),
                          {{"cmd", "drag"}, {"piece", "storage"}, {"cell", 0}}, Cmd("state")},
                         "4,1,1", 12);
    EXPECT_EQ(a[0]["parked"], true) << a[0];
    EXPECT_EQ(a[1]["rotate"], true) << a[1];
    EXPECT_EQ(a[2]["id"], 5) << a[2];
    const json& turned = a[3];
    EXPECT_EQ(turned["storage"]["turned"], true) << turned["storage"];
    // Two keys were saved and parking spent one, so 1 is left before the piece is put.
    EXPECT_EQ(turned["rules"]["keyCount"], 1);
    EXPECT_EQ(turned["player"]["items"]["storage"], 1) << "parking took a key";
    EXPECT_EQ(turned["player"]["items"]["storageUnlocked"], true);

    EXPECT_EQ(a[4]["put"], true) << a[4];
    const json& put = a[5];
    for (int cell : {0, 9, 18}) EXPECT_NE(BlockAt(put, cell), "None") << cell;
    EXPECT_TRUE(put["storage"].is_null()) << "the put emptied the slot";
    EXPECT_EQ(put["rotateMode"], false) << "the put ended rotate mode";
    EXPECT_EQ(put["rules"]["rotateCount"], 1);
    EXPECT_EQ(put["player"]["items"]["rotate"], 1) << "the turned piece took one rotate item";
    // The key count is still 1, so putting the piece from the slot costs no second key.
    EXPECT_EQ(put["player"]["items"]["storage"], 1);
}

} // namespace
