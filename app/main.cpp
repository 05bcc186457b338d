// ninefold: the desktop game and its tools.
#include "AppOptions.h"
#include "Commands.h"
#include "DebugScenes.h"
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

namespace {

// The game's first scene, or the development scene asked for (the test pattern until the game has
// scenes of its own). False, with the reason on standard error, when there is nothing to show.
bool StartScene(engine::Application& app, const std::string& debugScene) {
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

int Play(const AppOptions& opts, double seconds, const std::string& debugScene) {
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
    if (!StartFonts(app) || !StartScene(app, debugScene)) return 1;
    engine::FrameLoop::RunRealtime(app, 60, seconds);
    app.Quit();
    return 0;
}

int Screenshot(const AppOptions& opts, const std::string& path, const std::string& debugScene) {
    engine::ApplicationOptions options = opts.ToEngine(true);
    options.settings.emplace("render.backend", "software");
    engine::Application app(options);
    RegisterGameResources();
    auto& render = app.GetService<engine::RenderService>();
    if (!StartFonts(app) || !StartScene(app, debugScene)) return 1;
    // A scene load happens in the next frame; one more lets everything run its first Tick.
    engine::FrameLoop::RunFixed(app, 1.0 / 60.0, 2);
    const bool written = render.Screenshot(path);
    app.Quit();
    if (!written) std::cerr << "ninefold: could not write " << path << '\n';
    return written ? 0 : 1;
}

int Drive(const AppOptions& opts) {
    engine::ApplicationOptions options = opts.ToEngine(true);
    options.settings.emplace("render.backend", "software");
    engine::Application app(options);
    RegisterGameResources();
    if (app.world().HasScene(0)) app.world().LoadScene(0);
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
    double playSeconds = 0;
    auto* play = cli.add_subcommand("play", "Start the game");
    playOpts.AddTo(*play);
    play->add_option("--seconds", playSeconds, "Stop after this many seconds (0: run until closed)");
    std::string playScene, shotScene;
    const std::string sceneHelp = "A development scene instead of the game's own: test-pattern, scroll-list";
    play->add_option("--debug-scene", playScene, sceneHelp);

    auto* drive = cli.add_subcommand("drive", "Run headless, reading JSON commands from standard input");
    driveOpts.AddTo(*drive);

    std::string shotPath;
    auto* shot = cli.add_subcommand("screenshot", "Render one frame headless and write it as a PNG file");
    shotOpts.AddTo(*shot);
    shot->add_option("path", shotPath, "The PNG file to write")->required();
    shot->add_option("--debug-scene", shotScene, sceneHelp);

    auto* check = cli.add_subcommand("check-data", "Load every data table and report each problem");
    checkOpts.AddTo(*check);

    try {
        cli.parse(argc, argv);
        if (play->parsed()) return Play(playOpts, playSeconds, playScene);
        if (drive->parsed()) return Drive(driveOpts);
        if (shot->parsed()) return Screenshot(shotOpts, shotPath, shotScene);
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
