#pragma once
// The unlimited-energy offer. For now it only opens; the offer comes with the energy dialogs.
#include "framework/DialogBase.h"

class NoLimitEnergyBorderUI : public DialogBase {};
