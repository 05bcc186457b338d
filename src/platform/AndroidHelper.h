#pragma once
// Calls static methods of the native plugin's classes and hands its callbacks to the scene objects they
// name. A phone build installs its bridge in `bridge`; without one the desktop's stands in, where every
// call does nothing and yields false or an empty text.
//
//     AndroidHelper::CallAndroidStatic(cls, "DoVibrate", {50});
//     bool ready = AndroidHelper::CallAndroidStatic<bool>(cls, "IsVideoReady");
//     std::string channel = AndroidHelper::CallAndroidStatic<std::string>(cls, "GetChannel");
//
// A call the plugin throws from propagates as PluginException. The game's facades (PlatformManager,
// AdManager) call through TryCallAndroidStatic, which writes the failure to the log and yields false or
// an empty text, so that a plugin in trouble never stops the game.
#include "platform/PluginBridge.h"
#include "platform/PluginException.h"

#include "engine/AppStatic.h"

#include <memory>
#include <string>
#include <type_traits>

class AndroidHelper {
public:
    inline static engine::AppStatic<std::shared_ptr<PluginBridge>> bridge;

    // The installed bridge, or the desktop's.
    static PluginBridge& Bridge();
    // Whether a plugin is there: only a phone build installs one that says so.
    static bool OnPhone() { return Bridge().OnPhone(); }

    template <class R = void>
    static R CallAndroidStatic(const std::string& className, const std::string& method, const PluginArgs& args = {}) {
        static_assert(std::is_void_v<R> || std::is_same_v<R, bool> || std::is_same_v<R, std::string>,
                      "a plugin method returns nothing, a boolean or a text");
        PluginBridge& b = Bridge();
        if constexpr (std::is_void_v<R>) b.CallStatic(className, method, args);
        else if constexpr (std::is_same_v<R, bool>) return b.CallStaticBool(className, method, args);
        else return b.CallStaticText(className, method, args);
    }

    template <class R = void>
    static R TryCallAndroidStatic(const std::string& className, const std::string& method, const PluginArgs& args = {}) {
        try {
            return CallAndroidStatic<R>(className, method, args);
        } catch (const PluginException& e) {
            LogFailure(className, method, e);
            if constexpr (!std::is_void_v<R>) return R{};
        }
    }

    // Hands every callback that has arrived to the scene object it names: the root object of that name,
    // whose PluginReceiver components get the method by name. An unknown object or method is logged
    // and dropped.
    static void DeliverMessages();
    static void Deliver(const PluginMessage& message);

private:
    static void LogFailure(const std::string& className, const std::string& method, const PluginException& e);
};
