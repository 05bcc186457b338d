// ninefold: the desktop game and its tools.
#include "AppOptions.h"
#include "Commands.h"
#include "DebugScenes.h"
#include "DevBoard.h"
#include "Driver.h"

#include "GameResources.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/input/InputService.h"
#include "engine/render/FontMissingError.h"
#include "engine/render/FontService.h"
#include "engine/render/RenderService.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>

namespace {

// `--dev-level N [--dev-pieces 23,9,1]`: one level on the development board instead of the game's scenes.
struct DevLevelOptions {
    std::optional<int> level;
    std::string pieces;

    CLI::Option* AddTo(CLI::App& cmd) {
        auto* levelOption = cmd.add_option("--dev-level", level, "Play this level on the development board, without menus");
        cmd.add_option("--dev-pieces", pieces, "With --dev-level: the tray's pieces by catalogue id, e.g. 23,9,1")
            ->needs(levelOption);
        return levelOption;
    }
    bool asked() const { return level.has_value(); }
};

// False, with the reason on standard error, when the level or a piece is unknown.
bool StartDevBoard(const DevLevelOptions& dev) {
    std::vector<int> ids;
    std::string error;
    if (!dev.pieces.empty() && !DevBoard::ParsePieces(dev.pieces, ids, error)) {
        std::cerr << "ninefold: " << error << '\n';
        return false;
    }
    if (!DevBoard::Build(*dev.level, ids, error)) {
        std::cerr << "ninefold: " << error << '\n';
        return false;
    }
    return true;
}

// The game's first scene, the development board, or the development scene asked for (the test pattern
// until the game has scenes of its own). False, with the reason on standard error, when there is nothing
// to show.
bool StartScene(engine::Application& app, const std::string& debugScene, const DevLevelOptions& dev) {
    if (dev.asked()) return StartDevBoard(dev);
    if (debugScene.empty() && app.world().HasScene(0)) {
        app.world().LoadScene(0);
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

int Play(const AppOptions& opts, double seconds, const std::string& debugScene, const DevLevelOptions& dev) {
    engine::ApplicationOptions options = opts.ToEngine(!opts.now.empty());
    options.headless = false;
    engine::Application app(options);
    RegisterGameResources();
    auto& render = app.GetService<engine::RenderService>();
    if (render.backend() == engine::RenderBackend::None) {
        std::cerr << "ninefold: could not open a window (is a display available?)\n";
        return 1;
    }
    // The mouse and the keyboard reach the interface and the world from the first frame.
    app.GetService<engine::InputService>();
    if (!StartFonts(app) || !StartScene(app, debugScene, dev)) return 1;
    engine::FrameLoop::RunRealtime(app, 60, seconds);
    app.Quit();
    return 0;
}

int Screenshot(const AppOptions& opts, const std::string& path, const std::string& debugScene,
               const DevLevelOptions& dev) {
    engine::ApplicationOptions options = opts.ToEngine(true);
    options.settings.emplace("render.backend", "software");
    engine::Application app(options);
    RegisterGameResources();
    auto& render = app.GetService<engine::RenderService>();
    if (!StartFonts(app) || !StartScene(app, debugScene, dev)) return 1;
    // A scene load happens in the next frame; one more lets everything run its first Tick. A level's
    // blocks and pieces grow in over half a second, so its picture waits for them.
    engine::FrameLoop::RunFixed(app, 1.0 / 60.0, dev.asked() ? 45 : 2);
    const bool written = render.Screenshot(path);
    app.Quit();
    if (!written) std::cerr << "ninefold: could not write " << path << '\n';
    return written ? 0 : 1;
}

int Drive(const AppOptions& opts, const DevLevelOptions& dev) {
    engine::ApplicationOptions options = opts.ToEngine(true);
    options.settings.emplace("render.backend", "software");
    engine::Application app(options);
    RegisterGameResources();
    // The driver's pointer commands go through the input service, as a finger would.
    app.GetService<engine::InputService>();
    if (dev.asked()) {
        // Without a font the board still plays; only the overlay stays blank (StartFonts says why).
        StartFonts(app);
        if (!StartDevBoard(dev)) return 1;
    } else if (app.world().HasScene(0)) {
        app.world().LoadScene(0);
    }
    Driver driver(app);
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
    play->add_option("--seconds", playSeconds, "Stop after this many seconds (0: run until closed)");
    std::string playScene, shotScene;
    const std::string sceneHelp = "A development scene instead of the game's own: test-pattern, scroll-list";
    playDev.AddTo(*play)->excludes(play->add_option("--debug-scene", playScene, sceneHelp));

    auto* drive = cli.add_subcommand("drive", "Run headless, reading JSON commands from standard input");
    driveOpts.AddTo(*drive);
    driveDev.AddTo(*drive);

    std::string shotPath;
    auto* shot = cli.add_subcommand("screenshot", "Render one frame headless and write it as a PNG file");
    shotOpts.AddTo(*shot);
    shot->add_option("path", shotPath, "The PNG file to write")->required();
    shotDev.AddTo(*shot)->excludes(shot->add_option("--debug-scene", shotScene, sceneHelp));

    auto* check = cli.add_subcommand("check-data", "Load every data table and report each problem");
    checkOpts.AddTo(*check);

    try {
        cli.parse(argc, argv);
        if (play->parsed()) return Play(playOpts, playSeconds, playScene, playDev);
        if (drive->parsed()) return Drive(driveOpts, driveDev);
        if (shot->parsed()) return Screenshot(shotOpts, shotPath, shotScene, shotDev);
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
