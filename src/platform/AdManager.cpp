#include "platform/AdManager.h"

void AdManager::Initialize() { Instance()->Init(); }

bool AdManager::IsVideoReady() const {
    if (!AndroidHelper::OnPhone()) return true;
    return AndroidHelper::CallAndroidStatic(kAdClass, "IsVideoReady") == "true";
}

void AdManager::ShowVideo(const std::string& situation, std::function<void()> callback) {
    if (!IsVideoReady()) return;
    _videoCallback = std::move(callback);
    if (!AndroidHelper::OnPhone()) {
        OnVideoFinished();
        return;
    }
    AndroidHelper::CallAndroidStatic(kAdClass, "ShowVideo", {situation});
}

void AdManager::OnVideoFinished() {
    // The reward stays stored after it has run; only a new request replaces it.
    if (_videoCallback) _videoCallback();
}
