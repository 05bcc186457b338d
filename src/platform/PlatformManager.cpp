/*
 * Forwards the game's platform requests to static methods of one configured plugin class and turns
 * the plugin's callbacks into events. Outgoing calls go through the Call helper, which reads the
 * class name from ConstantSetting each time. Incoming messages are handed out from Tick, and
 * OnPluginMessage picks the handler that raises loginEvent or lunchFromGC. Off the phone, Login
 * and IsRedPackVersion answer by themselves instead of asking the plugin.
 */
#include "platform/PlatformManager.h"

#include "platform/AndroidHelper.h"
#include "platform/ConstantSetting.h"

#include "engine/Device.h"

#include <map>

namespace {

const std::string& PluginClass() { return ConstantSetting::Instance().pluginClass; }

template <class R = void>
R Call(const std::string& method, const PluginArgs& args = {}) {
    return AndroidHelper::TryCallAndroidStatic<R>(PluginClass(), method, args);
}

} // namespace

void PlatformManager::Initialize() {
    targetFrameRate = 60;
    screenNeverSleeps = true;
    Instance()->Init();
}

bool PlatformManager::IsMobile() {
    const std::string platform = engine::Device::Platform();
    return platform == "Android" || platform == "iOS";
}

void PlatformManager::Login() {
    if (!AndroidHelper::OnPhone()) {
        // No callback would come without a plugin, so the handler is called directly; loginEvent
        // is raised before Login returns, and subscribers must be attached by then.
        Instance()->OnLogin(engine::Device::UniqueIdentifier());
        return;
    }
    Call("Login");
}

std::string PlatformManager::GetVersionName() { return Call<std::string>("GetVersionName"); }

std::string PlatformManager::GetChannel() {
    std::string channel = Call<std::string>("GetChannel");
    // The desktop bridge yields an empty text, so a desktop run gets the default channel too.
    return channel.empty() ? kDefaultChannel : channel;
}

std::string PlatformManager::GetPid() { return Call<std::string>("GetPid"); }
std::string PlatformManager::GetNickName() { return Call<std::string>("getNickName"); }

bool PlatformManager::IsRedPackVersion() {
    // The desktop bridge answers false to bool calls, so the true has to come from here.
    if (!AndroidHelper::OnPhone()) return true;
    return Call<bool>("IsRedPackVersion");
}

void PlatformManager::ShowWebView(const std::string& url) { Call("ShowWebView", {url}); }
void PlatformManager::ShowUserAgreement() { Call("ShowUserAgreement"); }
void PlatformManager::ShowPrivacyPolicy() { Call("ShowPrivacyPolicy"); }
void PlatformManager::AgreePrivacyPolicy() { Call("AgreePrivacyPolicy"); }
void PlatformManager::DoVibrate(int ms) { Call("DoVibrate", {ms}); }
void PlatformManager::SetCustomValue(const std::string& key, int value) { Call("SetCustomValue", {key, value}); }
void PlatformManager::SetCustomValue(const std::string& key, const std::string& value) {
    Call("SetCustomValue", {key, value});
}
void PlatformManager::OnBackPressed() { Call("OnBackPressed"); }
void PlatformManager::GoGameCenter() { Call("GoGameCenter"); }
void PlatformManager::HideLoadingView() { Call("HideLoadingView"); }

void PlatformManager::OnLogin(const std::string& id) { loginEvent->Invoke(id); }
void PlatformManager::OnLaunchFromGameCenter(const std::string& msg) {
    // The plugin's text says nothing the game needs: being launched from there is the news.
    (void)msg;
    lunchFromGC->Invoke();
}

bool PlatformManager::OnPluginMessage(const std::string& method, const std::string& argument) {
    // Built once, on the first message. A new plugin callback needs an entry here, or its message
    // is refused with false.
    static const std::map<std::string, void (PlatformManager::*)(const std::string&)> handlers{
        {"OnLogin", &PlatformManager::OnLogin},
        {"OnLaunchFromGameCenter", &PlatformManager::OnLaunchFromGameCenter},
    };
    auto it = handlers.find(method);
    if (it == handlers.end()) return false;
    (this->*(it->second))(argument);
    return true;
}

void PlatformManager::Tick() { AndroidHelper::DeliverMessages(); }
