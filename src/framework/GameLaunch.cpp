/*
 * Starts the game from one object: BuildScene creates the launcher and copies the settings onto
 * it, and First then runs the fixed list of steps in order. The player record comes first because
 * later steps read it, and the scene change comes last, when the managers and the static mode
 * values are ready for the next scene.
 */
#include "framework/GameLaunch.h"

#include "framework/SoundManager.h"
#include "play/GameManager.h"
#include "progress/OnlineManager.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"
#include "progress/UserOperationManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

constexpr int kMainMenuScene = 1;

} // namespace

// The list is built on the first call and shared afterwards. The lambdas capture nothing, which
// lets them be plain function pointers; a step that needs the launcher's values gets it as its
// argument.
const std::vector<GameLaunch::Step>& GameLaunch::Steps() {
    static const std::vector<Step> steps = {
        {"UserDataManager.Init", [](GameLaunch&) { UserDataManager::Instance()->Init(); }},
        {"SoundManager.PlayMusic(BGM)", [](GameLaunch&) { SoundManager::Instance()->PlayMusic(SoundType::BGM); }},
        {"OnlineManager.Init", [](GameLaunch&) { OnlineManager::Instance()->Init(); }},
        {"CourseDataManager.Init", [](GameLaunch&) { CourseDataManager::Instance().Init(); }},
        {"TaskManager.Init", [](GameLaunch&) { TaskManager::Instance()->Init(); }},
        {"UserOperationManager.Init", [](GameLaunch&) { UserOperationManager::Instance()->Init(nullptr); }},
        {"IsExtra", [](GameLaunch& launch) { IsExtra = launch.isExtra; }},
        {"GameManager.gameMode", [](GameLaunch& launch) { GameManager::gameMode = launch.gameMode; }},
        {"LoadScene(1)",
         [](GameLaunch&) {
             engine::World& world = engine::Application::Current().world();
             // A build without the main menu stays on the launch scene and says why; nothing else breaks.
             if (!world.HasScene(kMainMenuScene)) {
                 engine::Log::Error("the launch cannot go on: this build has no main menu (scene {})", kMainMenuScene);
                 return;
             }
             world.LoadScene(kMainMenuScene);
         }},
    };
    return steps;
}

void GameLaunch::BuildScene() {
    auto* launch = engine::GameObject::Create("GameLaunch")->AddComponent<GameLaunch>();
    // Copied onto the component here and published by the steps later, so changing `settings`
    // after this has no effect on the launch.
    launch->isExtra = settings->isExtra;
    launch->gameMode = settings->gameMode;
}

void GameLaunch::First() {
    // Steps report no result, so one that merely logs an error does not hold back those after it.
    for (const Step& step : Steps()) step.run(*this);
}
