#pragma once
// The templates of the dialogs that open during a level (the item offer, the pause dialog), the row of
// running bonuses on the HUD, and the effects gallery of the main menu.
namespace engine {
class GameObject;
}
class ResManager;

void RegisterInGameDialogTemplates(ResManager& res);
// The row of running bonuses, placed on the HUD left of the storage slot.
void BuildBuffArea(engine::GameObject& hudSafeArea);
