#pragma once
// Off the phone there is no plugin: every call does nothing and yields false or an empty text, and no
// callback ever comes. The calls are kept, for the driver to show which the game would have made.
#include "platform/PluginBridge.h"

#include "engine/AppStatic.h"

#include <string>
#include <vector>

class DesktopPluginBridge final : public PluginBridge {
public:
    struct Call {
        std::string className, method;
        PluginArgs args;
    };

    bool OnPhone() const override { return false; }
    void CallStatic(const std::string& c, const std::string& m, const PluginArgs& a) override { Keep(c, m, a); }
    bool CallStaticBool(const std::string& c, const std::string& m, const PluginArgs& a) override {
        Keep(c, m, a);
        return false;
    }
    std::string CallStaticText(const std::string& c, const std::string& m, const PluginArgs& a) override {
        Keep(c, m, a);
        return {};
    }
    std::vector<PluginMessage> TakeMessages() override { return {}; }

    // The calls kept since the last time, oldest first; the keeping starts again empty.
    static std::vector<Call> TakeCalls();

private:
    static void Keep(const std::string& className, const std::string& method, const PluginArgs& args);

    // Enough for any stretch between two driver reads; older calls go first when nobody reads them.
    static constexpr size_t kKeptAtMost = 512;
    inline static engine::AppStatic<std::vector<Call>> calls_;
};
