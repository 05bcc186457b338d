#pragma once
// The main menu's icon of the unlimited-energy offer: shown while unlimited energy is off, it opens the
// offer as the player's own choice (so declining it leads to no purchase offer).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class NoLimitEnergyUI : public engine::Component {
public:
    // The clickable icon.
    engine::Ref<engine::GameObject> icon;

    void OnPress();
    // Hides the icon.
    void Finish();

protected:
    void Enable() override;

private:
    // A frame after enabling, once the record has settled: the icon shows exactly while unlimited
    // energy is off.
    engine::Routine ShowIconLater();
    void ShowIcon(bool on);
};
