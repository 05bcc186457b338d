#pragma once
// The free energy gift offered the first time energy runs out. For now it only opens; the offer comes with the energy dialogs.
#include "framework/DialogBase.h"

class FreeEnergyBorderUI : public DialogBase {};
