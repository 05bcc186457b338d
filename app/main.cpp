// ninefold: the desktop game and its tools.
#include "AppOptions.h"
#include "Commands.h"
#include "DebugScenes.h"
#include "DevBoard.h"
#include "Driver.h"
#include "ScreenOptions.h"

#include "GameResources.h"
#include "GameScenes.h"
#include "GameStartup.h"
#include "framework/GameLaunch.h"
#include "platform/PlatformManager.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/input/InputService.h"
#include "engine/render/FontMissingError.h"
#include "engine/render/FontService.h"
#include "engine/render/RenderService.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace {

// `--dev-level N [--dev-pieces 23,9,1] [--dev-bonuses]`: one level on the development board instead of the
// game's scenes.
struct DevLevelOptions {
    std::optional<int> level;
    std::string pieces;
    bool bonuses = false;

    CLI::Option* AddTo(CLI::App& cmd) {
        auto* levelOption = cmd.add_option("--dev-level", level, "Play this level on the development board, without menus");
        cmd.add_option("--dev-pieces", pieces, "With --dev-level: the tray's pieces by catalogue id, e.g. 23,9,1")
            ->needs(levelOption);
        cmd.add_flag("--dev-bonuses", bonuses,
                     "With --dev-level: every elimination bonus on for this run; the run saves into a scratch "
                     "copy of the save folder, never into the player's record")
            ->needs(levelOption);
        return levelOption;
    }
    bool asked() const { return level.has_value(); }
};

// The bonus flags of --dev-bonuses live in the player record, and the game writes the whole record at
// several points of play (task progress, a won level, quitting), so a run with them plays on a scratch
// copy of the save folder: it starts from the player's record and leaves it untouched. A screenshot plays
// on one too: taking a picture never changes the player's progress.
class ScratchSave {
public:
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;

