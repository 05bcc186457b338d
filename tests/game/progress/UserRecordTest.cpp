/*
 * Takes the player record through its life in a running game: first start, load, edit, save,
 * damage and reset. The tests change the live record through inv(), GameData() or Data(), and a
 * save hands it to the store as JSON. Stored() then shows the saved text, while Restart opens a
 * new session that has to load it again. Level count and config are set before Restart so that the
 * new session starts with them. Saves wait in the store until the frame ends, which is why tests
 * that look at the database itself call Frame first.
 */
#include "ProgressFixture.h"

#include "progress/SaveData.h"
#include "framework/TimeSaved.h"
#include "progress/UserDataManager.h"

#include "engine/Random.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

using engine::DateTime;
using engine::SaveStore;
using nlohmann::json;

namespace {

// Gives the names of one level only, so callers index down to the object they mean. A set makes
// the comparison independent of the order of the keys.
std::set<std::string> Keys(const json& j) {
    std::set<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) out.insert(it.key());
    return out;
}

// Every leaf of `a` that equals the same leaf of `b`, as JSON paths.
void EqualLeaves(const json& a, const json& b, const std::string& path, std::vector<std::string>& out) {
    // A member that `b` lacks is compared with null, so it counts as equal only when the value in
    // `a` is null too.
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            EqualLeaves(it.value(), b.contains(it.key()) ? b[it.key()] : json(), path + "/" + it.key(), out);
    } else if (a.is_array() && b.is_array() && !a.empty() && a[0].is_structured()) {
        // Lists of objects are walked entry by entry, with null standing in past the end of `b`.
        // Lists of plain values, such as courseFlags {1, 0, 1, 1}, are one leaf and compared
        // whole, and so is an empty list.
        for (size_t i = 0; i < a.size(); ++i) EqualLeaves(a[i], i < b.size() ? b[i] : json(), path + "/" + std::to_string(i), out);
    } else if (a == b) {
        // The path has the form of a JSON pointer, for example /inventory/consumable/gold.
        out.push_back(path);
    }
}

