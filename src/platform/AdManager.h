#pragma once
// The game's one entry to advertising: rewarded videos that pay when watched to their end, interstitials
// at chosen moments, a banner, and splash adverts on cold and warm start. The adverts are the plugin's;
// the manager calls it, takes its events (as the scene object "AdManager" the plugin calls back on),
// holds the game behind AdMask while a video is fetched, pays the reward, and asks for a warm-start
// splash when the player comes back after a while. Off the phone a rewarded video pays at once and every
// other advert does nothing.
//
// A video runs: requested (mask up, game frozen) -> shown (mask down, videoStartEvent) -> ended (reward,
// videoCloseEvent) -> closed (videoCloseEvent again); or requested -> failed (mask down, no reward).
#include "platform/IAdListener.h"
#include "platform/PluginReceiver.h"

#include "framework/SceneSingleton.h"

#include "engine/AppStatic.h"
#include "engine/Event.h"

#include <functional>
#include <memory>
#include <string>

class AdManager : public SceneSingleton<AdManager>, public IAdListener, public PluginReceiver {
public:
    // The preference key of the moment the application was last sent to the background.
    static constexpr const char* kPauseTime = "pauseTime";
    // Coming back sooner than this after leaving shows no warm-start splash.
    static constexpr double kHotSplashSeconds = 10;

    // A rewarded video started playing. Starts with one empty handler.
    inline static engine::AppStatic<engine::Event<>> videoStartEvent{[] {
        engine::Event<> e;
        e.Add([] {});
        return e;
    }()};
    // A rewarded video ended, and again when it is closed. Starts with one empty handler.
    inline static engine::AppStatic<engine::Event<>> videoCloseEvent{[] {
        engine::Event<> e;
        e.Add([] {});
        return e;
    }()};

    // Hears every event after the manager's own handling.
    std::shared_ptr<IAdListener> _adListener;
    // The reward of the video last asked for; kept after it has run.
    std::function<void()> _videoCallback;
    // Whether coming back to the game may show a warm-start splash: not on the first return after the
    // launch, nor on the return from an advert.
    bool _isHotSplashValid = false;
    // A banner was asked for and not hidden since.
    bool _isBannerShowing = false;

    // Before the first scene: make the manager and start it.
    static void Initialize();
    void Init() override {}
    void SetListener(std::shared_ptr<IAdListener> listener) { _adListener = std::move(listener); }

    // Off the phone a video is always ready.
    bool IsVideoReady() const;
    bool IsBannerReady() const;
    // A rewarded video for the placement `situation`; `callback` is the reward, paid when the video has
    // been watched to its end (before this returns, off the phone). Without a ready video nothing
    // happens at all.
    void ShowVideo(const std::string& situation, std::function<void()> callback);

    // A banner asked for while one shows is not asked for again; hiding always reaches the plugin.
    static void ShowBanner(bool isTop);
    static void HideBanner();
    static void ShowOptimizedInter(const std::string& situation);
    static void ShowInterstitial(const std::string& situation);
    static void ShowNative(const std::string& situation);
    // After `dt` seconds of real time, whatever the game's time scale.
    static void ShowInterstitial(double dt, const std::string& situation);
    static void ShowNative(double dt, const std::string& situation);
    static void ShowVideoInterstitial();
    static void ShowSplash();
    static void ShowHotSplash();
    static void LoadVideo();

    void OnVideoStart();
    // The video was watched to its end: pay its reward, then videoCloseEvent.
    void OnVideoFinished();

    // The plugin's events.
    void OnAdLoadStart(const std::string& type) override;
    void OnAdLoadSuccess(const std::string& type) override;
    void OnAdLoadFailed(const std::string& type) override;
    void OnAdShow(const std::string& type) override;
    void OnAdShowEnd(const std::string& type) override;
    void OnAdClose(const std::string& type) override;
    void OnAdClick(const std::string& type) override;
    bool OnPluginMessage(const std::string& method, const std::string& argument) override;

protected:
    // Leaving stores the moment; coming back may ask for the warm-start splash.
    void Pause(bool paused) override;

private:
    void Forward(void (IAdListener::*event)(const std::string&), const std::string& type);
};
