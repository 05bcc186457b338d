#pragma once
// The one-time gift of energy, offered the first time a level start finds none: its button grants the
// energy, shows it in the reward dialog and marks the gift as taken for good.
#include "framework/DialogBase.h"

class FreeEnergyBorderUI : public DialogBase {
public:
    // What the gift grants.
    static constexpr int kGiftEnergy = 10;

    // The gift button. A gift already taken grants nothing more (a second tap while the dialog closes).
    void GetEnergy();
};