// A record where every field differs from a new one.
UserData Populated() {
    // Starts from the defaults, so a field not set below keeps its default and is reported by
    // EqualLeaves. A field added to the record needs a value here that differs from its default.
    UserData d;
    UConsumableInventory& c = d.inventory.consumable;
    c.gold = 1234;
    c.star = 17;
    c.energy = 3;
    c.rotateItem = 4;
    c.storageItem = 5;
    c.getOnlineGoldCount = 2;
    c.getFreeVideoGoldCount = 1;
    // 42.5, like 12.5f and 321.5f below, is exact in binary, so no rounding can disturb the
    // comparison after loading.
    c.leftOnlineGoldTime = 42.5;
    c.isUnlockStorage = c.isSeriesCrushBonus = c.isManyCrushBonus = c.isThreeSeriesCrushBonus = true;
    c.isHighSpeedFlush = c.isEffectCrush = c.isFullFire = c.isHammer = true;
    c.isShowInfinity = c.isShowSecoundInfinity = c.isFirstNoEnergy = true;
    c.courseFlags = {1, 0, 1, 1};
    c.tutorialStep = 2;
    c.isFirstEnter = true;
    c.operationHabit = 1;
    // Zero counts as a change here, because a new record starts debugStage at -1.
    c.debugStage = 0;
    c.isRefreshOnlineGold = true;
    c.noLimitEnergyVideoCount = 1;
    d.inventory.tool.builder = {};
    d.inventory.tool.builder.id = "builder";
    d.inventory.tool.builder.amount = 2;
    d.inventory.tool.builder.lv = 3;
    d.inventory.tool.location.id = "location";
    d.inventory.tool.location.amount = 1;
    d.inventory.tool.location.lv = 2;

    UGameData& g = d.gameData;
    g.profile = {};
    g.profile.playerId = 9;
    g.profile.playerName = "ann";
    g.profile.openId = "open-9";
    g.profile.loginDays = 12;
    g.profile.cLoginDays = 3;
    g.global.playerName = "典狱长00000042";
    g.global.isRenamed = true;
    // These three are on in a new record, so off is the value that differs.
    g.global.highFps = g.global.musicOn = g.global.soundOn = false;
    g.guide.datas = {UGuideData{7, 2, 4, true}, UGuideData{3, 1, 2, false}};
    // The ranking is an optional list with no value in a new record, so it is given a whole vector
    // here.
    g.rank.datas = std::vector<URankData>{{"bob", 12.5f, false}, {"ann", 30, true}};
    g.rank.latestUpdateTime = DateTime::FromCivil(2026, 1, 2, 3, 4, 5, 678);
    g.rank.latestInsertAiTime = DateTime{DateTime::FromCivil(2025, 6, 7).ticks + 1};
    g.stage.currentStage = 4;
    g.stage.bestStage = 6;
    g.stage.stageDatas = {UStageData{1, 2, false, true, 3, true}, UStageData{2, 5, false, true, 1, true}};
    g.shop.itemDatas = {UStoreItemData{"rotate", false, 2, DateTime::FromCivil(2026, 12, 1), DateTime::FromCivil(2026, 12, 2, 8)}};
    g.reward.signInData.daySigned = 3;
    g.reward.signInData.signedCnt = 8;
    // The day is set through SetDay and read back with day(), because the parsed moment is not
    // itself written to the record.
    g.reward.signInData.SetDay(DateTime::FromCivil(2026, 12, 20, 9, 30));
    g.reward.signInData.items = {USignInItemData{"gold", 100, 2}};
    // Task 3 stands before task 1, so a load that sorted the list by id would be noticed.
    g.task.uGameTasks = {UGameTask{3, 7, 2, true}, UGameTask{1, 0, 1, false}};
    g.time.onlineTime = 321.5f;
    g.time.keyPairs = {UTimeKeyPair{"TodayTime", DateTime::FromCivil(2026, 12, 23)},
                       UTimeKeyPair{"OfflineStart", DateTime{DateTime::FromCivil(2026, 12, 22, 23).ticks + 12345}}};
    g.redEnvelopeData.adCnt = 1;
    g.redEnvelopeData.balance = 2;
    g.redEnvelopeData.totalWithdraw = 3;
    // Fills the slots with 1, 2, 3 and so on. Distinct numbers show a swapped or shifted slot,
    // which equal ones would hide.
    for (size_t i = 0; i < g.redEnvelopeData.withdrawRecord.size(); ++i) g.redEnvelopeData.withdrawRecord[i] = int(i) + 1;
    g.redEnvelopeData.withdrawTimes.values = {UDayValue{4, DateTime::FromCivil(2026, 11, 30)}};
    g.redEnvelopeData.firstOpenStage = false;
    return d;
}

} // namespace

