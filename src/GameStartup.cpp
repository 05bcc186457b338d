#include "GameStartup.h"

#include "framework/TimeManager.h"
#include "platform/AdHelper.h"
#include "platform/AdManager.h"
#include "platform/PlatformManager.h"
#include "platform/RqServerHelper.h"

#include "engine/Application.h"

#include <memory>

namespace {

constexpr int kLaunchScene = 0;

} // namespace

void GameStartup::BeforeFirstScene() {
    AdManager::Initialize();
    PlatformManager::Initialize();
    VestaFramework::TimeManager::Initialize();
    AdHelper::Initialize();
}

void GameStartup::AfterFirstScene() {
    PlatformManager::Instance()->HideLoadingView();
    RqServerHelper::Login();
}

void GameStartup::Launch(engine::Application& app) {
    const bool again = launched.Get();
    launched = true;
    if (!again) BeforeFirstScene();
    app.world().LoadScene(kLaunchScene);
    if (again) return;
    // The load happens at the start of a frame; the hook after it runs before anything of the scene has
    // had its first frame, and only once.
    auto id = std::make_shared<int>(0);
    *id = app.AddFrameHook(engine::FramePhase::FrameStart, [&app, id] {
        if (app.world().activeScene() != kLaunchScene) return;
        app.RemoveFrameHook(*id);
        AfterFirstScene();
    });
}
