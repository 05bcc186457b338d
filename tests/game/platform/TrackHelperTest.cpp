// Every analytics builder's exact text, the plugin route on a phone and the log route off it.
#include "fixtures/AppFixture.h"
#include "fixtures/FakePlugin.h"

#include "platform/ConstantSetting.h"
#include "platform/TrackHelper.h"
#include "platform/TrackingManager.h"

#include "engine/Log.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Tests start with no plugin, so a send takes the log route until InstallPlugin is called. The
// captured log is static and shared by the whole process, which is why each set-up empties it.
class TrackHelperTest : public AppFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, so that the clear also drops whatever that set-up logged and
        // the Contains checks see this test's lines only.
        AppFixture::SetUp();
        engine::LogCapture::Clear();
    }

    // Called by the tests rather than by SetUp, because installing the fake is what switches the
    // route from log to plugin.
    void InstallPlugin() { plugin = FakePlugin::Install(); }

    // Null until InstallPlugin runs. A test that reads plugin->calls must install first.
    std::shared_ptr<FakePlugin> plugin;
};

// One builder call and what it must produce. The call is held as a function, so building the table
// sends nothing. op serves twice: as the prefix of the log line and as the key to the plugin's
// method name.
struct BuilderCase {
    const char* name;
    std::function<void()> send;
    const char* op;
    const char* text;
};

// Both route tests walk this one table, so a builder has to give the same text on either route.
// Texts are compared as strings, which makes property order part of the contract: moving a key in
// a builder fails its row even though the JSON means the same.
std::vector<BuilderCase> Builders() {
    using T = TrackHelper;
    // Several rows pin shapes that are easy to break. StartLevel's third argument, 9, has no
    // property in the text. DebugSomeThing turns its bool into "1" or "0", while is_first and
    // is_win stay JSON booleans. LevelSuccess and LevelFailed write the level as "Level_9", where
    // LevelResult, under the same event name, writes a number. Track rows are an array led by the
    // event name; UserSet rows are a bare object.
    return {
        {"OffLineGame", [] { T::OffLineGame(125); }, "Track", R"(["game_end",{"online_time":125}])"},
        {"FinishTutorial", [] { T::FinishTutorial("guide", 4, 1); }, "Track",
         R"(["guide",{"guide_type":"guide","guide_step":4,"guide_finish":1}])"},
        {"StartLevel", [] { T::StartLevel(7, true, 9); }, "Track", R"(["level_begin",{"level_index":7,"is_first":true}])"},
        {"LevelResult win", [] { T::LevelResult(7, true, 93, 21, 14, 1250, 3, 1, 2, 3, 4); }, "Track",
         R"(["level_end",{"level_index":7,"is_win":true,"duration":93,"step":21,"crush":14,"score":1250,"star":3,)"
         R"("revival":1,"prop_used_storage":2,"prop_used_rotate":3,"prop_used_hammer":4}])"},
        {"LevelResult loss", [] { T::LevelResult(8, false, 40, 9, 2, 300, 0, 0, 0, 0, 0); }, "Track",
         R"(["level_end",{"level_index":8,"is_win":false,"duration":40,"step":9,"crush":2,"score":300,"star":0,)"
         R"("revival":0,"prop_used_storage":0,"prop_used_rotate":0,"prop_used_hammer":0}])"},
        {"UseProp", [] { T::UseProp(3, "hammer", 2); }, "Track",
         R"(["level_prop_use",{"level_index":3,"prop_type":"hammer","use_count":2}])"},
        {"BuyProp", [] { T::BuyProp(5, "storage", "Ad", 1); }, "Track",
         R"(["level_prop_buy",{"level_index":5,"prop_type":"storage","prop_pay_type":"Ad","buy_count":1}])"},
        {"Restart", [] { T::Restart(6, 2, 17, 61, 1, 3); }, "Track",
         R"(["level_again",{"level_index":6,"revival":2,"step":17,"duration":61,"prop_used_storage":1,"prop_used_rotate":3}])"},
        {"GetGold", [] { T::GetGold(50, 100, 150, "Win"); }, "Track",
         R"(["gold_get",{"gold_get_amount":50,"gold_change_before":100,"gold_change_after":150,"reason":"Win"}])"},
        {"ConsumeGold", [] { T::ConsumeGold(-30, 100, 70, "buyItem"); }, "Track",
         R"(["gold_consume",{"gold_consume_amount":-30,"gold_change_before":100,"gold_change_after":70,"reason":"buyItem"}])"},
        {"ExitStage", [] { T::ExitStage(12, "Pause"); }, "Track", R"(["level_exit",{"level_index":12,"location":"Pause"}])"},
        {"OnlineGold", [] { T::OnlineGold(3); }, "Track", R"(["online_gold",{"online_gold_count":3}])"},
        {"Achievement", [] { T::Achievement(4); }, "Track", R"(["achievement",{"level_index":4}])"},
        {"Task", [] { T::Task("UseRotate", 2); }, "Track", R"(["task_reward",{"task_type":"UseRotate","task_index":2}])"},
        {"Habit", [] { T::Habit("special"); }, "Track", R"(["habit",{"habit_type":"special"}])"},
        {"BlockTip", [] { T::BlockTip(2); }, "Track", R"(["block_tip",{"level_index":2}])"},
        {"TrackEvent energy", [] { T::TrackEvent("energy_infinity"); }, "Track", R"(["energy_infinity"])"},
        {"TrackEvent task", [] { T::TrackEvent("task"); }, "Track", R"(["task"])"},
        {"DebugSomeThing on", [] { T::DebugSomeThing("debug_lv2tip", "status", true); }, "Track",
         R"(["debug_lv2tip",{"status":"1"}])"},
        {"DebugSomeThing off", [] { T::DebugSomeThing("debug_lv2tip", "status", false); }, "Track",
         R"(["debug_lv2tip",{"status":"0"}])"},
        {"LevelSuccess", [] { T::LevelSuccess(9, 80); }, "Track",
         R"(["level_end",{"level_index":"Level_9","result":"success","duration":80}])"},
        {"LevelFailed", [] { T::LevelFailed(9, 12); }, "Track",
         R"(["level_end",{"level_index":"Level_9","result":"fail","duration":12}])"},
        {"SetMaxStage", [] { T::SetMaxStage(15); }, "UserSet", R"({"current_max_level":15})"},
        {"SetCurCoin", [] { T::SetCurCoin(320); }, "UserSet", R"({"current_coin_num":320})"},
        {"UserSet_DebugStage", [] { T::UserSet_DebugStage("B"); }, "UserSet", R"({"debug_stageType":"B"})"},
    };
}

