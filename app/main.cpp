// ninefold: the desktop game and its tools.
#include "AppOptions.h"
#include "Commands.h"
#include "Driver.h"

#include "GameResources.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

int Play(const AppOptions& opts, double seconds) {
    engine::Application app(opts.ToEngine(!opts.now.empty()));
    RegisterGameResources();
    if (!app.world().HasScene(0)) {
        const double run = seconds > 0 ? seconds : 1.0;
        engine::Log::Info("no scene exists yet: running the headless frame loop for {} s", run);
        const uint64_t frames = engine::FrameLoop::RunRealtime(app, 60, run);
        std::cout << "ninefold: no scene exists yet; ran " << frames << " headless frames\n";
        app.Quit();
        return 0;
    }
    app.world().LoadScene(0);
    engine::FrameLoop::RunRealtime(app, 60, seconds);
    app.Quit();
    return 0;
}

int Drive(const AppOptions& opts) {
    engine::Application app(opts.ToEngine(true));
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

    auto* drive = cli.add_subcommand("drive", "Run headless, reading JSON commands from standard input");
    driveOpts.AddTo(*drive);

    std::string shotPath;
    auto* shot = cli.add_subcommand("screenshot", "Render one frame headless and write it as a PNG file");
    shotOpts.AddTo(*shot);
    shot->add_option("path", shotPath, "The PNG file to write")->required();

    auto* check = cli.add_subcommand("check-data", "Load every data table and report each problem");
    checkOpts.AddTo(*check);

    try {
        cli.parse(argc, argv);
        if (play->parsed()) return Play(playOpts, playSeconds);
        if (drive->parsed()) return Drive(driveOpts);
        if (shot->parsed()) {
            std::cerr << "ninefold screenshot: this build has no renderer yet\n";
            return 1;
        }
        if (check->parsed()) return CheckData(checkOpts);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return 0;
}