    // Points `options` at a scratch copy of its save folder when `wanted`; otherwise nothing.
    ScratchSave(bool wanted, engine::ApplicationOptions& options, const char* what = "--dev-bonuses") {
        if (!wanted) return;
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "ninefold-dev-bonuses-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            // Never fall back on the real folder: the flags would end up in the player's record.
            throw std::runtime_error(std::string(what) + ": could not make a scratch save folder in " +
                                     fs::temp_directory_path().string());
        }
        dir_ = pattern;
        const fs::path real = options.saveDir.empty() ? engine::SaveStore::DefaultSaveDir() : options.saveDir;
        std::error_code ec;
        if (fs::exists(real, ec)) {
            fs::copy(real, dir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
            // A run on a fresh record is still a useful run; the player's folder stays as it was.
            if (ec)
                engine::Log::Warn("{}: could not copy the save folder {} ({}); starting from a fresh record", what,
                                  real.string(), ec.message());
        }
        options.saveDir = dir_;
    }
    ~ScratchSave() {
        if (dir_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

// False, with the reason on standard error, when the level or a piece is unknown.
bool StartDevBoard(const DevLevelOptions& dev) {
    std::vector<int> ids;
    std::string error;
    if (!dev.pieces.empty() && !DevBoard::ParsePieces(dev.pieces, ids, error)) {
        std::cerr << "ninefold: " << error << '\n';
        return false;
    }
    if (!DevBoard::Build(*dev.level, ids, error, dev.bonuses)) {
        std::cerr << "ninefold: " << error << '\n';
        return false;
    }
    return true;
}

// The game's own start: the launcher set as the options say, the steps around the first scene, and the
// launch scene, which moves on to the main menu.
void StartGame(engine::Application& app, const AppOptions& opts) {
    GameLaunch::settings = opts.Launch();
    GameStartup::Launch(app);
}

// The game from its launch scene, the development board, or the development scene asked for. False,
// with the reason on standard error, when there is nothing to show.
bool StartScene(engine::Application& app, const AppOptions& opts, const std::string& debugScene,
                const DevLevelOptions& dev) {
    if (dev.asked()) return StartDevBoard(dev);
    if (debugScene.empty() && app.world().HasScene(0)) {
        StartGame(app, opts);
        return true;
    }
    const std::string name = debugScene.empty() ? "test-pattern" : debugScene;
    if (!DebugScenes::Build(name)) {
        std::cerr << "ninefold: no debug scene '" << name << "'\n";
        return false;
    }
    return true;
}

// A missing CJK font stops the game at start: without it no text of the game can be shown.
bool StartFonts(engine::Application& app) {
    try {
        app.GetService<engine::FontService>().Start();
        return true;
    } catch (const engine::FontMissingError& e) {
        std::cerr << "ninefold: " << e.what() << '\n';
        return false;
    }
}

int Play(const AppOptions& opts, double seconds, const std::string& debugScene, const DevLevelOptions& dev,
         bool logPresents) {
    engine::ApplicationOptions options = opts.ToEngine(!opts.now.empty());
    options.headless = false;
    if (logPresents) options.settings["render.log-presents"] = "1";
    const ScratchSave scratch(dev.bonuses, options);
    engine::Application app(options);
    RegisterGameResources();
    RegisterGameScenes();
    auto& render = app.GetService<engine::RenderService>();
    if (render.backend() == engine::RenderBackend::None) {
        std::cerr << "ninefold: could not open a window (is a display available?)\n";
        return 1;
    }
    // The mouse and the keyboard reach the interface and the world from the first frame.
    app.GetService<engine::InputService>();
    if (!StartFonts(app) || !StartScene(app, opts, debugScene, dev)) return 1;
    // The platform step of the launch asks for the frame rate and a screen that stays lit; the
    // development scenes, which skip it, run at 60.
    if (PlatformManager::screenNeverSleeps.Get()) SDL_DisableScreenSaver();
    const int fps = PlatformManager::targetFrameRate.Get() > 0 ? PlatformManager::targetFrameRate.Get() : 60;
    engine::FrameLoop::RunRealtime(app, fps, seconds);
    app.Quit();
    return 0;
}

int Screenshot(const AppOptions& opts, const std::string& path, const std::string& debugScene,
               const DevLevelOptions& dev, const ScreenOptions& screen, double advance) {
    engine::ApplicationOptions options = opts.ToEngine(true);
    options.settings.emplace("render.backend", "software");
    const ScratchSave scratch(true, options, "screenshot");
    engine::Application app(options);
    RegisterGameResources();
    RegisterGameScenes();
    auto& render = app.GetService<engine::RenderService>();
    if (!StartFonts(app)) return 1;
    // Nobody sees the frames before the picture: they run their logic only, and the picture is drawn once.
    render.SetDrawing(false);
    if (screen.asked()) {
        std::string error;
        if (!screen.Show(app, [&app, &opts] { StartGame(app, opts); }, error)) {
            std::cerr << "ninefold: " << error << '\n';
            return 1;
        }
    } else {
        if (!StartScene(app, opts, debugScene, dev)) return 1;
        // A scene load happens in the next frame; one more lets everything run its first Tick. A level's
        // blocks and pieces grow in over half a second, so its picture waits for them. The game's own
        // start goes on from the launch scene to the menu.
        engine::FrameLoop::RunFixed(app, 1.0 / 60.0, dev.asked() ? 45 : debugScene.empty() ? 4 : 2);
    }
    if (advance > 0) engine::FrameLoop::RunFixed(app, 1.0 / 60.0, static_cast<uint64_t>(std::llround(advance * 60.0)));
    const bool written = render.Screenshot(path);
    app.Quit();
    if (!written) std::cerr << "ninefold: could not write " << path << '\n';
    return written ? 0 : 1;
}

int Drive(const AppOptions& opts, const DevLevelOptions& dev, const std::string& debugScene) {
    engine::ApplicationOptions options = opts.ToEngine(true);
    options.settings.emplace("render.backend", "software");
    const ScratchSave scratch(dev.bonuses, options);
    engine::Application app(options);
    RegisterGameResources();
    RegisterGameScenes();
    // The driver's pointer commands go through the input service, as a finger would.
    app.GetService<engine::InputService>();
    if (dev.asked()) {
        // Without a font the board still plays; only the overlay stays blank (StartFonts says why).
        StartFonts(app);
        if (!StartDevBoard(dev)) return 1;
    } else if (!debugScene.empty()) {
        StartFonts(app);
        if (!StartScene(app, opts, debugScene, dev)) return 1;
    } else {
        StartFonts(app);
        StartGame(app, opts);
    }
    Driver driver(app, [&app, &opts] { StartGame(app, opts); });
    driver.Run(std::cin, std::cout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"ninefold: a block puzzle game on a 9x9 board"};
    cli.require_subcommand(1);
    // A wrong word on the command line shows the whole usage, not just "run with --help".
    cli.failure_message(CLI::FailureMessage::help);

    AppOptions playOpts, driveOpts, shotOpts, checkOpts;
    DevLevelOptions playDev, driveDev, shotDev;
    double playSeconds = 0;
    auto* play = cli.add_subcommand("play", "Start the game");
    playOpts.AddTo(*play);
    playOpts.AddLaunchTo(*play);
    play->add_option("--seconds", playSeconds, "Stop after this many seconds (0: run until closed)");
    bool playLogPresents = false;
    play->add_flag("--log-presents", playLogPresents,
                   "Write to standard error when the first frame is presented and, every second after it, the "
                   "frames presented per second (for measuring)");
    std::string playScene, shotScene;
    const std::string sceneHelp = "A development scene instead of the game's own: test-pattern, scroll-list, single-message, toast, sample-dialog, ad-mask";
    playDev.AddTo(*play)->excludes(play->add_option("--debug-scene", playScene, sceneHelp));

    auto* drive = cli.add_subcommand("drive", "Run headless, reading JSON commands from standard input");
    driveOpts.AddTo(*drive);
    driveOpts.AddLaunchTo(*drive);
    std::string driveScene;
    driveDev.AddTo(*drive)->excludes(drive->add_option("--debug-scene", driveScene, sceneHelp));

    std::string shotPath;
    double shotAdvance = 0;
    auto* shot = cli.add_subcommand("screenshot", "Render one frame headless and write it as a PNG file");
    shotOpts.AddTo(*shot);
    shotOpts.AddLaunchTo(*shot);
    shot->add_option("path", shotPath, "The PNG file to write")->required();
    shot->add_option("--advance", shotAdvance, "Seconds of play (at 60 frames a second) before the picture")
        ->check(CLI::Range(0.0, 3600.0));
    ScreenOptions shotScreen;
    auto* shotDebug = shot->add_option("--debug-scene", shotScene, sceneHelp);
    auto* shotDevLevel = shotDev.AddTo(*shot);
    shotDevLevel->excludes(shotDebug);
    auto* shotGameScene = shotScreen.AddTo(*shot);
    shotGameScene->excludes(shotDebug)->excludes(shotDevLevel);
    shot->get_option("--dialog")->excludes(shotDebug)->excludes(shotDevLevel);

    auto* check = cli.add_subcommand("check-data", "Load every data table and report each problem");
    checkOpts.AddTo(*check);

    try {
        cli.parse(argc, argv);
        if (play->parsed()) return Play(playOpts, playSeconds, playScene, playDev, playLogPresents);
        if (drive->parsed()) return Drive(driveOpts, driveDev, driveScene);
        if (shot->parsed()) return Screenshot(shotOpts, shotPath, shotScene, shotDev, shotScreen, shotAdvance);
        if (check->parsed()) return CheckData(checkOpts);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    } catch (const std::exception& e) {
        // Bad data of the build (a table that does not parse) stops the game with what and where.
        std::cerr << "ninefold: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
