#pragma once
// The options every subcommand shares, and how they become the engine's application options.
#include "framework/GameLaunch.h"
#include "play/GameMode.h"

#include "engine/Application.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    std::string saveDir;
    std::string dataDir;
    std::optional<uint32_t> seed;
    std::string now;
    std::vector<std::string> settings;
    // How the launcher of this run is set: the alternative level set allowed, and the game mode.
    bool extra = false;
    GameMode mode = GameMode::Normal;

    // --data-dir names the folder of table files, as the driver documents; the rest of the build's data
    // (art, sounds) is always read from the installed data folder.
    void AddTo(CLI::App& cmd);
    // --extra and --mode normal|infinity, for the subcommands that run the game.
    void AddLaunchTo(CLI::App& cmd);
    GameLaunch::Settings Launch() const { return {extra, mode}; }
    // Fails with a CLI11 validation error on a malformed --now.
    engine::ApplicationOptions ToEngine(bool simulatedClock) const;
};
