/*
 * Stores desktop plugin calls in one shared list, capped by dropping the oldest, until a reader
 * swaps the whole list out.
 */
#include "platform/DesktopPluginBridge.h"

std::vector<DesktopPluginBridge::Call> DesktopPluginBridge::TakeCalls() {
    std::vector<Call> taken;
    taken.swap(calls_.Get());
    return taken;
}

void DesktopPluginBridge::Keep(const std::string& className, const std::string& method, const PluginArgs& args) {
    std::vector<Call>& kept = calls_.Get();
    if (kept.size() >= kKeptAtMost) kept.erase(kept.begin());
    kept.push_back({className, method, args});
}
