#pragma once
// One builder per analytics event and player property of the game. Each puts its properties in a fixed
// order and hands the event to TrackingManager, which sends it to the plugin (or, off the phone, to the log).
#include "board/BlockGroupTrack.h"

#include "engine/Vector2.h"

#include <optional>
#include <string>
#include <vector>

class TrackHelper {
public:
    // Event names.
    static constexpr const char* game_tutorial = "guide";
    static constexpr const char* level_start = "level_begin";
    static constexpr const char* level_end = "level_end";
    // Names the analytics service knows from the maker's other games; this game sends none of them.
    static constexpr const char* click_video = "gt_ad_button_click";
    static constexpr const char* show_video = "ad_show_start";
    static constexpr const char* show_video_end = "ad_show_successed";
    static constexpr const char* re_withdraw = "gt_re_withdraw";
    static constexpr const char* login_wx = "gt_login_wx";
    static constexpr const char* first_time = "gt_first_time";
    static constexpr const char* latest_time = "gt_latest_time";

    // The application quits: seconds played since the last quit.
    static void OffLineGame(int duration);
    // A lesson step is completed or skipped. The service files every step as a finished "guide" step.
    static void FinishTutorial(const std::string& guideId, int step, int guide_finish);
    static void StartLevel(int level_index, bool level_first, int level_highest);
    static void LevelResult(int level_index, bool is_win, int duration, int step, int crush, int score, int star,
                            int revival, int prop_used_storage, int prop_used_rotate, int prop_used_hammer);
    // prop_type "rotate", "storage" or "hammer"; use_count: that item's uses in this level so far.
    static void UseProp(int level_index, const std::string& prop_type, int use_count);
    // prop_type "storage" or "rotate"; prop_pay_type "gold" or "Ad".
    static void BuyProp(int level_index, const std::string& prop_type, const std::string& prop_pay_type,
                        int buy_count);
    // The level is restarted from the pause dialog.
    static void Restart(int level_index, int revival, int step, int duration, int prop_used_storage,
                        int prop_used_rotate);
    static void GetGold(int amount, int before, int after, const std::string& reason);
    // `amount` is the change itself, a negative number.
    static void ConsumeGold(int amount, int before, int after, const std::string& reason);
    // location "levelEnd" (result dialog) or "Pause" (pause dialog).
    static void ExitStage(int level_index, const std::string& location);
    // count: online-gold collections taken so far today.
    static void OnlineGold(int count);
    // The shop is opened from the main menu.
    static void Achievement(int level_index);
    // task_type: the task kind's name; task_index: tasks rewarded so far.
    static void Task(const std::string& task_type, int task_index);
    // habit_type "normal" or "special".
    static void Habit(const std::string& habit_type);
    static void BlockTip(int level_index);
    // An event without properties ("energy_infinity", "task").
    static void TrackEvent(const std::string& eid);
    // A development probe: the property `somethingName` is "1" or "0", as text.
    static void DebugSomeThing(const std::string& trackName, const std::string& somethingName, bool flag);
    // A text would turn into `true` without a word: the flag is a bool.
    static void DebugSomeThing(const std::string& trackName, const std::string& somethingName, const char* flag) = delete;

    // Player properties.
    static void SetMaxStage(int max);
    static void SetCurCoin(int coin);
    static void UserSet_DebugStage(const std::string& plan);

    // Older forms of the level result, kept for the service's early reports; nothing calls them.
    static void LevelSuccess(int level_index, int duration);
    static void LevelFailed(int level_index, int duration);

    // A placement and a touch: the properties are put together and given back as the event's text, and
    // written to the development log as "Unsent:" and the text, but nothing is sent; reporting every
    // placement and touch would swamp the service.
    static std::string PutDownBlock(int level_index, int block_index, bool is_eliminate, int block_ID,
                                    int parentSquareFirst, const std::optional<std::vector<BlockGroupTrack>>& tracks);
    static std::string Click(engine::Vector2 pos, const std::string& touch_Type, int click_index, int click_situation);
};
