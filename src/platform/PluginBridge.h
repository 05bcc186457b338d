#pragma once
// The way to the native plugin: static methods of its classes, called by class and method name, and the
// callbacks it sends back. The desktop has no plugin (DesktopPluginBridge); a phone build installs one
// that reaches the plugin's Java classes (JniPluginBridge, in the ninefold_jni library).
//
// Arguments keep their Java type, which picks the overload the plugin declares: a text is a String, an
// int an int, a bool a boolean. The result kind is the caller's to say, as the method's signature does.
#include "platform/PluginMessage.h"

#include <string>
#include <variant>
#include <vector>

using PluginArg = std::variant<std::string, int, bool>;
using PluginArgs = std::vector<PluginArg>;

class PluginBridge {
public:
    virtual ~PluginBridge() = default;

    // Whether a real plugin answers: a phone.
    virtual bool OnPhone() const = 0;

    // Each throws PluginException when the plugin's method throws or cannot be found.
    virtual void CallStatic(const std::string& className, const std::string& method, const PluginArgs& args) = 0;
    virtual bool CallStaticBool(const std::string& className, const std::string& method, const PluginArgs& args) = 0;
    // A null text is an empty one.
    virtual std::string CallStaticText(const std::string& className, const std::string& method,
                                       const PluginArgs& args) = 0;

    // The callbacks that arrived since the last call, oldest first. The plugin may send them from any of
    // its threads; they are handed over here, on the game's thread.
    virtual std::vector<PluginMessage> TakeMessages() = 0;
};
