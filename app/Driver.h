#pragma once
// The headless automation interface: one JSON command per input line, one JSON answer per line.
// Flow tests, tools and quality checks speak it, so its names change only together with them.
#include "engine/Application.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

class BlockGroup;
class ExtraStorage;

class Driver {
public:
    // `startGame` starts the game's own flow from the launch scene (the `play` command without a level).
    explicit Driver(engine::Application& app, std::function<void()> startGame = {});

    // Answers one input line; never throws.
    std::string Handle(const std::string& line);
    // Reads commands until end of input (or "quit"), then quits the application as a player closing it would.
    void Run(std::istream& in, std::ostream& out);

private:
    using Command = std::function<nlohmann::ordered_json(const nlohmann::json& args)>;

    nlohmann::ordered_json Advance(const nlohmann::json& args);
    nlohmann::ordered_json SetClock(const nlohmann::json& args);
    nlohmann::ordered_json Screenshot(const nlohmann::json& args);
    nlohmann::ordered_json State();
    nlohmann::ordered_json Record(const nlohmann::json& args);
    // press, move, release: one pointer event at x, y in world (default) or screen space.
    nlohmann::ordered_json Pointer(const std::string& kind, const nlohmann::json& args);
    nlohmann::ordered_json Drag(const nlohmann::json& args);
    // The answer of a drag: whether the piece was put on the board, and whether it lies in the storage slot.
    static nlohmann::ordered_json DragAnswer(bool put, const engine::Ref<BlockGroup>& piece, const ExtraStorage* storage);
    nlohmann::ordered_json TapCell(const nlohmann::json& args);
    // A press on the hammer button of the HUD: arms or puts away the hammer; answers `armed`.
    nlohmann::ordered_json Hammer();
    // The game's own flow from the launch scene, or a level started as the level map starts one.
    nlohmann::ordered_json Play(const nlohmann::json& args);
    // A press and release on a visible, interactable button named by path or by a unique name.
    nlohmann::ordered_json Tap(const nlohmann::json& args);
    nlohmann::ordered_json Key(const nlohmann::json& args);
    // The rotate button, as a press on it; answers the mode it left.
    static nlohmann::ordered_json Rotate();
    // A tap on the rotate chooser of a tray piece; answers its shape and whether it is turned.
    nlohmann::ordered_json Choose(const nlohmann::json& args);
    // The scene, the dialogs, the toast and the player record, added to the state answer.
    void FlowState(nlohmann::ordered_json& a);
    // The revival a paid revival dialog runs, on the development board; the failType it revived from.
    static nlohmann::ordered_json Revive();
    // The level, the board, the tray and the rules, added to the state answer.
    void BoardState(nlohmann::ordered_json& a);

    // A world point in the screen pixels the input service takes.
    engine::Vector2 ToScreen(engine::Vector2 world) const;
    // One frame of the fixed step, so that what the pointer set off gets its Tick.
    void Step();

    engine::Application& app_;
    std::map<std::string, Command> commands_;
    std::function<void()> startGame_;
};
