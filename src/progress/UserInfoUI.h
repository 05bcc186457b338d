#pragma once
// The energy and gold bar: energy with its maximum, the countdown to the next portion, the
// unlimited-energy sign with its own countdown, and gold. Shown outside the main menu too.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

class UserInfoUI : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<UserInfoUI>> inst;

    engine::Ref<engine::Text> txtEnergy;
    engine::Ref<engine::Text> txtMaxEnergy;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::CanvasGroup> btnEnergy;
    engine::Ref<engine::GameObject> imgNoLimitEnergy;
    engine::Ref<engine::Text> txtNoLimitEnergyCountDown;
    bool isBeginEnergyCountDown = false;
    bool isBeginNoLimitEnergyCountDown = false;

    void RefreshInfo();
    void SetInfinityEnergy(bool flag);
    void OnGold();
    void OnEnergy();

    // The countdown to the next energy portion, for `seconds` until energy is full.
    static std::string EnergyCountDownText(int seconds);
    // Unlimited energy: by videos today, or the timed bonus.
    static bool IsUnlimitedEnergy();
    // The energy counter's offer: the free gift until it is taken, then the purchase offer unless
    // energy is unlimited.
    static void ShowEnergyOffer();

protected:
    void Enable() override;
    void Tick() override;
};
