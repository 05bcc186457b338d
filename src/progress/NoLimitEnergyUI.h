#pragma once
// The main menu's icon of the unlimited-energy offer. For now it opens the offer, and goes away while
// unlimited energy is on.
#include "framework/DialogManager.h"
#include "progress/NoLimitEnergyBorderUI.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class NoLimitEnergyUI : public engine::Component {
public:
    // The clickable icon.
    engine::Ref<engine::GameObject> icon;

    // Opens the unlimited-energy offer.
    void OnPress() { DialogManager::Instance()->ShowDialog<NoLimitEnergyBorderUI>(); }
    // Hides the icon.
    void Finish() {
        if (engine::GameObject* i = icon.Get()) i->SetActive(false);
    }
};
