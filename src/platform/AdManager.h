#pragma once
// The game's one entry to advertising. The adverts themselves come with the plugin bridge; until then the
// manager only exists, from before the first scene to the end of the run, as the scene object
// "AdManager" that the plugin will call back on.
#include "framework/SceneSingleton.h"

class AdManager : public SceneSingleton<AdManager> {
public:
    // Before the first scene: make the manager and start it.
    static void Initialize();
    // Nothing to start yet.
    void Init() override {}
};
