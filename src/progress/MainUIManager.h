#pragma once
// The main menu. For now only its change event, which others raise after gold, energy or bonuses change.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class MainUIManager : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<MainUIManager>> inst;
    // Starts with one empty handler, so raising it never finds it empty.
    inline static engine::AppStatic<engine::Event<>> ChangeUIEvent{[] {
        engine::Event<> e;
        e.Add([] {});
        return e;
    }()};
};
