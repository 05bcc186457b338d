/*
 * Plays a level that cannot be continued and checks what the player is shown and charged on each
 * way out of it. Each test first writes a saved record, then builds a whole list of commands, and
 * Drive runs them in one go against a private copy of the tables. The checks start only after the
 * last command has run, so they read the answers by index and cannot steer the play. Waiting is
 * done with Advance, whose lengths have to cover the banner, the tip and the dialogs before the
 * next tap or state is sent.
 */
#include "fixtures/DriveProgram.h"
#include "fixtures/Program.h"
#include "fixtures/TempDir.h"

#include "GameResources.h"
#include "progress/TaskRewardType.h"
#include "progress/UserDataManager.h"

#include "engine/Application.h"
#include "engine/DateTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The end of an attempt played through the driver as a player would: level 2 fails at once (nothing on
// offer fits), the revival offer opens, and the player revives with gold and wins, or gives up.
class DriverRevivalTest : public ::testing::Test {
protected:
    std::vector<json> Drive(const std::vector<json>& commands) const {
        return DriveProgram(dir / "save", commands, "--data-dir " + Tables());
    }
    // A record with level 2 open, energy to start it, `gold` and `keyBonusMinutes` of unlimited keys, as an
    // earlier run of the game left it just before the drive starts.
    void SaveRecord(int gold, int keyBonusMinutes = 0) const {
        // The edit is given a fixed time, so the minutes of unlimited keys are not counted from
        // the machine's clock. The first test depends on this when it expects nearly the full span
        // to be left. With keyBonusMinutes at 0 no bonus is written at all, and the state then
        // lists an empty bonuses object.
        EditSavedRecord(dir / "save", [&] {
            UserDataManager::Inventory().consumable.energy = 5;
            UserDataManager::Inventory().consumable.gold = gold;
            if (keyBonusMinutes) UserDataManager::Instance()->ChangeBounsTime(TaskRewardType::InfinityKey, keyBonusMinutes);
            UserDataManager::SetBestStage(2);
        }, engine::DateTime::Parse("2026-12-23T10:00:00"));
    }
    // The shipped tables with level 2 replaced: every cell holds a blue block but column 0, the level offers
    // three horizontal pairs, which fit nowhere, and one blue block to collect within 5 moves. Any piece
    // put into column 0 completes rows and wins.
    std::string Tables() const {
        const std::filesystem::path tables = dir / "tables";
        // Drive calls this on every run, and copy_file throws on a file that exists, so a finished
        // table ends the work here.
        if (std::filesystem::exists(tables / "StageDataService.json")) return tables.string();
        std::filesystem::create_directories(tables);
        for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(NINEFOLD_DATA_DIR) / "tables"))
            if (f.path().extension() == ".json") std::filesystem::copy_file(f.path(), tables / f.path().filename());
        json stages = json::parse(std::ifstream(tables / "StageDataService.json"));
        json& level = stages["stageDatas"][1];
        EXPECT_EQ(level["id"], 2);
        // Leaves ids 0, 9, 18 and so on to 72 empty, nine cells in one column. A horizontal pair
        // needs two free neighbours in a row, so none fits, while one block at id 36 completes row
        // 4.
        for (int id = 0; id < 81; ++id)
            level["data"][id] = id % 9 != 0 ? json{{"block", {{"type", 1}, {"lv", 0}}}} : json::object();
        level["limit"] = 2;
        level["step"] = 5;
        level["scores"] = {1, 2, 3};
        level["vaildColor"] = {{"isBlue", true}, {"isGreen", false}, {"isOrange", false}, {"isPink", false}};
        level["targets"] = {{{"target", 5}, {"targetAmount", 1}}};
        level["presetGroups"] = json::array();
        // Equal minId and maxId pin the slot to one shape, so the opening tray is the same on
        // every run.
        for (int slot = 0; slot < 3; ++slot) level["presetGroups"].push_back({{"minId", 2}, {"maxId", 2}, {"isSingle", true}});
        std::ofstream(tables / "StageDataService.json", std::ios::trunc) << stages.dump();
        return tables.string();
    }
    static json State() { return {{"cmd", "state"}}; }
    static json Advance(double s) { return {{"cmd", "advance"}, {"seconds", s}}; }
    static json Tap(const std::string& target) { return {{"cmd", "tap"}, {"target", target}}; }
    // Level 2 from the map, until its revival offer is up: the start banner, then the failure's tip.
    static std::vector<json> ToTheOffer() {
        // Five commands, so whatever a test appends starts at index 5 and the offer's state is at
        // index 4. The offer is read 6 seconds after play.
        return {Advance(0.5), {{"cmd", "play"}, {"level", 2}}, Advance(2), Advance(4), State()};
    }

    TempDir dir;
};

