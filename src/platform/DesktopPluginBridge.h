#pragma once
// Off the phone there is no plugin: every call does nothing and yields false or an empty text, and no
// callback ever comes.
#include "platform/PluginBridge.h"

class DesktopPluginBridge final : public PluginBridge {
public:
    bool OnPhone() const override { return false; }
    void CallStatic(const std::string&, const std::string&, const PluginArgs&) override {}
    bool CallStaticBool(const std::string&, const std::string&, const PluginArgs&) override { return false; }
    std::string CallStaticText(const std::string&, const std::string&, const PluginArgs&) override { return {}; }
    std::vector<PluginMessage> TakeMessages() override { return {}; }
};
