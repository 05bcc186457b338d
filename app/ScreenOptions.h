#pragma once
// `screenshot --scene menu|map|level [--level N] [--dialog NAME]`: a screen of the game reached the way
// the game reaches it, with what lies behind it in the game (the menu behind the map and most dialogs,
// the level behind the level's own dialogs).
#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Application;
}

class ScreenOptions {
public:
    std::string scene;
    std::optional<int> level;
    std::string dialog;
    // With --dialog PassBorderUI: the level ends first, "win" (with `stars` stars, paid as the game pays a
    // win) or "loss".
    std::string result;
    std::optional<int> stars;
    // With --dialog RewardBorder: the entries shown, "KIND:COUNT,..." by ItemType number.
    std::string rewards;

    // The options; gives the --scene option so that the development ones can exclude it.
    CLI::Option* AddTo(CLI::App& cmd);
    bool asked() const { return !scene.empty() || !dialog.empty(); }

    // Starts the game with `startGame`, runs its frames until the screen asked for shows, and lets any
    // dialog finish opening. False, with the reason in `error`, when this build cannot show it.
    bool Show(engine::Application& app, const std::function<void()>& startGame, std::string& error) const;

    // Dialogs the game opens over a level, so that the level lies behind them.
    static bool IsLevelDialog(const std::string& name);
};
