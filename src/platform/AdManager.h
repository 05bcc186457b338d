#pragma once
// The game's one entry to advertising. The adverts themselves come with the plugin bridge; until then the
// manager exists, from before the first scene to the end of the run, as the scene object "AdManager"
// that the plugin will call back on, and hands the banner and the interstitial to the plugin.
#include "framework/SceneSingleton.h"
#include "platform/AndroidHelper.h"

#include <string>

class AdManager : public SceneSingleton<AdManager> {
public:
    static constexpr const char* kAdClass = "com.vesta.plugin.ad.AdManager";

    // Before the first scene: make the manager and start it.
    static void Initialize();
    // Nothing to start yet.
    void Init() override {}

    // The banner; position 0 is the bottom of the screen.
    static void ShowBanner(int position) {
        AndroidHelper::CallAndroidStatic(kAdClass, "ShowBanner", {position == 0 ? "false" : "true"});
    }
    static void ShowOptimizedInter(const std::string& placement) {
        AndroidHelper::CallAndroidStatic(kAdClass, "ShowOptimizedInter", {placement});
    }
};
