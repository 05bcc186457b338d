#pragma once
// The game's scenes by index: 0 the launch scene, 1 the main menu, 2 the level. Call once per
// application, after RegisterGameResources.
void RegisterGameScenes();
