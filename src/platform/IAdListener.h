#pragma once
// Hears every advertising event of the plugin after AdManager has handled it; each names its advert by
// its AdType text.
#include <string>

class IAdListener {
public:
    virtual ~IAdListener() = default;
    virtual void OnAdLoadStart(const std::string& type) = 0;
    virtual void OnAdLoadSuccess(const std::string& type) = 0;
    virtual void OnAdLoadFailed(const std::string& type) = 0;
    virtual void OnAdShow(const std::string& type) = 0;
    virtual void OnAdShowEnd(const std::string& type) = 0;
    virtual void OnAdClose(const std::string& type) = 0;
    virtual void OnAdClick(const std::string& type) = 0;
};
