#pragma once
// Development scenes that the program can show instead of the game's own: `--debug-scene NAME`.
#include <string>
#include <vector>

class DebugScenes {
public:
    static std::vector<std::string> Names();
    // Builds the named scene in the running application; false for an unknown name.
    static bool Build(const std::string& name);
    // Gives every camera and scaled canvas of the scene the screen adaptation of the game's own scenes.
    static void Adapt();
};
