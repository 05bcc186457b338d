#pragma once
// The free gold offer. For now it only opens and keeps the coin target its opener gives it; the offer
// comes with the gold income work.
#include "framework/DialogBase.h"

#include "engine/Ref.h"
#include "engine/Transform.h"

class FreeGoldBorderUI : public DialogBase {
public:
    // Where the coins fly.
    engine::Ref<engine::Transform> goldParent;
};
