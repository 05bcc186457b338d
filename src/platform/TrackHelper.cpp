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
