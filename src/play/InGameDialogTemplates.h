#pragma once
// The templates of the dialogs that open during a level (the item offer, the pause dialog), the row of
// running bonuses on the HUD, and the effects gallery of the main menu.
class ResManager;

void RegisterInGameDialogTemplates(ResManager& res);
