#pragma once
// The offer of unlimited energy until midnight for two rewarded videos. Each watched video counts; the
// second switches unlimited energy on, tops the energy up and closes. Declined at a level start without
// energy, it hands over to the purchase offer, once a day.
#include "framework/DialogBase.h"

#include "engine/AppStatic.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <functional>
#include <memory>

namespace engine {
class Text;
}

class NoLimitEnergyBorderUI : public DialogBase {
public:
    static constexpr const char* kVideoSituation = "InfiniteEnergyVideo";
    // The videos that switch unlimited energy on, and the energy it tops up to.
    static constexpr int kVideos = 2;
    static constexpr int kTopUpEnergy = 10;

    // The dialog was opened from the main menu's icon, not by a level start without energy.
    inline static engine::AppStatic<bool> isActive{false};

    // "N/2".
    engine::Ref<engine::Text> txtCount;
    // The unlimited-energy picture that flies to the menu's energy counter once it is won.
    std::shared_ptr<engine::Template> noLimitSk;
    // Kept for callers that set it; the dialog never calls it.
    std::function<void()> onPressCallBack;

    void OnVideo();
    // Shows that unlimited energy was won: the picture flying to the menu's energy counter, or, away
    // from the menu, the reward dialog.
    void ShowGetTips();

protected:
    void OnEnableProc() override;
    void OnClose() override;

private:
    void ShowCount();
    // One video watched.
    void OnVideoWatched();
};
