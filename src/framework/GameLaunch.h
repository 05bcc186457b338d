#pragma once
// The launcher of the launch scene (scene 0). On its first frame it brings up the player record, the
// menu music and the managers every scene relies on, sets the run's level set and mode, and moves on to
// the main menu (scene 1).
#include "play/GameMode.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"

#include <vector>

class GameLaunch final : public engine::Component {
public:
    // What this build's launcher is set to; the program sets it from its --extra and --mode options
    // before the launch scene is built. A new run starts from false and Normal (value 0).
    struct Settings {
        bool isExtra;
        GameMode gameMode;
    };
    inline static engine::AppStatic<Settings> settings;

    // Whether the alternative level set may be used in this run; copied from the launcher at launch and
    // read by the level driver.
    inline static engine::AppStatic<bool> IsExtra{false};

    bool isExtra = false;
    GameMode gameMode = GameMode::Normal;

    // One step of the first frame. The managers depend on what runs before them (the music's switch is in
    // the record, the tasks of the day are restored from it), so the steps form one fixed list.
    struct Step {
        const char* name;
        void (*run)(GameLaunch&);
    };
    static const std::vector<Step>& Steps();

    // The launch scene: one object carrying the launcher, set as `settings` says.
    static void BuildScene();

protected:
    void First() override;
};
