#pragma once
// The main menu scene (scene 1) and the templates of the dialogs that open from it: the level map with
// its pages and cells, the unlock notice, and the dialogs whose content comes later.
class ResManager;

class MainMenuScene {
public:
    static constexpr int kSceneIndex = 1;

    // Builds the scene's objects in the running application.
    static void Build();
    static void RegisterTemplates(ResManager& res);
};
