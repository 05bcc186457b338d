/*
 * Gives the running application's world a builder for each scene index; it reads
 * Application::Current(), so the application must exist before the call.
 */
#include "GameScenes.h"

#include "framework/GameLaunch.h"
#include "play/LevelScene.h"
#include "progress/MainMenuScene.h"

#include "engine/Application.h"

void RegisterGameScenes() {
    engine::World& world = engine::Application::Current().world();
    world.RegisterScene(0, "GameLaunch", [] { GameLaunch::BuildScene(); });
    world.RegisterScene(MainMenuScene::kSceneIndex, "MainMenu", [] { MainMenuScene::Build(); });
    world.RegisterScene(LevelScene::kIndex, "Level", &LevelScene::Build);
}
