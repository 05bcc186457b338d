#pragma once
// The templates of the energy offers: the one-time gift (FreeEnergyBorderUI), the purchase
// (NoEnergyBorderUI), the unlimited offer (NoLimitEnergyBorderUI) and the picture of unlimited energy
// that flies to the menu's energy counter once it is won.
class ResManager;

void RegisterEnergyTemplates(ResManager& res);
