/*
 * Turns moments of play into JSON properties and passes them on as analytics events or player
 * properties. Event builders end in TrackingManager::Track, which wraps name and properties as
 * [name, properties], while player properties go to UserSet without an event name. PutDownBlock
 * and Click build that same two-element array themselves and end in Unsent, which only logs the
 * text and returns it. The JSON type keeps insertion order, so the order of the assignments is the
 * order in the finished text. No state is held between calls, so counts and totals must arrive
 * ready from the caller.
 */
#include "platform/TrackHelper.h"

#include "platform/TrackingManager.h"

#include "engine/Log.h"

#include <spdlog/fmt/fmt.h>

namespace {

using Props = TrackingManager::Json;

// Placements and touches stay on the machine: the development log has them, the service does not.
std::string Unsent(const Props& event) {
    // Compact is also what Track and UserSet use, so this text is written just as a sent event
    // would be, with invalid UTF-8 replaced instead of throwing.
    std::string text = TrackingManager::Compact(event);
    engine::Log::Debug("Unsent:{}", text);
    return text;
}

// Shares the event name level_end with LevelResult but has another shape: the level is text, so 7
// becomes "Level_7", and a result word stands where LevelResult has the is_win flag.
void LevelOutcome(int level_index, const char* result, int duration) {
    Props p;
    p["level_index"] = "Level_" + std::to_string(level_index);
    p["result"] = result;
    p["duration"] = duration;
    TrackingManager::Track(TrackHelper::level_end, p);
}

} // namespace

// The double braces matter: an inner pair that starts with a string makes an object,
// {"online_time":90}, where single braces would make the array ["online_time",90].
void TrackHelper::OffLineGame(int duration) { TrackingManager::Track("game_end", Props{{"online_time", duration}}); }

void TrackHelper::FinishTutorial(const std::string& guideId, int step, int guide_finish) {
    // Every caller reports a finished step of the one tutorial; the service keys its funnel on these two
    // constants, so the lesson's own name and flag do not go out.
    (void)guideId;
    (void)guide_finish;
    // Step 3 goes out as ["guide",{"guide_type":"guide","guide_step":3,"guide_finish":1}],
    // whatever guideId and guide_finish hold.
    Props p;
    p["guide_type"] = "guide";
    p["guide_step"] = step;
    p["guide_finish"] = 1;
    TrackingManager::Track(game_tutorial, p);
}

void TrackHelper::StartLevel(int level_index, bool level_first, int level_highest) {
    // The best level goes along for the plugin's older reports; the service reads only the first two.
    (void)level_highest;
    Props p;
    p["level_index"] = level_index;
    p["is_first"] = level_first;
    TrackingManager::Track(level_start, p);
}

// Nearly all parameters are plain ints, so two swapped arguments compile without a warning and end
// up under each other's property names. Keep the call order in step with this list.
void TrackHelper::LevelResult(int level_index, bool is_win, int duration, int step, int crush, int score, int star,
                              int revival, int prop_used_storage, int prop_used_rotate, int prop_used_hammer) {
    Props p;
    p["level_index"] = level_index;
    p["is_win"] = is_win;
    p["duration"] = duration;
    p["step"] = step;
    p["crush"] = crush;
    p["score"] = score;
    p["star"] = star;
    p["revival"] = revival;
    p["prop_used_storage"] = prop_used_storage;
    p["prop_used_rotate"] = prop_used_rotate;
    p["prop_used_hammer"] = prop_used_hammer;
    TrackingManager::Track(level_end, p);
}

// use_count is passed through as given; nothing is added up here.
void TrackHelper::UseProp(int level_index, const std::string& prop_type, int use_count) {
    Props p;
    p["level_index"] = level_index;
    p["prop_type"] = prop_type;
    p["use_count"] = use_count;
    TrackingManager::Track("level_prop_use", p);
}

void TrackHelper::BuyProp(int level_index, const std::string& prop_type, const std::string& prop_pay_type,
                          int buy_count) {
    Props p;
    p["level_index"] = level_index;
    p["prop_type"] = prop_type;
    p["prop_pay_type"] = prop_pay_type;
    p["buy_count"] = buy_count;
    TrackingManager::Track("level_prop_buy", p);
}

void TrackHelper::Restart(int level_index, int revival, int step, int duration, int prop_used_storage,
                          int prop_used_rotate) {
    Props p;
    p["level_index"] = level_index;
    p["revival"] = revival;
    p["step"] = step;
    p["duration"] = duration;
    p["prop_used_storage"] = prop_used_storage;
    p["prop_used_rotate"] = prop_used_rotate;
    TrackingManager::Track("level_again", p);
}

