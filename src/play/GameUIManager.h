#pragma once
// The level scene's interface controller. For now only the call the rules make when an attempt fails;
// the failure presentation comes with the level driver.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class GameUIManager : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<GameUIManager>> inst;

    // Counted so the rules can be seen to call it.
    int onValueChangeCount = 0;
    void OnValueChange() { ++onValueChangeCount; }

protected:
    void Create() override { inst = engine::Ref<GameUIManager>(this); }
};
