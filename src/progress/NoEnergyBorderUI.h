#pragma once
// The out-of-energy offer. For now it only opens; the offer comes with the energy dialogs.
#include "framework/DialogBase.h"

class NoEnergyBorderUI : public DialogBase {};
