#pragma once
// The base of the game's smaller full-screen menus. Each opening stretches the menu over its parent and
// clears `isClick` (which subclasses use to ignore a second tap); AnimClose plays the closing animation
// of the controller found at or under the menu ("Open" / "Close" / "IsOpen", as on dialogs) before it
// hides that controller's object and calls the given action.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class Animator;
}

class UIMenuBase : public engine::Component {
public:
    bool init = false;
    engine::Ref<engine::Animator> _animator;
    // The child "Root", whose scale the closing animation may leave shrunk.
    engine::Ref<engine::GameObject> _root;
    bool isClick = false;

    virtual void Init() { init = true; }
    // Shows the menu (and the controller's object, which a closing animation hid) and clears isClick.
    virtual void Open();
    // Plays btn_negative and hides the menu at once.
    virtual void Close();
    // Closes with the animation, then calls `action`; without a controller, hides the menu and calls it
    // at once. Ignored while a close is under way.
    virtual void AnimClose(std::function<void()> action = {});
    // AnimClose with no action, and the main menu (scene 1) loads.
    virtual void BackToMain();
    // Only hands `value` to `action`; closes nothing.
    template <class V>
    void AnimClose(V value, std::function<void(V)> action) {
        if (action) action(value);
    }

protected:
    UIMenuBase() = default;

    void Enable() override;
    void Disable() override;
    void First() override;

private:
    engine::Routine WatchClosing(std::function<void()> action);

    engine::RoutineHandle closing_;
};
