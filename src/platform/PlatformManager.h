#pragma once
// The game's face of the phone's platform and of the plugin's main class: login, channel and version
// data, the agreement and privacy pages, vibration, the store's game centre, the native loading view.
// It lives from before the first scene to the end of the run as the scene object "PlatformManager",
// which the plugin calls back on, and hands the plugin's callbacks out once a frame.
#include "platform/PluginReceiver.h"

#include "framework/SceneSingleton.h"

#include "engine/AppStatic.h"
#include "engine/Event.h"

#include <string>

class PlatformManager : public SceneSingleton<PlatformManager>, public PluginReceiver {
public:
    // What the plugin's "GetChannel" stands for when it gives nothing.
    static constexpr const char* kDefaultChannel = "default";

    // The frame rate the game asks for; 0 until Initialize has run.
    inline static engine::AppStatic<int> targetFrameRate{0};
    // The screen stays lit while the game runs.
    inline static engine::AppStatic<bool> screenNeverSleeps{false};

    // The plugin's login id (off the phone: the device's identifier).
    inline static engine::AppStatic<engine::Event<std::string>> loginEvent;
    // The game was launched from the store's game centre.
    inline static engine::AppStatic<engine::Event<>> lunchFromGC;

    // Before the first scene: 60 frames a second, a screen that never sleeps, then Init.
    static void Initialize();
    void Init() override {}

    // Android and iOS.
    static bool IsMobile();

    // Off the phone the login id is the device's identifier, reported at once.
    static void Login();
    static std::string GetVersionName();
    // "default" when the plugin gives none.
    static std::string GetChannel();
    static std::string GetPid();
    static std::string GetNickName();
    // Always true off the phone.
    static bool IsRedPackVersion();
    static void ShowWebView(const std::string& url);
    static void ShowUserAgreement();
    static void ShowPrivacyPolicy();
    static void AgreePrivacyPolicy();
    static void DoVibrate(int ms);
    static void SetCustomValue(const std::string& key, int value);
    static void SetCustomValue(const std::string& key, const std::string& value);
    static void OnBackPressed();
    static void GoGameCenter();
    // Once the first scene has loaded: the plugin's native loading view goes.
    void HideLoadingView();

    // Callbacks of the plugin.
    void OnLogin(const std::string& id);
    void OnLaunchFromGameCenter(const std::string& msg);
    bool OnPluginMessage(const std::string& method, const std::string& argument) override;

protected:
    void Tick() override;
};
