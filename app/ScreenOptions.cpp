#include "ScreenOptions.h"

#include "board/StageDataService.h"
#include "framework/DialogManager.h"
#include "play/GameManager.h"
#include "progress/UserDataManager.h"

#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMenuScene = 1;
constexpr int kLevelScene = 2;
// The launch scene moves on to the menu in its first frame; a few more frames let everything settle.
constexpr int kMaxFramesToMenu = 10;
// A level's blocks and pieces grow in over half a second; a dialog's opening plays in well under a second.
constexpr int kLevelFrames = 45;
constexpr int kDialogFrames = 60;

void Frames(engine::Application& app, int n) { engine::FrameLoop::RunFixed(app, kFrame, static_cast<uint64_t>(n)); }

} // namespace

CLI::Option* ScreenOptions::AddTo(CLI::App& cmd) {
    const std::map<std::string, std::string> scenes{{"menu", "menu"}, {"map", "map"}, {"level", "level"}};
    auto* sceneOption = cmd.add_option("--scene", scene, "A screen of the game: menu, map (the level map) or level")
                            ->transform(CLI::CheckedTransformer(scenes, CLI::ignore_case));
    cmd.add_option("--level", level, "With --scene level: the level to show (default 1)")
        ->check(CLI::PositiveNumber)
        ->needs(sceneOption);
    auto* dialogOption = cmd.add_option("--dialog", dialog,
                                        "A dialog by class name (e.g. BeginBorderUI), over the level for the level's "
                                        "own dialogs and over the menu for the others, unless --scene says");
    (void)dialogOption;
    return sceneOption;
}

bool ScreenOptions::IsLevelDialog(const std::string& name) {
    static const std::array<const char*, 7> level = {"BeginBorderUI",   "PassBorderUI",  "RewardBorder",
                                                     "PauseBorderUI",   "RevivalBorderUI", "LastOneWarnBorderUI",
                                                     "NoItemBorderUI"};
    for (const char* n : level)
        if (name == n) return true;
    return false;
}

bool ScreenOptions::Show(engine::Application& app, const std::function<void()>& startGame, std::string& error) const {
    if (level && scene != "level") {
        error = "--level needs --scene level";
        return false;
    }
    const std::string where = !scene.empty() ? scene : (IsLevelDialog(dialog) ? "level" : "menu");
    engine::World& world = app.world();

    startGame();
    for (int i = 0; i < kMaxFramesToMenu && world.activeScene() != kMenuScene; ++i) Frames(app, 1);
    if (world.activeScene() == kMenuScene) {
        Frames(app, 2);
    } else if (where != "level") {
        if (dialog.empty() || !scene.empty()) {
            error = "this build has no main menu (scene 1) yet";
            return false;
        }
        engine::Log::Warn("this build has no main menu (scene 1) yet: the dialog shows over the launch scene");
    }

    if (where == "map") {
        if (!DialogManager::Instance()->ShowDialog("ChooseStageBorderUI")) {
            error = "this build has no level map (the dialog ChooseStageBorderUI) yet";
            return false;
        }
        Frames(app, kDialogFrames);
    } else if (where == "level") {
        if (!world.HasScene(kLevelScene)) {
            error = "this build has no level scene (scene 2) yet";
            return false;
        }
        const int levels = static_cast<int>(StageDataService::Instance().stageDatas.size());
        const int shown = level.value_or(1);
        if (shown > levels) {
            error = "there is no level " + std::to_string(shown) + " (the table has " + std::to_string(levels) + ")";
            return false;
        }
        // As the level map starts a level. The picture plays on a scratch copy of the save, so a player
        // without energy gets one unit there: the level shows instead of the out-of-energy offer.
        if (!UserDataManager::Instance()->CheckEnergy()) UserDataManager::Inventory().consumable.energy = 1;
        GameManager::curStageId = shown;
        world.LoadScene(kLevelScene);
        Frames(app, 1 + kLevelFrames);
    }

    if (!dialog.empty()) {
        // A dialog the screen opened by itself (the level's start banner) is pictured as it is now: more
        // frames would take it away again.
        const std::vector<std::string> showing = DialogManager::Instance()->ShowingDialogs();
        if (std::find(showing.begin(), showing.end(), dialog) != showing.end()) return true;
        if (!DialogManager::Instance()->ShowDialog(dialog)) {
            error = "no dialog '" + dialog + "' in this build (see the log)";
            return false;
        }
        Frames(app, kDialogFrames);
    }
    return true;
}