class UserRecordTest : public ProgressFixture {
protected:
    // Both texts have to stand in the same line. Two separate searches would also pass when the
    // key and the field were named in unrelated messages.
    static bool LogLineWith(const std::string& a, const std::string& b) {
        for (const auto& line : engine::LogCapture::Lines())
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        return false;
    }
    // Writes a value as the database would hold it, bypassing the store's own check that it is JSON.
    void RawPut(const std::string& key, const std::string& text) {
        // A failed ASSERT leaves this helper but not the calling test, which would then go on with
        // the row as it was.
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(store().db(), "INSERT OR REPLACE INTO save_store (key, value) VALUES (?1, ?2)",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the strings need not outlive the
        // bind. The length -1 reads up to the first zero byte, so a text with one inside would be
        // cut there.
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, text.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        // Reached even when the step failed, since EXPECT does not return. A statement left open
        // would keep the connection from closing properly.
        sqlite3_finalize(st);
    }
};

TEST_F(UserRecordTest, AFirstStartBeginsFromTheDefaultsWithOneLevelEntryPerLevel) {
    // Set before Restart, so that Init finds a table of four levels and makes four entries.
    levels = 4;
    Restart(Start());
    udm().Init();
    const UConsumableInventory& c = inv();
    EXPECT_EQ(UserDataManager::BestStage(), 1);
    EXPECT_EQ(UserDataManager::CurrentStage(), 1);
    EXPECT_EQ(c.gold, 0);
    EXPECT_EQ(c.getFreeVideoGoldCount, 5);
    EXPECT_EQ(c.tutorialStep, -1);
    EXPECT_EQ(c.operationHabit, -1);
    EXPECT_EQ(c.debugStage, -1);
    const UGlobalData& global = UserDataManager::GameData().global;
    EXPECT_TRUE(global.musicOn && global.soundOn && global.highFps);
    EXPECT_EQ(UserDataManager::RedEnvelope().withdrawRecord, (std::array<int, 17>{}));
    // A ranking that was never filled is an absent value, which is not the same as an empty list.
    EXPECT_FALSE(UserDataManager::GameData().rank.datas.has_value());
    EXPECT_EQ(UserDataManager::Inventory().tool.builder.lv, 1);
    const auto& stages = UserDataManager::GameData().stage.stageDatas;
    ASSERT_EQ(stages.size(), 4u);
    for (const UStageData& s : stages) EXPECT_TRUE(s.isFirst);
    EXPECT_FALSE(store().HasKey("UserData")) << "nothing is written before a save point";
}

TEST_F(UserRecordTest, InitTopsUpAShortLevelListAndNeverShrinksALongOne) {
    struct Case { size_t stored; int tableLevels; size_t expected; };
    // With 2 entries stored and 5 levels in the table, Init adds 3. With 7 stored and 5 in the
    // table it adds none and drops none, so the progress of the two extra levels stays.
    for (const Case& k : {Case{2, 5, 5}, Case{7, 5, 7}, Case{0, 3, 3}}) {
        SCOPED_TRACE(k.stored);
        UserData d;
        // Stored entries have isFirst false while the ones Init adds have it true, so this flag
        // tells old from new.
        d.gameData.stage.stageDatas.resize(k.stored, UStageData{0, 0, false, true, 2, true});
        store().Save("UserData", json(d).dump());
        levels = k.tableLevels;
        Restart(Start());
        udm().Init();
        const auto& stages = UserDataManager::GameData().stage.stageDatas;
        ASSERT_EQ(stages.size(), k.expected);
        // For 2 stored entries, indexes 0 and 1 must still read false and 2 to 4 read true. An
        // Init that rebuilt the list would turn the first two true as well.
        for (size_t i = 0; i < stages.size(); ++i) EXPECT_EQ(stages[i].isFirst, i >= k.stored) << i;
    }
}

TEST_F(UserRecordTest, AFullyPopulatedRecordComesBackFieldForField) {
    const UserData written = Populated();
    std::vector<std::string> unchanged;
    // Checks the sample before using it. A field left at its default would look right after
    // loading even if the save had lost it.
    EqualLeaves(json(written), json(UserData{}), "", unchanged);
    ASSERT_TRUE(unchanged.empty()) << "the sample leaves " << unchanged.front() << " at its default";

    // The whole record is replaced in memory, saved and dropped by Restart, so what Data() returns
    // afterwards has come through the store.
    udm().Data() = written;
    udm().FlushData();
    Restart(Start());
    const UserData& loaded = udm().Data();
    EXPECT_EQ(json(loaded), json(written));
    // Comparing two JSON forms cannot show precision that the conversion itself drops, as both
    // sides would lose it. These moments are therefore compared directly, one of them 12345 ticks
    // past the full hour.
    EXPECT_EQ(loaded.gameData.rank.latestUpdateTime, written.gameData.rank.latestUpdateTime) << "moments keep every tick";
    EXPECT_EQ(loaded.gameData.time.keyPairs[1].value.ticks, written.gameData.time.keyPairs[1].value.ticks);
    EXPECT_EQ(loaded.gameData.task.uGameTasks[0].taskId, 3) << "list order is kept";
    EXPECT_EQ(loaded.gameData.reward.signInData.day(), DateTime::FromCivil(2026, 12, 20, 9, 30));
}

// The key names are the save format, spelling included. After a rename an existing save would
// carry the value under a name the game no longer knows, and the field would load as its default.
// Both missing and additional keys fail the comparison.
TEST_F(UserRecordTest, TheStoredRecordCarriesTheFieldNamesOfThePlayerRecord) {
    udm().FlushData();
    const json s = Stored();
    EXPECT_EQ(Keys(s), (std::set<std::string>{"inventory", "gameData"}));
    EXPECT_EQ(Keys(s["inventory"]["consumable"]),
              (std::set<std::string>{"gold", "star", "energy", "rotateItem", "storageItem", "getOnlineGoldCount",
                                     "getFreeVideoGoldCount", "leftOnlineGoldTime", "isUnlockStorage",
                                     "isSeriesCrushBonus", "isManyCrushBonus", "isThreeSeriesCrushBonus",
                                     "isHighSpeedFlush", "isEffectCrush", "isFullFire", "isHammer", "isShowInfinity",
                                     "isShowSecoundInfinity", "isFirstNoEnergy", "courseFlags", "tutorialStep",
                                     "isFirstEnter", "operationHabit", "debugStage", "isRefreshOnlineGold",
                                     "noLimitEnergyVideoCount"}));
    EXPECT_EQ(Keys(s["gameData"]), (std::set<std::string>{"profile", "global", "guide", "rank", "stage", "shop",
                                                           "reward", "task", "time", "redEnvelopeData"}));
    EXPECT_EQ(Keys(s["gameData"]["redEnvelopeData"]),
              (std::set<std::string>{"adCnt", "balance", "totalWithdraw", "withdrawRecord", "withdrawTimes",
                                     "firstOpenStage"}));
    // The list has a fixed length and is written in full, even when no slot has been used.
    EXPECT_EQ(s["gameData"]["redEnvelopeData"]["withdrawRecord"].size(), 17u);
    EXPECT_FALSE(s["gameData"]["reward"]["signInData"].contains("day")) << "the parsed day is a cache only";
}

TEST_F(UserRecordTest, FieldsThisBuildDoesNotKnowSurviveASave) {
    // Unknown fields are planted at three depths: beside the two top objects, inside the
    // inventory, and inside a list entry.
    json stored = json(UserData{});
    stored["futureTop"] = {{"a", 1}};
    stored["inventory"]["consumable"]["gems"] = 30;
    stored["inventory"]["consumable"]["gold"] = 70;
    // The entry holds just one known field, so the others have to be filled in from the defaults
    // on loading.
    stored["gameData"]["stage"]["stageDatas"] = json::array({{{"isPass", true}, {"bestTime", 12}}});
    store().Save("UserData", stored.dump());

    Restart(Start());
    inv().ChangeGold(5, "Task");
    // Init is not called here, so the list still has its single stored entry. at() throws if that
    // entry was lost, where [0] would read past the end.
    UserDataManager::GameData().stage.stageDatas.at(0).starCount = 2;
    udm().FlushData();

    const json s = Stored();
    EXPECT_EQ(s["futureTop"], json({{"a", 1}}));
    EXPECT_EQ(s["inventory"]["consumable"]["gems"], 30);
    // 70 from the store plus the 5 added after loading.
    EXPECT_EQ(s["inventory"]["consumable"]["gold"], 75);
    EXPECT_EQ(s["gameData"]["stage"]["stageDatas"][0]["bestTime"], 12) << "unknown fields inside list entries too";
    EXPECT_EQ(s["gameData"]["stage"]["stageDatas"][0]["starCount"], 2);
}

TEST_F(UserRecordTest, ADamagedRecordIsKeptAsideAndTheGameStartsFresh) {
    struct Case { const char* name; std::string text; };
    // The first text breaks off inside an object, the second is valid JSON but a list where an
    // object is needed, and the third does not parse at all. None of them has single fields worth
    // saving, so the whole record falls back to defaults.
    const Case cases[] = {
        {"cut short", R"({"inventory": {"consumable": {"gold": 99)"},
        {"not a record", R"([1, 2, 3])"},
        {"not JSON", "UserData v2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RawPut("UserData", k.text);

        Restart(Start());
        EXPECT_EQ(inv().gold, 0) << "a fresh record";
        // The key of the copy is made from the moment of loading. Restarting at Start() makes it
        // predictable.
        const std::string aside = SaveData::DamagedKey("UserData", Start().ticks);
        ASSERT_TRUE(store().HasKey(aside));
        // The copy is stored as a JSON string, as the store accepts nothing but JSON. Parsing it
        // gives back the damaged text itself.
        EXPECT_EQ(json::parse(*store().Load(aside)).get<std::string>(), k.text) << "kept byte for byte";
        EXPECT_TRUE(engine::LogCapture::Contains("cannot be read"));

        inv().gold = 10;
        udm().FlushData();
        // Lets the waiting save reach the database before the next case puts its raw text under
        // the same key.
        Frame();
        EXPECT_EQ(Stored()["inventory"]["consumable"]["gold"], 10);
        EXPECT_FALSE(Stored().contains("futureTop"));
        EXPECT_EQ(json::parse(*store().Load(aside)).get<std::string>(), k.text) << "a later save leaves it alone";
        // Each case restarts at the same moment and so uses the same key. A copy left behind would
        // let the next case pass without making its own.
        store().Remove(aside);
    }
}

TEST_F(UserRecordTest, AFieldThatCannotBeReadTakesItsDefaultAndEveryOtherFieldIsKept) {
    UserData written = Populated();
    // Neither number is a default, so a load that gave up on the whole record would show in both.
    written.inventory.consumable.gold = 4242;
    written.gameData.stage.bestStage = 17;
    const json defaults = json(UserData{});
    struct Case { const char* path; json bad; json expected; };
    // Covers a text for a number, a number for a bool, a whole number beyond what starCount
    // accepts, a text that is no moment, a number for an object and an object for a list. The
    // fallback is as small as the damage: a bad starCount in entry 1 leaves the rest of that entry
    // alone, while a bad "global" takes the defaults of its whole block.
    const Case cases[] = {
        {"/inventory/consumable/energy", "five", 0},
        {"/inventory/consumable/isHammer", 1, false},
        {"/gameData/stage/stageDatas/1/starCount", 300, 0},
        {"/gameData/time/keyPairs/0/value", "tomorrow", 0},
        {"/gameData/global", 5, defaults["gameData"]["global"]},
        {"/gameData/task/uGameTasks", {{"taskId", 1}}, json::array()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        // One path does three jobs: it places the bad value, places the expected default, and is
        // the text looked for in the log.
        const json::json_pointer at(k.path);
        json stored = json(written);
        stored[at] = k.bad;
        RawPut("UserData", stored.dump());

        Restart(Start());
        json expected = json(written);
        expected[at] = k.expected;
        EXPECT_EQ(json(udm().Data()), expected);
        EXPECT_EQ(inv().gold, 4242);
        EXPECT_EQ(UserDataManager::BestStage(), 17);
        EXPECT_TRUE(LogLineWith("UserData", k.path)) << "the log names the key and the field";
        const std::string aside = SaveData::DamagedKey("UserData", Start().ticks);
        ASSERT_TRUE(store().HasKey(aside));
        EXPECT_EQ(json::parse(*store().Load(aside)).get<std::string>(), stored.dump()) << "the stored text is kept";

        // No game value was changed after loading, but the mended record differs from the stored
        // text, so this save is not skipped as unchanged.
        udm().FlushData();
        Frame();
        EXPECT_EQ(Stored(), expected) << "the next save writes the mended record";
        store().Remove(aside);
    }
}

TEST_F(UserRecordTest, TheSavesOfAFrameLandInOneCommitAtItsEndAndAnUnchangedRecordIsNotWritten) {
    levels = 3;
    Restart(Start());
    udm().Init();
    // Puts the record with its three level entries in the database before counting starts, so the
    // commits below come from the edits alone.
    udm().FlushData();
    Frame();
    int commits = 0;
    // SQLite calls the hook at each commit. It has to return 0, because any other value turns the
    // commit into a rollback.
    sqlite3_commit_hook(store().db(), [](void* n) { ++*static_cast<int*>(n); return 0; }, &commits);

    inv().gold = 30;
    udm().FlushData();
    UserDataManager::GameData().stage.bestStage = 2;
    udm().FlushData();
    // The third save goes to another key. Two writes of the record and one of this value must
    // still share a single transaction.
    udm().SetVivoPrivilege(1);
    EXPECT_EQ(Stored()["inventory"]["consumable"]["gold"], 30) << "the game reads what it saved at once";
    EXPECT_EQ(commits, 0) << "nothing is written during the frame";
    Frame();
    EXPECT_EQ(commits, 1) << "one transaction for the frame";
    {
        // A second connection to the file sees committed data only, so this reads what is really
        // in the database and not what waits in the first store. The block closes it before the
        // next frames run.
        SaveStore other(store().file());
        const json s = json::parse(*other.Load("UserData"));
        EXPECT_EQ(s["inventory"]["consumable"]["gold"], 30);
        EXPECT_EQ(s["gameData"]["stage"]["bestStage"], 2);
        EXPECT_EQ(other.Load("kGameCenter"), "1");
    }

    udm().FlushData();
    udm().SetVivoPrivilege(1);
    Frames(2);
    EXPECT_EQ(commits, 1) << "saving what is already stored writes nothing";
    // The hook points at the local `commits`, so it is removed before that variable goes away.
    sqlite3_commit_hook(store().db(), nullptr, nullptr);
}

TEST_F(UserRecordTest, ResetDataLeavesOneFreshRecordInStoreAndMemory) {
    inv().gold = 500;
    udm().FlushData();
    // The address is kept to show that a reset makes a new record instead of clearing the old one.
    // References taken from Data(), GameData() or inv() before ResetData must be taken again after
    // it.
    UserData* before = &udm().Data();
    udm().ResetData();
    EXPECT_NE(&udm().Data(), before);
    EXPECT_EQ(inv().gold, 0);
    // No FlushData follows the reset, so ResetData has to save the fresh record itself.
    EXPECT_EQ(Stored(), json(UserData{}));
}

TEST_F(UserRecordTest, WinningRecordsPassBestLevelStarsAndGold) {
    struct Case {
        const char* name;
        int best, level, earlierStars, stars;
        int expectBest, expectStarCount, expectGained;
    };
    // Gained stars are those above the earlier result: 3 after 1 gains 2, while 2 after 3 gains 0
    // and leaves 3 on record. Winning the best level opens the next one, 5 to 6, except at level
    // 10, which is the last.
    const Case cases[] = {
        {"first win raises the best level", 5, 5, 0, 2, 6, 2, 2},
        {"replaying an old level changes no best", 6, 5, 1, 3, 6, 3, 2},
        {"the last level stays the best one", 10, 10, 0, 1, 10, 1, 1},
        {"a worse result lowers nothing", 6, 5, 3, 2, 6, 3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        udm().ResetData();
        udm().Init();
        // Taken after ResetData, because the reset replaces the record this reference points into.
        UStage& stage = UserDataManager::GameData().stage;
        stage.bestStage = k.best;
        stage.SetStageStar(k.level, k.earlierStars);
        inv().star = 10;
        inv().gold = 100;

        // The 40 is the gold for the win, which takes the balance from 100 to 140 in each case,
        // whatever the stars.
        EXPECT_EQ(udm().OnStageWin(k.level, k.stars, 40), k.expectGained);
        EXPECT_TRUE(stage.GetStage(k.level).isPass);
        EXPECT_EQ(stage.bestStage, k.expectBest);
        EXPECT_EQ(stage.GetStageStar(k.level), k.expectStarCount);
        EXPECT_EQ(inv().star, 10 + k.expectGained);
        EXPECT_EQ(inv().gold, 140);
        EXPECT_EQ(Stored()["inventory"]["consumable"]["gold"], 140) << "a win is saved at once";
    }
}

TEST_F(UserRecordTest, StartingALevelClearsItsFirstAttemptMark) {
    udm().Init();
    // The result tells whether this is the first attempt at the level. The call also clears the
    // mark, so the same question answers false the second time, while level 1 keeps its own mark.
    EXPECT_TRUE(udm().OnStageStart(2));
    EXPECT_FALSE(udm().OnStageStart(2));
    EXPECT_TRUE(UserDataManager::GameData().stage.GetStage(1).isFirst);
}

TEST_F(UserRecordTest, StageLookUpsAndTheCurrentLevel) {
    udm().Init();
    UStage& stage = UserDataManager::GameData().stage;
    // Addresses are compared, so the look-up must return the entry itself and not a copy. Levels
    // count from 1, which puts level 3 at index 2, and a number past the end gives the last entry.
    EXPECT_EQ(&stage.GetStage(99), &stage.GetLastStage());
    EXPECT_EQ(&stage.GetStage(3), &stage.stageDatas[2]);

    // A level below 1 is raised to 1.
    UserDataManager::SetCurrentStage(-3);
    EXPECT_EQ(UserDataManager::CurrentStage(), 1);
    UserDataManager::SetCurrentStage(7);
    EXPECT_EQ(UserDataManager::BestStage(), 7) << "a current level past the best raises the best first";
    EXPECT_TRUE(engine::LogCapture::Contains(R"(UserSet:{"current_max_level":7})"));
    UserDataManager::SetCurrentStage(4);
    EXPECT_EQ(UserDataManager::CurrentStage(), 4);
    EXPECT_EQ(UserDataManager::BestStage(), 7);

    stage.SetStageStar(2, 3);
    stage.ResetStage();
    EXPECT_EQ(stage.GetStageStar(2), 0);
    EXPECT_EQ(stage.bestStage, 1);
}

TEST_F(UserRecordTest, GoldChangesReportTheirEventAndAlwaysTheTotal) {
    struct Case { int value; const char* event; };
    // A negative change is reported as a spending, and its amount keeps the minus sign. A change
    // of 0 sends no gold event, but the total is still reported.
    for (const Case& k : {Case{50, R"(Track:["gold_get",{"gold_get_amount":50,"gold_change_before":100,"gold_change_after":150,"reason":"Task"}])"},
                          Case{-30, R"(Track:["gold_consume",{"gold_consume_amount":-30,"gold_change_before":100,"gold_change_after":70,"reason":"Task"}])"},
                          Case{0, nullptr}}) {
        SCOPED_TRACE(k.value);
        // Writing the field directly gives each case the same 100 to start from, and the log is
        // then cleared so that it holds what ChangeGold writes and nothing older.
        inv().gold = 100;
        engine::LogCapture::Clear();
        inv().ChangeGold(k.value, "Task");
        EXPECT_EQ(inv().gold, 100 + k.value);
        if (k.event) EXPECT_TRUE(engine::LogCapture::Contains(k.event));
        else EXPECT_FALSE(engine::LogCapture::Contains("Track:[\"gold_"));
        EXPECT_TRUE(engine::LogCapture::Contains("UserSet:{\"current_coin_num\":" + std::to_string(100 + k.value) + "}"));
    }
}

TEST_F(UserRecordTest, FeatureUnlocksFollowTheBestLevelAndNeverGoBack) {
    // Both levels are set before Restart. They put storage ahead of the other features and the
    // hammer at 9, so the cases can see the unlocks come in steps.
    config.storageCourseLevel = 2;
    config.hammerCourseLevel = 9;
    Restart(Start());
    udm().Init();
    // Lists the flags in the column order of the cases below, storage first and hammer last.
    auto flags = [this] {
        const UConsumableInventory& c = inv();
        return std::vector<bool>{c.isUnlockStorage, c.isSeriesCrushBonus, c.isManyCrushBonus,
                                 c.isThreeSeriesCrushBonus, c.isHighSpeedFlush, c.isEffectCrush,
                                 c.isFullFire, c.isHammer};
    };
    struct Case { int best; std::vector<bool> expected; };
    // The cases build on each other and must stay in this order. The last one puts the best level
    // back to 1 and still expects all eight flags, since the check sets flags and does not clear
    // them.
    const Case cases[] = {
        {1, {false, false, false, false, false, false, false, false}},
        {2, {true, false, false, false, false, false, false, false}},
        {5, {true, true, true, true, false, false, false, false}},
        {9, {true, true, true, true, true, true, true, true}},
        {1, {true, true, true, true, true, true, true, true}},
    };
    for (const Case& k : cases) {
        UserDataManager::GameData().stage.bestStage = k.best;
        udm().CheckUnLockSuccess();
        EXPECT_EQ(flags(), k.expected) << "best level " << k.best;
    }
}

TEST_F(UserRecordTest, ThePlayerNameIsMadeOnceAndRenamesAreAnnounced) {
    // The number is padded with zeros to eight digits, so 42 becomes 00000042. 99'999'999 is the
    // largest that fits this width.
    EXPECT_EQ(UserDataManager::MakePlayerName(42), "典狱长00000042");
    EXPECT_EQ(UserDataManager::MakePlayerName(99'999'999), "典狱长99999999");

    const std::string made = UserDataManager::PlayerName();
    // size() counts bytes, and a Chinese character takes three of them in UTF-8, so the length of
    // the prefix is measured and not written as 3.
    ASSERT_EQ(made.size(), std::string("典狱长").size() + 8);
    EXPECT_EQ(made.rfind("典狱长", 0), 0u);
    EXPECT_EQ(UserDataManager::PlayerName(), made) << "made once and stored";
    EXPECT_FALSE(UserDataManager::IsRenamed());

    // Collects the announced names in a list, so that a rename announced twice would show too.
    std::vector<std::string> heard;
    UserDataManager::RenameEvent->Add([&](std::string n) { heard.push_back(n); });
    UserDataManager::SetPlayerName(made);
    EXPECT_TRUE(heard.empty()) << "the same name is no rename";
    UserDataManager::SetPlayerName("ann");
    EXPECT_EQ(heard, std::vector<std::string>{"ann"});
    EXPECT_TRUE(UserDataManager::IsRenamed());
    EXPECT_EQ(UserDataManager::PlayerName(), "ann");
}

TEST_F(UserRecordTest, TheStorePrivilegeStateIsItsOwnKey) {
    EXPECT_EQ(udm().GetVivoPrivilege(), 0);
    udm().SetVivoPrivilege(2);
    EXPECT_EQ(Stored("kGameCenter"), 2);
    // Setting the privilege must not save the player record along with it.
    EXPECT_FALSE(store().HasKey("UserData"));
    Restart(Start());
    EXPECT_EQ(udm().GetVivoPrivilege(), 2);
}

TEST_F(UserRecordTest, TimeKeysAndDayValuesActAsSmallMaps) {
    UTimeData t;
    const DateTime a = DateTime::FromCivil(2026, 1, 1), b = DateTime::FromCivil(2026, 2, 1);
    // A key that was never set reads as the zero moment and is no error.
    EXPECT_EQ(t["x"].ticks, 0);
    t.Set("x", a);
    t.Set("y", b);
    // Setting a known key again replaces its value, which leaves two pairs and not three.
    t.Set("x", b);
    EXPECT_EQ(t.keyPairs.size(), 2u);
    EXPECT_EQ(t["x"], b);
    EXPECT_EQ(t["X"].ticks, 0) << "keys compare exactly";

    UDayValues v;
    v.Set(a, 3);
    v.Set(a, 4);
    EXPECT_EQ(v[a], 4);
    // One tick later is already another key, so callers have to pass the same day value they
    // stored. The size check below also shows that a look-up that finds nothing adds no entry.
    EXPECT_EQ(v[DateTime{a.ticks + 1}], 0) << "days compare exactly";
    EXPECT_EQ(v.values.size(), 1u);
}

TEST_F(UserRecordTest, SavePointsWriteTheRecordUnlessSavingIsSwitchedOff) {
    inv().gold = 7;
    // Moves the clock on, so that Now() can be told from the moment the session started.
    app->clock().Add(90);
    Frame();
    // Pausing is a save point of its own: the gold reaches the store without a FlushData here, and
    // the two offline moments are set to the time of the pause.
    app->SetPaused(true);
    EXPECT_EQ(Stored()["inventory"]["consumable"]["gold"], 7);
    EXPECT_EQ(times()["OfflineStart"], Now());
    EXPECT_EQ(times()["TempOfflineTime"], Now());
    EXPECT_TRUE(engine::LogCapture::Contains("pause"));
    app->SetPaused(false);

    inv().gold = 8;
    udm().NotSave = true;
    app->Quit();
    // Still the 7 from the pause, because NotSave kept Quit from writing the 8.
    EXPECT_EQ(Stored()["inventory"]["consumable"]["gold"], 7);
}

TEST_F(UserRecordTest, SavedCountdownsKeepTheirMomentsInThePlayerRecord) {
    // The result is not used. The call is there to have the record loaded before the countdown
    // puts its moments into it.
    udm().Data();
    {
        // The countdown object is gone at the end of this block, so its moments can only come from
        // the record afterwards.
        TimeSaved countdown("StageCountDown");
        countdown.SetStartTime(Now());
        countdown.SetEndTime(Now().AddSeconds(90));
    }
    EXPECT_EQ(times()["ET_StageCountDown"], Start().AddSeconds(90));
    udm().FlushData();
    Restart(Start().AddSeconds(30));
    udm().Data();
    // The new session starts 30 seconds into a countdown of 90, which leaves 60. Time spent with
    // the game closed counts.
    EXPECT_EQ(TimeSaved("StageCountDown").RemainingTime(), 60);
}
