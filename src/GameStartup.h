#pragma once
// What runs once per application start around the first scene, with no caller of its own in the game:
// the advertising, platform and network-clock steps before it, and the loading view and server login once
// it has loaded.
#include "engine/AppStatic.h"

namespace engine {
class Application;
}

class GameStartup {
public:
    // Advertising manager, platform (60 frames a second, the screen never sleeps), the network clock set to
    // the device's time, the advertising listener.
    static void BeforeFirstScene();
    // The native loading view goes and the server login starts.
    static void AfterFirstScene();
    // The steps before, the launch scene (scene 0) asked for, and the steps after once it has loaded. The
    // steps run once per run: launching again (a tool restarting the game's flow) only loads the scene.
    static void Launch(engine::Application& app);

private:
    inline static engine::AppStatic<bool> launched{false};
};