// Without a plugin a send leaves two traces, one entry in the TakeSent queue and one log line, and
// both must carry the same text.
TEST_F(TrackHelperTest, EveryBuilderLogsItsExactTextOffThePhone) {
    for (const BuilderCase& k : Builders()) {
        SCOPED_TRACE(k.name);
        // Emptied per row, so a line left by an earlier row cannot satisfy this row's check.
        engine::LogCapture::Clear();
        k.send();
        // Taking also empties the queue, so the count of one holds for this row alone. The ASSERT
        // guards the sent[0] reads after it.
        const std::vector<TrackingManager::Sent> sent = TrackingManager::TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].op, k.op);
        EXPECT_EQ(sent[0].text, k.text);
        // The log line is op, a colon and the text, for example Track:["task"].
        EXPECT_TRUE(engine::LogCapture::Contains(std::string(k.op) + ":" + k.text));
    }
}

// Runs the same rows with the fake installed before the first send. The text must arrive as the
// call's single argument, not split into event name and properties.
TEST_F(TrackHelperTest, EveryBuilderReachesThePluginsAnalyticsClassOnThePhone) {
    InstallPlugin();
    for (const BuilderCase& k : Builders()) {
        SCOPED_TRACE(k.name);
        // The fake keeps adding to its list, so without this the count of one would fail from the
        // second row on.
        plugin->calls.clear();
        k.send();
        ASSERT_EQ(plugin->calls.size(), 1u);
        EXPECT_EQ(plugin->calls[0].className, "com.vesta.plugin.track.ThinkingAnalytics");
        // The plugin's method names begin in lower case, unlike the op names. An op other than
        // Track is taken as userSet here, so a table row with a third op would need its own
        // branch.
        const std::string method = std::string(k.op) == "Track" ? "track" : "userSet";
        EXPECT_EQ(plugin->calls[0].method, method);
        EXPECT_EQ(plugin->calls[0].args, std::vector<std::string>{k.text});
    }
    // The plugin carries them: nothing is logged or kept for the driver.
    EXPECT_TRUE(TrackingManager::TakeSent().empty());
    // The log was last cleared in SetUp and not inside the loop, so this looks back over all the
    // Track rows at once.
    EXPECT_FALSE(engine::LogCapture::Contains("Track:"));
}

