/*
 * Passes advert requests to the plugin and turns its events into game effects. Requests go out
 * through Call, which logs a plugin failure instead of throwing, except in ShowVideo, which must
 * catch one itself. Answers arrive as text through OnPluginMessage, which picks a handler by name;
 * the handlers update the mask, the reward and the splash flag as the kind of advert requires,
 * then forward the event to the listener. Pause reads that same flag to decide on a warm-start
 * splash.
 */
#include "platform/AdManager.h"

#include "platform/AdMask.h"
#include "platform/AdType.h"
#include "platform/AndroidHelper.h"
#include "platform/ConstantSetting.h"

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"

#include <map>

namespace {

template <class R = void>
R Call(const std::string& method, const PluginArgs& args = {}) {
    return AndroidHelper::TryCallAndroidStatic<R>(ConstantSetting::Instance().adClass, method, args);
}

bool Is(const std::string& type, const char* kind) { return type == kind; }

// The texts are taken by value because the coroutine runs on after its caller has returned, when
// references could dangle.
engine::Routine CallAfter(double dt, std::string method, std::string situation) {
    co_await engine::WaitRealtime(dt);
    Call(method, {situation});
}

} // namespace

void AdManager::Initialize() { Instance()->Init(); }

bool AdManager::IsVideoReady() const {
    // The desktop bridge answers false to every boolean call, so without this line ShowVideo would
    // give up off the phone and pay nothing.
    if (!AndroidHelper::OnPhone()) return true;
    return Call<bool>("IsVideoReady");
}

bool AdManager::IsBannerReady() const { return Call<bool>("IsBannerReady"); }

void AdManager::ShowVideo(const std::string& situation, std::function<void()> callback) {
    if (!IsVideoReady()) return;
    _videoCallback = std::move(callback);
    if (!AndroidHelper::OnPhone()) {
        // No plugin event will come here, so the end of the video is played out directly, with no
        // mask and no start event.
        OnVideoFinished();
        return;
    }
    AdMask::Instance()->Show();
    try {
        AndroidHelper::CallAndroidStatic(ConstantSetting::Instance().adClass, "ShowVideo", {situation});
    } catch (const PluginException& e) {
        // No event will ever lift the mask for a request the plugin refused: lift it here, or the game
        // would stay frozen behind it.
        engine::Log::Warn("plugin call ShowVideo({}) failed: {}", situation, e.what());
        AdMask::Instance()->Hide();
    }
}

void AdManager::ShowBanner(bool isTop) {
    AdManager* self = Instance();
    if (self->_isBannerShowing) return;
    self->_isBannerShowing = true;
    Call("ShowBanner", {isTop});
}

void AdManager::HideBanner() {
    Instance()->_isBannerShowing = false;
    Call("HideBanner");
}

void AdManager::ShowOptimizedInter(const std::string& situation) { Call("ShowOptimizedInter", {situation}); }
void AdManager::ShowInterstitial(const std::string& situation) { Call("ShowInterstitial", {situation}); }
void AdManager::ShowNative(const std::string& situation) { Call("ShowNative", {situation}); }

void AdManager::ShowInterstitial(double dt, const std::string& situation) {
    Instance()->StartRoutine(CallAfter(dt, "ShowInterstitial", situation));
}

void AdManager::ShowNative(double dt, const std::string& situation) {
    Instance()->StartRoutine(CallAfter(dt, "ShowNative", situation));
}

void AdManager::ShowVideoInterstitial() { Call("ShowVideoInterstitial"); }
void AdManager::ShowSplash() { Call("ShowSplash"); }
void AdManager::ShowHotSplash() { Call("ShowHotSplash"); }
void AdManager::LoadVideo() { Call("LoadVideo"); }

void AdManager::OnVideoStart() { videoStartEvent->Invoke(); }

void AdManager::OnVideoFinished() {
    // The reward stays stored after it has run; only a new request replaces it.
    if (_videoCallback) _videoCallback();
    videoCloseEvent->Invoke();
}

void AdManager::OnAdLoadStart(const std::string& type) { Forward(&IAdListener::OnAdLoadStart, type); }

