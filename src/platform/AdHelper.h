#pragma once
// The game's advertising listener. This game does all it needs in AdManager itself, so every handler is
// left empty; the listener is the place for what another game would add.
#include "platform/IAdListener.h"

#include <string>

class AdHelper : public IAdListener {
public:
    // Before the first scene: a new AdHelper becomes AdManager's listener.
    static void Initialize();

    void OnAdLoadStart(const std::string&) override {}
    void OnAdLoadSuccess(const std::string&) override {}
    void OnAdLoadFailed(const std::string&) override {}
    void OnAdShow(const std::string&) override {}
    void OnAdShowEnd(const std::string&) override {}
    void OnAdClose(const std::string&) override {}
    void OnAdClick(const std::string&) override {}
};
