#pragma once
// The options every subcommand shares, and how they become the engine's application options.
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

    // --data-dir names the folder of table files, as the driver documents; the rest of the build's data
    // (art, sounds) is always read from the installed data folder.
    void AddTo(CLI::App& cmd);
    // Fails with a CLI11 validation error on a malformed --now.
    engine::ApplicationOptions ToEngine(bool simulatedClock) const;
};
