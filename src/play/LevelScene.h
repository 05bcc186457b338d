#pragma once
// The level scene (scene 2): camera and background, the level rules, the HUD and the interface
// controller, the board, and the level driver, which starts the level of GameManager::curStageId on
// its first frame.
class LevelScene {
public:
    static constexpr int kIndex = 2;
    static void Build();
};
