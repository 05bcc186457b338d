#pragma once
// The settings dialog. For now it opens with its interstitial; the switches come with the settings work.
#include "framework/DialogBase.h"

class SettingBorderUI : public DialogBase {
public:
    // Players past the first levels see the "Setting" interstitial each time the dialog opens.
    static constexpr int kAdAfterBestStage = 2;

protected:
    void OnEnableProc() override;
};
