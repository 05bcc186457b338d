#include "platform/TrackingManager.h"

#include "platform/AndroidHelper.h"
#include "platform/ConstantSetting.h"

#include "engine/Log.h"

void TrackingManager::Track(const std::string& eid, const Json& eventObj) {
    Json event = Json::array({eid});
    if (!eventObj.is_null() && !eventObj.empty()) event.push_back(eventObj);
    Send("Track", "track", Compact(event));
}

void TrackingManager::UserSet(const Json& json) { Send("UserSet", "userSet", Compact(json)); }

void TrackingManager::UserAdd(const Json& json) { Send("UserAdd", "userAdd", Compact(json)); }

std::string TrackingManager::Compact(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<TrackingManager::Sent> TrackingManager::TakeSent() {
    std::vector<Sent> taken;
    taken.swap(sent_.Get());
    return taken;
}

void TrackingManager::Send(const char* op, const char* method, const std::string& text) {
    if (AndroidHelper::OnPhone()) {
        // Delivery is the plugin's business: it is not asked how it went, and nothing is retried. A call
        // that throws is logged; an event lost is not worth stopping the game for.
        AndroidHelper::TryCallAndroidStatic(ConstantSetting::Instance().trackClass, method, {text});
        return;
    }
    engine::Log::Info("{}:{}", op, text);
    std::vector<Sent>& kept = sent_.Get();
    if (kept.size() >= kKeptAtMost) kept.erase(kept.begin());
    kept.push_back({op, text});
}
