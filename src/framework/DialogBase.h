#pragma once
// The base of every dialog. For now only the event pieces listen to; the dialog system comes later.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Event.h"

class DialogBase : public engine::Component {
public:
    static engine::Event<> MakeEvent() {
        engine::Event<> e;
        e.Add([] {});
        return e;
    }
    // Raised when a dialog opens.
    inline static engine::AppStatic<engine::Event<>> onDialogShow{MakeEvent()};
};
