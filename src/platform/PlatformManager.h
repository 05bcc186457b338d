#pragma once
// The game's face of the phone's platform: the frame rate, the screen's sleep, and (with the plugin
// bridge) the native loading view, login and channel data. It lives from before the first scene to the
// end of the run as the scene object "PlatformManager".
#include "framework/SceneSingleton.h"
#include "platform/AndroidHelper.h"

#include "engine/AppStatic.h"

#include <string>

class PlatformManager : public SceneSingleton<PlatformManager> {
public:
    static constexpr const char* kPluginClass = "com.vesta.plugin.VestaPlugin";

    // The frame rate the game asks for; 0 until Initialize has run.
    inline static engine::AppStatic<int> targetFrameRate{0};
    // The screen stays lit while the game runs.
    inline static engine::AppStatic<bool> screenNeverSleeps{false};

    // Before the first scene: 60 frames a second, a screen that never sleeps, and the manager made.
    static void Initialize();
    // Once the first scene has loaded: the native loading view goes. There is none off the phone.
    void HideLoadingView() {}

    // The distribution channel; "default" when the plugin gives none.
    static std::string GetChannel() {
        std::string channel = AndroidHelper::CallAndroidStatic(kPluginClass, "GetChannel");
        return channel.empty() ? "default" : channel;
    }
    static void ShowUserAgreement() { AndroidHelper::CallAndroidStatic(kPluginClass, "ShowUserAgreement"); }
    static void ShowPrivacyPolicy() { AndroidHelper::CallAndroidStatic(kPluginClass, "ShowPrivacyPolicy"); }
    static void AgreePrivacyPolicy() { AndroidHelper::CallAndroidStatic(kPluginClass, "AgreePrivacyPolicy"); }
};