// UserAdd has no row in the builder table, so both of its routes are checked here. The amounts
// differ, 2 for the log and 1 for the plugin, so neither text can pass for the other.
TEST_F(TrackHelperTest, UserAddGoesToItsOwnPluginMethod) {
    TrackingManager::UserAdd({{"total_video", 2}});
    EXPECT_TRUE(engine::LogCapture::Contains(R"(UserAdd:{"total_video":2})"));
    // Installing between two sends shows that the route is chosen at each send and not fixed by
    // the first one.
    InstallPlugin();
    TrackingManager::UserAdd({{"total_video", 1}});
    ASSERT_EQ(plugin->calls.size(), 1u);
    EXPECT_EQ(plugin->calls[0].method, "userAdd");
    EXPECT_EQ(plugin->calls[0].args, std::vector<std::string>{R"({"total_video":1})"});
}

// The class name is changed before the send, and the recorded call must carry the new name in
// place of the default that the builder test expects.
TEST_F(TrackHelperTest, TheAnalyticsClassIsASetting) {
    ConstantSetting::Instance().trackClass = "com.example.Track";
    InstallPlugin();
    TrackHelper::TrackEvent("task");
    ASSERT_EQ(plugin->calls.size(), 1u);
    EXPECT_EQ(plugin->calls[0].className, "com.example.Track");
}

TEST_F(TrackHelperTest, TextsKeepChineseAsUtf8AndSurviveBrokenBytes) {
    TrackHelper::Habit("普通");
    // 0xFF cannot occur in valid UTF-8, and a strict JSON writer would throw on it. The expected
    // text holds EF BF BD, the encoding of U+FFFD, in its place.
    TrackHelper::Habit(std::string("bad\xff"));
    const auto sent = TrackingManager::TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].text, R"(["habit",{"habit_type":"普通"}])");
    // A broken byte becomes the replacement character instead of stopping the game.
    EXPECT_EQ(sent[1].text, "[\"habit\",{\"habit_type\":\"bad\xEF\xBF\xBD\"}]");
}

// An empty object gives the same text as no properties at all: ["task"], not ["task",{}].
TEST_F(TrackHelperTest, AnEmptyPropertyObjectIsLeftOut) {
    TrackingManager::Track("task", TrackingManager::Json::object());
    EXPECT_EQ(TrackingManager::TakeSent().at(0).text, R"(["task"])");
}

// The queue keeps the newest 512 texts and drops the oldest. Of 600 sends, 600 - 512 = 88 are
// lost, levels 0 to 87, so the first one kept is level 88 and the last is 599.
TEST_F(TrackHelperTest, UnreadTextsAreBoundedAndTakenOnce) {
    for (int i = 0; i < 600; ++i) TrackHelper::BlockTip(i);
    const auto sent = TrackingManager::TakeSent();
    ASSERT_EQ(sent.size(), 512u);
    EXPECT_EQ(sent.front().text, R"(["block_tip",{"level_index":88}])");
    EXPECT_EQ(sent.back().text, R"(["block_tip",{"level_index":599}])");
    EXPECT_TRUE(TrackingManager::TakeSent().empty());
}

// Both builders return their text, so it can be checked although nothing is queued. The position
// is written as one string with the shortest form of each number: 1.5 and -2.0 become "1.5,-2".
TEST_F(TrackHelperTest, PlacementsAndTouchesAreAssembledButNotSent) {
    const std::string put = TrackHelper::PutDownBlock(2, 5, true, 31, 40, std::vector<BlockGroupTrack>{{"Ice", 6, 2}});
    EXPECT_EQ(put, R"(["level_block_put",{"level_index":2,"block_index":5,"is_eliminate":true,"block_ID":31,)"
                   R"("parentSquareFirst":40,"targets":[{"target":"Ice","targetCount":6,"curCount":2}]}])");
    const std::string click = TrackHelper::Click({1.5f, -2.0f}, "down", 3, 1);
    EXPECT_EQ(click, R"(["level_click",{"pos":"1.5,-2","touch_Type":"down","click_index":3,"click_situation":1}])");
    EXPECT_TRUE(TrackingManager::TakeSent().empty());
    // The development log has them, under a name of their own: neither reads as a sent event.
    EXPECT_TRUE(engine::LogCapture::Contains("Unsent:" + put));
    EXPECT_TRUE(engine::LogCapture::Contains("Unsent:" + click));
    EXPECT_FALSE(engine::LogCapture::Contains("Track:"));
}

} // namespace