void AdManager::OnAdLoadSuccess(const std::string& type) { Forward(&IAdListener::OnAdLoadSuccess, type); }

void AdManager::OnAdLoadFailed(const std::string& type) {
    // Only a video request raises the loading mask; a banner failing meanwhile must not lift it.
    if (Is(type, AdType::Video)) AdMask::Instance()->Hide();
    Forward(&IAdListener::OnAdLoadFailed, type);
}

void AdManager::OnAdShow(const std::string& type) {
    // These adverts can send the game to the background; with the flag cleared, coming back from
    // one does not bring a splash on top.
    if (Is(type, AdType::Video) || Is(type, AdType::Interstitial) || Is(type, AdType::VideoInterstitial))
        _isHotSplashValid = false;
    if (Is(type, AdType::Video)) {
        AdMask::Instance()->Hide();
        OnVideoStart();
    }
    // An interstitial or native advert is drawn by the plugin over the game; an invisible layer keeps the
    // game's buttons from being pressed through it.
    if (Is(type, AdType::Native) || Is(type, AdType::Interstitial)) AdMask::Instance()->ShowEmpty();
    Forward(&IAdListener::OnAdShow, type);
}

void AdManager::OnAdShowEnd(const std::string& type) {
    if (Is(type, AdType::Video)) {
        _isHotSplashValid = false;
        // On the phone the reward hangs on this event alone: a video closed without it reaches
        // only OnAdClose, which pays nothing.
        OnVideoFinished();
    }
    Forward(&IAdListener::OnAdShowEnd, type);
}

void AdManager::OnAdClose(const std::string& type) {
    if (Is(type, AdType::Video)) videoCloseEvent->Invoke();
    if (Is(type, AdType::Native) || Is(type, AdType::Interstitial)) AdMask::Instance()->Hide();
    Forward(&IAdListener::OnAdClose, type);
}

void AdManager::OnAdClick(const std::string& type) {
    _isHotSplashValid = false;
    if (Is(type, AdType::Native) || Is(type, AdType::Interstitial)) AdMask::Instance()->Hide();
    Forward(&IAdListener::OnAdClick, type);
}

void AdManager::Forward(void (IAdListener::*event)(const std::string&), const std::string& type) {
    if (IAdListener* listener = _adListener.get()) (listener->*event)(type);
}

bool AdManager::OnPluginMessage(const std::string& method, const std::string& argument) {
    static const std::map<std::string, void (AdManager::*)(const std::string&)> handlers{
        {"OnAdLoadStart", &AdManager::OnAdLoadStart}, {"OnAdLoadSuccess", &AdManager::OnAdLoadSuccess},
        {"OnAdLoadFailed", &AdManager::OnAdLoadFailed}, {"OnAdShow", &AdManager::OnAdShow},
        {"OnAdShowEnd", &AdManager::OnAdShowEnd}, {"OnAdClose", &AdManager::OnAdClose},
        {"OnAdClick", &AdManager::OnAdClick},
    };
    auto it = handlers.find(method);
    // False tells AndroidHelper::Deliver that this component does not take the method; if no other
    // does, the callback is logged.
    if (it == handlers.end()) return false;
    (this->*(it->second))(argument);
    return true;
}

void AdManager::Pause(bool paused) {
    auto& prefs = engine::Application::Current().GetService<engine::Preferences>();
    const engine::DateTime now = engine::Clock::Now();
    if (paused) {
        prefs.SetString(kPauseTime, now.ToIsoString());
        return;
    }
    const std::optional<engine::DateTime> left = engine::DateTime::Parse(prefs.GetString(kPauseTime));
    // With no readable stored moment the absence counts as 0 seconds, so no splash follows.
    const engine::DateTime since = left.value_or(now);
    // Left at 12:00:00 and back at 12:00:10 gives 10 >= 10, a splash; back at 12:00:09 gives none.
    if (_isHotSplashValid && now.SecondsSince(since) >= kHotSplashSeconds) ShowHotSplash();
    // Set after the test, so a return that finds it cleared is skipped once and the next one
    // counts.
    _isHotSplashValid = true;
}
