/*
 * Binds command-line options to the struct's own fields, then copies them into engine options.
 * CLI11 writes the fields while parsing, so the object must outlive the parse and ToEngine must
 * come after it. The text of --set and --now is checked only in ToEngine, which can therefore
 * throw after a successful parse.
 */
#include "AppOptions.h"

#include <map>

void AppOptions::AddTo(CLI::App& cmd) {
    cmd.add_option("--save-dir", saveDir, "Folder of the save store (default: the platform's data folder)");
    cmd.add_option("--data-dir", dataDir, "Folder of table files replacing data/tables")->check(CLI::ExistingDirectory);
    cmd.add_option("--seed", seed, "Seed of the shared random generator");
    cmd.add_option("--now", now, "Local date and time at start, YYYY-MM-DDTHH:MM:SS");
    cmd.add_option("--set", settings, "A setting as key=value (e.g. timeEndpoint=http://host/); repeatable");
}

void AppOptions::AddLaunchTo(CLI::App& cmd) {
    cmd.add_flag("--extra", extra, "The launcher allows the alternative level set");
    const std::map<std::string, GameMode> modes{{"normal", GameMode::Normal}, {"infinity", GameMode::Infinity}};
    // Names match in any letter case, so INFINITY selects GameMode::Infinity.
    cmd.add_option("--mode", mode, "The launcher's game mode: normal (default) or infinity")
        ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case));
}

engine::ApplicationOptions AppOptions::ToEngine(bool simulatedClock) const {
    engine::ApplicationOptions o;
    o.dataDir = NINEFOLD_DATA_DIR;
    o.dataIndex = NINEFOLD_DATA_INDEX;
    if (!dataDir.empty()) o.tablesDir = dataDir;
    o.saveDir = saveDir;
    o.seed = seed;
    o.simulatedClock = simulatedClock;
    for (const std::string& kv : settings) {
        // Splits at the first '=': a=b=c stores b=c under a, a= stores an empty value, and a
        // repeated key keeps its last value.
        const size_t eq = kv.find('=');
        if (eq == std::string::npos || eq == 0) throw CLI::ValidationError("--set", "expected key=value, got '" + kv + "'");
        o.settings[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    if (!now.empty()) {
        std::string why;
        auto t = engine::DateTime::Parse(now, &why);
        if (!t) throw CLI::ValidationError("--now", "expected YYYY-MM-DDTHH:MM:SS, got '" + now + "': " + why);
        o.startTime = *t;
    }
    return o;
}