// The three numbers are independent inputs: nothing checks that before plus amount equals after.
void TrackHelper::GetGold(int amount, int before, int after, const std::string& reason) {
    Props p;
    p["gold_get_amount"] = amount;
    p["gold_change_before"] = before;
    p["gold_change_after"] = after;
    p["reason"] = reason;
    TrackingManager::Track("gold_get", p);
}

// The amount keeps the caller's sign. Spending 30 out of 100 is reported as amount -30, before 100
// and after 70.
void TrackHelper::ConsumeGold(int amount, int before, int after, const std::string& reason) {
    Props p;
    p["gold_consume_amount"] = amount;
    p["gold_change_before"] = before;
    p["gold_change_after"] = after;
    p["reason"] = reason;
    TrackingManager::Track("gold_consume", p);
}

void TrackHelper::ExitStage(int level_index, const std::string& location) {
    Props p;
    p["level_index"] = level_index;
    p["location"] = location;
    TrackingManager::Track("level_exit", p);
}

void TrackHelper::OnlineGold(int count) { TrackingManager::Track("online_gold", Props{{"online_gold_count", count}}); }

void TrackHelper::Achievement(int level_index) { TrackingManager::Track("achievement", Props{{"level_index", level_index}}); }

void TrackHelper::Task(const std::string& task_type, int task_index) {
    Props p;
    p["task_type"] = task_type;
    p["task_index"] = task_index;
    TrackingManager::Track("task_reward", p);
}

void TrackHelper::Habit(const std::string& habit_type) { TrackingManager::Track("habit", Props{{"habit_type", habit_type}}); }

void TrackHelper::BlockTip(int level_index) { TrackingManager::Track("block_tip", Props{{"level_index", level_index}}); }

// With no properties given, Track receives a null object and leaves the second element out, so
// "task" goes out as ["task"].
void TrackHelper::TrackEvent(const std::string& eid) { TrackingManager::Track(eid); }

// The caller picks both the event name and the property name: "probe", "ready" and true give
// ["probe",{"ready":"1"}].
void TrackHelper::DebugSomeThing(const std::string& trackName, const std::string& somethingName, bool flag) {
    Props p;
    p[somethingName] = flag ? "1" : "0";
    TrackingManager::Track(trackName, p);
}

// A player property has no event name, so the object is the whole text, such as
// {"current_max_level":12}.
void TrackHelper::SetMaxStage(int max) { TrackingManager::UserSet(Props{{"current_max_level", max}}); }

void TrackHelper::SetCurCoin(int coin) { TrackingManager::UserSet(Props{{"current_coin_num", coin}}); }

void TrackHelper::UserSet_DebugStage(const std::string& plan) { TrackingManager::UserSet(Props{{"debug_stageType", plan}}); }

// Level 7 won in 42 gives
// ["level_end",{"level_index":"Level_7","result":"success","duration":42}].
void TrackHelper::LevelSuccess(int level_index, int duration) { LevelOutcome(level_index, "success", duration); }

void TrackHelper::LevelFailed(int level_index, int duration) { LevelOutcome(level_index, "fail", duration); }

std::string TrackHelper::PutDownBlock(int level_index, int block_index, bool is_eliminate, int block_ID,
                                      int parentSquareFirst, const std::optional<std::vector<BlockGroupTrack>>& tracks) {
    Props p;
    p["level_index"] = level_index;
    p["block_index"] = block_index;
    p["is_eliminate"] = is_eliminate;
    p["block_ID"] = block_ID;
    p["parentSquareFirst"] = parentSquareFirst;
    // No list and an empty list read differently: without a value "targets" is absent, while an
    // empty vector writes "targets":[].
    if (tracks) {
        // Starting from an explicit array is what makes an empty vector come out as []; a default
        // Props would stay null if the loop never ran.
        Props list = Props::array();
        for (const auto& t : *tracks)
            list.push_back(Props{{"target", t.target}, {"targetCount", t.targetCount}, {"curCount", t.curCount}});
        p["targets"] = list;
    }
    // Props::array fixes the outer shape as [name, properties]; nested braces around a string and
    // a value could be taken for an object's key and value.
    return Unsent(Props::array({"level_block_put", p}));
}

std::string TrackHelper::Click(engine::Vector2 pos, const std::string& touch_Type, int click_index,
                               int click_situation) {
    Props p;
    // Both coordinates go into one string with a comma and no space between them, so a reader of
    // the event has to split it.
    p["pos"] = fmt::format("{},{}", pos.x, pos.y);
    p["touch_Type"] = touch_Type;
    p["click_index"] = click_index;
    p["click_situation"] = click_situation;
    return Unsent(Props::array({"level_click", p}));
}
