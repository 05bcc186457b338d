#pragma once
// The purchase of energy: the tuning's amount for its gold price, or for one rewarded video. What was
// bought shows in the reward dialog.
#include "framework/DialogBase.h"

#include "engine/Ref.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Text;
} // namespace engine

class NoEnergyBorderUI : public DialogBase {
public:
    static constexpr const char* kNotEnoughTip = "金币不足";
    static constexpr const char* kVideoSituation = "NoEnergyVideo";

    engine::Ref<engine::SkeletonAnimation> energyGraphic;
    // The gold price.
    engine::Ref<engine::Text> txtGold;
    // "增加N体力".
    engine::Ref<engine::Text> txtEnergyGet;
    // Two wordings of the title and the line under it; the dialog shows the out-of-energy pair and
    // switches neither.
    engine::Ref<engine::GameObject> noEnergyTitle;
    engine::Ref<engine::GameObject> noEnergyInfo;
    engine::Ref<engine::GameObject> normalTitle;
    engine::Ref<engine::GameObject> normalInfo;

    void OnVideoEnergy();
    void OnGoldEnergy();

    static int Price();
    static int Amount();

protected:
    void OnEnableProc() override;

private:
    // Grants the energy, shows it and closes. Whatever is bought, a showing buys once: a second tap
    // while the dialog closes buys nothing.
    void Purchase();

    bool bought_ = false;
};