TEST_F(DriverRevivalTest, AFailureRevivedWithGoldPlaysOnAndIsWon) {
    SaveRecord(620, 30);
    std::vector<json> commands = ToTheOffer();
    // The drag is spelled json{...} because the list's element type is deduced, and a bare brace
    // list has no type to deduce from. Cell 36 is row 4, column 0, one of the free cells.
    for (const json& c : {Tap("RevivalBorderUI(Clone)/btnGoldRevial"), Advance(1.5), State(),
                          json{{"cmd", "drag"}, {"piece", 0}, {"cell", 36}}, Advance(20), State()})
        commands.push_back(c);
    const auto a = Drive(commands);
    const json& offer = a[4];
    ASSERT_EQ(offer["scene"], 2) << offer;
    EXPECT_EQ(offer["process"], "Fail") << offer;
    EXPECT_EQ(offer["rules"]["failType"], "NoVaildGroup") << offer["rules"];
    ASSERT_EQ(offer["dialogs"], json::array({"RevivalBorderUI"})) << offer;
    EXPECT_EQ(offer["player"]["gold"], 620);
    const json& items = offer["player"]["items"];
    EXPECT_EQ(items["rotate"], offer["player"]["rotateItem"]) << items;
    EXPECT_EQ(items["storage"], offer["player"]["storageItem"]) << items;
    ASSERT_EQ(items["bonuses"].size(), 1u) << items;
    // The bonus is reported in seconds: 30 minutes give 1800, and the advances up to the offer
    // take 6.5, which leaves about 1793. The lower bound of 1790 allows a little more, so longer
    // waits in ToTheOffer would need a lower one.
    const int keyBonus = items["bonuses"]["InfinityKey"].get<int>();
    EXPECT_GT(keyBonus, 1790) << "half an hour, a few seconds of it gone";
    EXPECT_LE(keyBonus, 1800);
    EXPECT_EQ(offer["hammers"], 0) << "the board has earned none";

    EXPECT_EQ(a[5]["ok"], true) << a[5];
    const json& revived = a[7];
    EXPECT_EQ(revived["process"], "Gameing") << revived;
    EXPECT_EQ(revived["dialogs"], json::array()) << revived;
    EXPECT_EQ(revived["player"]["gold"], 120) << "500 paid";
    bool consumed = false;
    // In a Track entry data[0] is the event's name and data[1] its properties. Each gold_consume
    // event sets the flag anew, so the last one decides.
    for (const json& e : revived["analytics"])
        if (e["op"] == "Track" && e["data"][0] == "gold_consume")
            consumed = e["data"][1]["reason"] == "RevivalNoVaild" && e["data"][1]["gold_consume_amount"] == -500;
    EXPECT_TRUE(consumed) << revived["analytics"];
    ASSERT_TRUE(revived["tray"][0].is_object()) << "a fresh tray: " << revived["tray"];
    // Slots without a piece are not objects and are skipped. In each cell the second number is the
    // column, and 0 throughout means the piece is one column wide.
    for (const json& piece : revived["tray"]) {
        if (!piece.is_object()) continue;
        for (const json& cell : piece["cells"]) EXPECT_EQ(cell[1], 0) << "a piece that fits column 0: " << piece;
    }

    EXPECT_EQ(a[8]["put"], true) << a[8];
    const json& won = a[10];
    EXPECT_EQ(won["process"], "Success") << won;
    EXPECT_EQ(won["dialogs"], json::array({"PassBorderUI"})) << won;
    EXPECT_EQ(won["player"]["bestStage"], 3) << won["player"];
    EXPECT_LT(won["player"]["items"]["bonuses"]["InfinityKey"].get<int>(), keyBonus) << "the bonus runs down";
}

