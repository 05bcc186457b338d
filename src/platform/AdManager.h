#pragma once
// The game's one entry to advertising. The adverts themselves are the plugin's; the manager exists, from
// before the first scene to the end of the run, as the scene object "AdManager" that the plugin calls
// back on. Off the phone a rewarded video pays at once and every other advert does nothing.
#include "framework/SceneSingleton.h"
#include "platform/AndroidHelper.h"

#include <functional>
#include <string>

class AdManager : public SceneSingleton<AdManager> {
public:
    static constexpr const char* kAdClass = "com.vesta.plugin.ad.AdManager";

    // Before the first scene: make the manager and start it.
    static void Initialize();
    void Init() override {}

    // Off the phone a video is always ready.
    bool IsVideoReady() const;
    // A rewarded video for the placement `situation`; `callback` is the reward, run when the video has
    // been watched to its end (at once off the phone). Without a ready video nothing happens.
    void ShowVideo(const std::string& situation, std::function<void()> callback);
    // The video was watched to its end: pay its reward.
    void OnVideoFinished();

    // The banner; position 0 is the bottom of the screen.
    static void ShowBanner(int position) {
        AndroidHelper::CallAndroidStatic(kAdClass, "ShowBanner", {position == 0 ? "false" : "true"});
    }
    static void ShowOptimizedInter(const std::string& situation) {
        AndroidHelper::CallAndroidStatic(kAdClass, "ShowOptimizedInter", {situation});
    }
    static void ShowInterstitial(const std::string& situation) {
        AndroidHelper::CallAndroidStatic(kAdClass, "ShowInterstitial", {situation});
    }

private:
    std::function<void()> _videoCallback;
};
