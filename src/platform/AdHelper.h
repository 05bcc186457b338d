#pragma once
// The game's advertising listener. Its handlers do nothing in this game; installing it waits for the
// advertising manager's listener slot, which comes with the plugin bridge.
class AdHelper {
public:
    // Before the first scene. Nothing to install yet.
    static void Initialize() {}
};