TEST_F(DriverRevivalTest, TheFailureTipShowsOverTheBoardBeforeTheOfferOpens) {
    SaveRecord(0);
    std::vector<json> commands{Advance(0.5), {{"cmd", "play"}, {"level", 2}}};
    // Samples the state every quarter second for 6 seconds. The states sit at odd indexes from 3
    // to 49, which is why the search below starts at 3 and steps by 2.
    for (int i = 0; i < 24; ++i) {
        commands.push_back(Advance(0.25));
        commands.push_back(State());
    }
    const auto a = Drive(commands);
    int tipAt = -1, offerAt = -1;
    for (size_t i = 3; i < a.size(); i += 2) {
        if (tipAt < 0 && a[i]["failTip"] != "") tipAt = static_cast<int>(i);
        if (offerAt < 0 && a[i]["dialogs"] == json::array({"RevivalBorderUI"})) offerAt = static_cast<int>(i);
    }
    // Must stop the test on failure: tipAt would still be -1, and the cast to size_t would turn it
    // into a huge index. The later check that offerAt is greater protects the second lookup
    // likewise.
    ASSERT_GE(tipAt, 0) << "the tip never showed";
    const json& tip = a[static_cast<size_t>(tipAt)];
    EXPECT_EQ(tip["failTip"], "没有能放下的拼图了") << tip;
    EXPECT_EQ(tip["process"], "Fail");
    for (const json& d : tip["dialogs"]) EXPECT_NE(d, "RevivalBorderUI") << "the tip comes first";
    ASSERT_GT(offerAt, tipAt) << "then the offer";
    EXPECT_EQ(a[static_cast<size_t>(offerAt)]["failTip"], "没有能放下的拼图了") << "still up as the offer opens";
    EXPECT_EQ(a.back()["failTip"], "") << "the tip has gone: " << a.back();
    EXPECT_EQ(a.back()["dialogs"], json::array({"RevivalBorderUI"}));
}

TEST_F(DriverRevivalTest, GivingUpTheOfferLeadsToTheResultAndBackToTheMenu) {
    SaveRecord(0);
    std::vector<json> commands = ToTheOffer();
    // With no gold the first tap is refused, and giving up is tried on the same offer. The
    // answer's ok is true even so: it tells that the button was tapped, not that the revival was
    // bought.
    for (const json& c : {Tap("RevivalBorderUI(Clone)/btnGoldRevial"), Advance(0.5), State(),
                          Tap("RevivalBorderUI(Clone)/btnGiveUp"), Advance(1.5), State(), Tap("PassBorderUI(Clone)/btnBack"),
                          Advance(2), State()})
        commands.push_back(c);
    const auto a = Drive(commands);
    ASSERT_EQ(a[4]["dialogs"], json::array({"RevivalBorderUI"})) << a[4];
    EXPECT_EQ(a[5]["ok"], true) << a[5];
    EXPECT_EQ(a[7]["toast"], "金币不足") << a[7];
    EXPECT_EQ(a[7]["dialogs"], json::array({"RevivalBorderUI"})) << "too little gold: the offer stays";

    EXPECT_EQ(a[8]["ok"], true) << a[8];
    const json& result = a[10];
    EXPECT_EQ(result["process"], "Fail") << result;
    EXPECT_EQ(result["dialogs"], json::array({"PassBorderUI"})) << result;
    bool reported = false;
    for (const json& e : result["analytics"])
        if (e["op"] == "Track" && e["data"][0] == "level_end")
            reported = e["data"][1]["is_win"] == false && e["data"][1]["revival"] == 1;
    EXPECT_TRUE(reported) << "a failure and a give-up report one revival offer: " << result["analytics"];

    EXPECT_EQ(a[11]["ok"], true) << a[11];
    const json& menu = a[13];
    EXPECT_EQ(menu["scene"], 1) << menu;
    EXPECT_EQ(menu["dialogs"], json::array()) << menu;
    EXPECT_EQ(menu["player"]["bestStage"], 2) << "nothing won";
    EXPECT_TRUE(menu["hammers"].is_null()) << "no board, no hammers";
    EXPECT_EQ(menu["player"]["items"]["bonuses"], json::object()) << "none running";
}

} // namespace
