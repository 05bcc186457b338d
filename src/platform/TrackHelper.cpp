#include "platform/TrackHelper.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace {

using Props = nlohmann::ordered_json;

void Track(const std::string& eid, const Props& props) {
    Props event = Props::array({eid});
    if (!props.empty()) event.push_back(props);
    engine::Log::Info("Track:{}", event.dump());
}

void UserSet(const Props& props) { engine::Log::Info("UserSet:{}", props.dump()); }

} // namespace

void TrackHelper::GetGold(int amount, int before, int after, const std::string& reason) {
    Props p;
    p["gold_get_amount"] = amount;
    p["gold_change_before"] = before;
    p["gold_change_after"] = after;
    p["reason"] = reason;
    Track("gold_get", p);
}

void TrackHelper::ConsumeGold(int amount, int before, int after, const std::string& reason) {
    Props p;
    p["gold_consume_amount"] = amount;
    p["gold_change_before"] = before;
    p["gold_change_after"] = after;
    p["reason"] = reason;
    Track("gold_consume", p);
}

void TrackHelper::SetCurCoin(int coin) { UserSet(Props{{"current_coin_num", coin}}); }

void TrackHelper::SetMaxStage(int max) { UserSet(Props{{"current_max_level", max}}); }

void TrackHelper::OffLineGame(int duration) { Track("game_end", Props{{"online_time", duration}}); }

void TrackHelper::UseProp(int level_index, const std::string& prop_type, int use_count) {
    Props p;
    p["level_index"] = level_index;
    p["prop_type"] = prop_type;
    p["use_count"] = use_count;
    Track("level_prop_use", p);
}

void TrackHelper::BlockTip(int level_index) { Track("block_tip", Props{{"level_index", level_index}}); }

void TrackHelper::Achievement(int level_index) { Track("achievement", Props{{"level_index", level_index}}); }

void TrackHelper::StartLevel(int level_index, bool level_first, int level_highest) {
    // The best level goes along for the plugin, which reads only the first two.
    (void)level_highest;
    Props p;
    p["level_index"] = level_index;
    p["is_first"] = level_first;
    Track("level_begin", p);
}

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
    Track("level_end", p);
}

void TrackHelper::UserSet_DebugStage(const std::string& plan) { UserSet(Props{{"debug_stageType", plan}}); }

std::string TrackHelper::PutDownBlock(int level_index, int block_index, bool is_eliminate, int block_ID,
                                      int parentSquareFirst, const std::optional<std::vector<BlockGroupTrack>>& tracks) {
    Props p;
    p["level_index"] = level_index;
    p["block_index"] = block_index;
    p["is_eliminate"] = is_eliminate;
    p["block_ID"] = block_ID;
    p["parentSquareFirst"] = parentSquareFirst;
    if (tracks) {
        Props list = Props::array();
        for (const auto& t : *tracks)
            list.push_back(Props{{"target", t.target}, {"targetCount", t.targetCount}, {"curCount", t.curCount}});
        p["targets"] = list;
    }
    return Props::array({"level_block_put", p}).dump();
}
