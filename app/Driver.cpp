/*
 * Reads one JSON command per line, carries it out in the running game and writes one JSON answer
 * per line. Handle finds the command by name in a table the constructor fills; a handler returns
 * an answer that starts from Ok(), or throws, and Handle turns the exception into an answer with
 * ok false. Pointer commands turn a place on the board or a button into a screen point and feed it
 * to the input service, so the game reacts as it would to a finger. Game time moves in fixed
 * frames, run by Advance for the caller and by Step inside a gesture. State reads the game back
 * and empties the lists of sounds, analytics and plugin calls, so two looks in a row do not report
 * the same ones.
 */
#include "Driver.h"

#include "DevBoard.h"
#include "EnumText.h"

#include "board/BlockGroup.h"
#include "board/ExtraStorage.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/Block.h"
#include "elements/Bottom.h"
#include "elements/ChangeBlock.h"
#include "elements/ChooseItem.h"
#include "elements/Collection.h"
#include "elements/HammerUI.h"
#include "elements/Obstacle.h"
#include "elements/RotateItem.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "board/StageDataService.h"
#include "framework/DialogManager.h"
#include "framework/GameTips.h"
#include "platform/DesktopPluginBridge.h"
#include "platform/TrackingManager.h"
#include "progress/ChooseStageBorderUI.h"
#include "progress/TaskRewardType.h"
#include "progress/UserDataManager.h"

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/SaveStore.h"
#include "engine/Transform.h"
#include "engine/audio/AudioService.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <variant>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A bad argument: answered as an error, the driver goes on.
struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The fallback stands in only for an argument that is absent. One that is present but not a number
// is an error even where a fallback exists, so "fps":"60" is refused and not quietly run at the
// default.
double NumberArg(const json& args, const char* name, std::optional<double> fallback = std::nullopt) {
    if (!args.contains(name)) {
        if (fallback) return *fallback;
        throw BadArgument(std::string("missing number '") + name + "'");
    }
    const json& v = args.at(name);
    if (!v.is_number()) throw BadArgument(std::string("'") + name + "' must be a number");
    const double d = v.get<double>();
    // A NaN would slip through range checks written as Advance writes them, since both seconds < 0
    // and seconds > max are false for it.
    if (!std::isfinite(d)) throw BadArgument(std::string("'") + name + "' must be finite");
    return d;
}

// An absent argument and one of the wrong type give the same message. An empty string passes, so a
// caller that needs some text, such as Screenshot or Tap, has to test for it itself.
std::string TextArg(const json& args, const char* name) {
    if (!args.contains(name) || !args.at(name).is_string())
        throw BadArgument(std::string("missing text '") + name + "'");
    return args.at(name).get<std::string>();
}

ordered_json Ok() { return ordered_json{{"ok", true}}; }

// One advance runs at most this much game time: longer waits are a loop of advances, so that a slip of a
// digit answers at once instead of holding the driver for minutes.
constexpr double kMaxAdvanceSeconds = 600;

// Reads through NumberArg, so a whole value written with a decimal point is accepted: 2.0 equals
// its floor and gives 2, while 2.5 differs from its floor of 2 and is refused. Both lo and hi are
// allowed values. The range test comes before the cast because casting a double that does not fit
// an int is undefined.
int IntArg(const json& args, const char* name, int lo, int hi) {
    const double d = NumberArg(args, name);
    if (d != std::floor(d) || d < lo || d > hi)
        throw BadArgument(std::string("'") + name + "' must be a whole number from " + std::to_string(lo) + " to " +
                          std::to_string(hi));
    return static_cast<int>(d);
}

// An inactive board counts as no board. Commands that act on the board call this first, so they
// fail before they send any input.
GameField& Board() {
    GameField* field = GameField::inst.Get().Get();
    if (!field || !field->gameObject().activeInHierarchy())
        throw BadArgument("there is no board in this scene (start with --dev-level N)");
    return *field;
}

// The callers have already checked that the id lies within the grid; a null here means that the
// square at a valid id does not exist.
Square& Cell(GameField& field, int id) {
    Square* square = field.SquareAt(id);
    if (!square) throw BadArgument("the board has no cell " + std::to_string(id) + " yet");
    return *square;
}

// Drops the depth, since gestures are worked out in the board's plane; ToScreen puts a depth of 0
// back.
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

// The piece in tray slot `slot`: a piece on offer is a child of its slot.
BlockGroup* PieceInSlot(GameField& field, int slot) {
    // A slot outside the list gives null just as an empty slot does, so BoardState can ask for
    // three slots whatever the length of touchFields.
    if (slot < 0 || static_cast<size_t>(slot) >= field.touchFields.size()) return nullptr;
    engine::Transform* slotTransform = field.touchFields[static_cast<size_t>(slot)];
    for (BlockGroup* g : field.OfferedGroups())
        if (g->transform().parent() == slotTransform) return g;
    return nullptr;
}

// An absent part is written as "None" and its key is kept, so a caller can read the same keys from
// every cell.
ordered_json CellState(const Square& sq) {
    ordered_json c;
    c["id"] = sq.id;
    const Block* block = sq.block.Get();
    c["bottom"] = sq.bottom ? EnumText::Of(sq.bottom->blockType) : "None";
    c["block"] = block ? EnumText::Of(block->blockType) : "None";
    c["color"] = block ? EnumText::Of(block->blockColorType) : "None";
    c["collection"] = sq.collection ? EnumText::Of(sq.collection->blockType) : "None";
    c["obstacle"] = sq.obstacle ? EnumText::Of(sq.obstacle->blockType) : "None";
    c["change"] = sq.changeBlock ? EnumText::Of(sq.changeBlock->blockType) : "None";
    c["canPut"] = sq.isCanPut;
    c["status"] = EnumText::Of(sq.squareStatus);
    return c;
}

// Describes a piece for the tray and for the storage slot. The caller supplies the slot number, as
// it is not read from the piece.
ordered_json PieceState(const BlockGroup& g, int slot) {
    ordered_json p;
    p["slot"] = slot;
    p["id"] = g.Data ? json(g.Data->id) : json(nullptr);
    ordered_json cells = ordered_json::array(), types = ordered_json::array();
    for (const auto& cube : g.cubes) {
        // Skipping a missing cube here, before either push, keeps the two lists in step: types[i]
        // belongs to cells[i].
        if (!cube) continue;
        // Each entry is a pair of row and column taken from the cube's Delta, not a cell id on the
        // board.
        cells.push_back({cube->Delta.row, cube->Delta.col});
        types.push_back(EnumText::Of(cube->blockType));
    }
    p["cells"] = cells;
    p["types"] = types;
    p["color"] = EnumText::Of(g.FirstColor());
    p["status"] = EnumText::Of(g.Status);
    p["isCourse"] = g.IsCourse;
    const ChooseItem* chooser = g.rotateChooseItem.Get();
    p["turned"] = chooser && chooser->isRotate;
    return p;
}

// Gives null when the manager holds no data, so the caller sees "rules": null both without a
// manager and without data.
ordered_json RulesState(const GameFieldDataManager& rules) {
    const GameFieldData* data = rules.gameFieldData.get();
    if (!data) return nullptr;
    const StageData* stage = data->CurStageData();
    // With no current stage the limit falls back to None, which makes "remaining" null below.
    const LIMIT limit = stage ? stage->limit : LIMIT::None;
    ordered_json r;
    r["score"] = data->curScore;
    r["stars"] = data->passStar;
    r["curStep"] = data->curStep;
    // "remaining" follows the kind of limit: the step counter on a step level, the seconds left on
    // a timed one, held at 0 once they run below it, and null otherwise. The step counter is also
    // reported as curStep whatever the limit is.
    if (limit == LIMIT::Step) r["remaining"] = data->curStep;
    else if (limit == LIMIT::Time) r["remaining"] = std::max(0.0, rules.RemainingSeconds());
    else r["remaining"] = nullptr;
    r["limit"] = EnumText::Of(limit);
    r["series"] = data->seriesCrushCount;
    ordered_json targets = ordered_json::array();
    // The needed and reached amounts sit in two parallel lists indexed by the Target value, so the
    // walk stops at the shorter one. Targets with no need are left out: needs {0, 5} with reached
    // {0, 2} give one entry, for index 1, with need 5 and got 2.
    for (size_t t = 0; t < data->targetList.size() && t < data->curtargetList.size(); ++t)
        if (data->targetList[t] > 0)
            targets.push_back({{"target", EnumText::Of(static_cast<Target>(t))},
                               {"need", data->targetList[t]},
                               {"got", data->curtargetList[t]}});
    r["targets"] = targets;
    r["failType"] = EnumText::Of(data->failType);
    r["flushCount"] = data->flushCount;
    r["keyCount"] = data->keyCount;
    r["rotateCount"] = data->rotateCount;
    r["hammerCount"] = data->hammerCount;
    return r;
}

} // namespace

// Most of these handlers capture this, so a copied or moved Driver would carry a table that still
// calls the old object. Each handler receives the whole command object, its "cmd" field included.
// A new command needs only an entry here and a function that returns an answer or throws.
Driver::Driver(engine::Application& app, std::function<void()> startGame)
    : app_(app), startGame_(std::move(startGame)) {
    commands_["play"] = [this](const json& a) { return Play(a); };
    commands_["tap"] = [this](const json& a) { return Tap(a); };
    commands_["rotate"] = [](const json&) { return Rotate(); };
    commands_["choose"] = [this](const json& a) { return Choose(a); };
    commands_["key"] = [this](const json& a) { return Key(a); };
    commands_["advance"] = [this](const json& a) { return Advance(a); };
    commands_["clock"] = [this](const json& a) { return SetClock(a); };
    commands_["state"] = [this](const json&) { return State(); };
    commands_["record"] = [this](const json& a) { return Record(a); };
    commands_["screenshot"] = [this](const json& a) { return Screenshot(a); };
    commands_["pause"] = [this](const json&) {
        app_.SetPaused(true);
        return Ok();
    };
    commands_["resume"] = [this](const json&) {
        app_.SetPaused(false);
        return Ok();
    };
    commands_["press"] = [this](const json& a) { return Pointer("press", a); };
    commands_["move"] = [this](const json& a) { return Pointer("move", a); };
    commands_["release"] = [this](const json& a) { return Pointer("release", a); };
    commands_["drag"] = [this](const json& a) { return Drag(a); };
    commands_["tap_cell"] = [this](const json& a) { return TapCell(a); };
    commands_["revive"] = [](const json&) { return Revive(); };
    commands_["hammer"] = [this](const json&) { return Hammer(); };
    commands_["quit"] = [this](const json&) {
        app_.Quit();
        return Ok();
    };
}

// Exceptions derived from std::exception end here as an answer with ok false, so one failed
// command does not stop the loop in Run. The parse error has its own handler placed first, because
// the general one would catch it too and lose the "not JSON" prefix.
std::string Driver::Handle(const std::string& line) {
    ordered_json answer;
    try {
        // A line of blanks is caught before the parser sees it, so the caller gets a hint about
        // the expected form in place of a parser message.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            throw BadArgument("an empty line: expected one JSON command such as {\"cmd\":\"state\"}");
        const json cmd = json::parse(line);
        if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string())
            throw BadArgument("expected an object with a text field 'cmd'");
        const std::string name = cmd["cmd"].get<std::string>();
        auto it = commands_.find(name);
        if (it == commands_.end()) throw BadArgument("unknown command '" + name + "'");
        // After quit only "record" still runs, which lets a caller look at what was saved at the
        // end. The name is looked up first, so an unknown command is reported as unknown even
        // then, and a second "quit" is answered with an error.
        if (app_.hasQuit() && name != "record") throw BadArgument("the application has quit");
        answer = it->second(cmd);
    } catch (const json::parse_error& e) {
        answer = {{"ok", false}, {"error", std::string("not JSON: ") + e.what()}};
    } catch (const std::exception& e) {
        answer = {{"ok", false}, {"error", e.what()}};
    }
    // An indent of -1 keeps the answer on one line, and JSON escapes line breaks inside strings,
    // so one answer is one line of output. Bytes that are not valid UTF-8 are replaced; the
    // default handler would throw here, outside the try block.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Driver::Run(std::istream& in, std::ostream& out) {
    // Every line is answered, those after "quit" too: a caller counting answers never waits for one.
    std::string line;
    while (std::getline(in, line)) out << Handle(line) << '\n' << std::flush;
    // Reached at the end of the input, also when a "quit" command has already run, so Quit may be
    // called a second time here.
    app_.Quit();
}

// Turns a length of game time into a whole number of equal frames. At the default 60 frames per
// second, 0.5 seconds are 30 frames of 1/60 second. With both limits at their highest, one call
// asks for 600 * 1000 = 600000 frames.
ordered_json Driver::Advance(const json& args) {
    const double seconds = NumberArg(args, "seconds");
    const double fps = NumberArg(args, "fps", 60.0);
    if (seconds < 0) throw BadArgument("'seconds' must not be negative");
    if (seconds > kMaxAdvanceSeconds)
        throw BadArgument("'seconds' may be at most " + std::to_string(static_cast<int>(kMaxAdvanceSeconds)) +
                          " per advance; send several advances for a longer wait");
    if (fps <= 0 || fps > 1000) throw BadArgument("'fps' must be between 0 and 1000");
    // Rounds to the nearest frame, so the time run can differ from the time asked by up to half a
    // frame: at 60 fps, 0.01 seconds (0.6 frames) runs one frame and 0.005 seconds (0.3 frames)
    // runs none.
    const auto frames = static_cast<uint64_t>(std::llround(seconds * fps));
    // The answer carries the count RunFixed returns and not the count asked for, so a caller
    // should compare the two rather than assume they agree.
    const uint64_t ran = engine::FrameLoop::RunFixed(app_, 1.0 / fps, frames);
    ordered_json a = Ok();
    a["frames"] = ran;
    return a;
}

ordered_json Driver::Screenshot(const json& args) {
    const std::string path = TextArg(args, "path");
    if (path.empty()) throw BadArgument("'path' must name a PNG file");
    // The drawing service starts with the first screenshot. Drawing is costly in software and nobody
    // looks at the frames between commands: the render step of every later frame draws nothing, and
    // each screenshot draws its one picture on request.
    auto& render = app_.GetService<engine::RenderService>();
    render.SetDrawing(false);
    const bool written = render.Screenshot(path);
    if (!written) throw BadArgument("could not write a screenshot to '" + path + "' (see the log)");
    return Ok();
}

// Sets the game's clock or shifts it; no frame is run. When both arguments are given, "now" wins
// and "add" is not read.
ordered_json Driver::SetClock(const json& args) {
    if (args.contains("now")) {
        const std::string text = TextArg(args, "now");
        std::string why;
        auto t = engine::DateTime::Parse(text, &why);
        if (!t) throw BadArgument("'now' must be YYYY-MM-DDTHH:MM:SS, got '" + text + "': " + why);
        app_.clock().Set(*t);
    } else if (args.contains("add")) {
        // The sign is not checked here, so a negative number is passed on to the clock as it is.
        app_.clock().Add(NumberArg(args, "add"));
    } else {
        throw BadArgument("give 'now' or 'add'");
    }
    return Ok();
}

// Looking is not free of effects: the three Take calls below hand over what has gathered and leave
// it out of the next answer. A caller that needs an entry later has to keep it.
ordered_json Driver::State() {
    ordered_json a = Ok();
    a["frame"] = app_.time().frameCount;
    a["now"] = app_.clock().Now().ToIsoString();
    // Frames are drawn only for screenshots; this counts every frame drawn since the start.
    const auto* render = app_.FindService<engine::RenderService>();
    // FindService can give null, as GetService in Screenshot is what starts drawing; before that
    // the count is 0.
    a["framesDrawn"] = render ? render->framesDrawn() : 0;
    FlowState(a);
    BoardState(a);
    // What sounded since the last look; without an audio service nothing has.
    ordered_json sounds = ordered_json::array();
    if (auto* audio = app_.FindService<engine::AudioService>())
        for (const std::string& name : audio->TakePlayed()) sounds.push_back(name);
    a["sounds"] = sounds;
    // What went to analytics since the last look, each as the operation and the JSON it carried.
    ordered_json analytics = ordered_json::array();
    // The carried text is parsed so that it nests as JSON and not as a quoted string. It has to be
    // valid JSON: a parse error here would turn the whole state answer into an error.
    for (const TrackingManager::Sent& sent : TrackingManager::TakeSent())
        analytics.push_back({{"op", sent.op}, {"data", ordered_json::parse(sent.text)}});
    a["analytics"] = analytics;
    // The plugin calls the game made since the last look; off the phone each did nothing.
    ordered_json plugin = ordered_json::array();
    for (const DesktopPluginBridge::Call& call : DesktopPluginBridge::TakeCalls()) {
        ordered_json args = ordered_json::array();
        // The argument is a variant; the visitor pushes whichever type it holds, so a number stays
        // a number in the answer and a text stays a text.
        for (const PluginArg& arg : call.args) std::visit([&args](const auto& v) { args.push_back(v); }, arg);
        plugin.push_back({{"class", call.className}, {"method", call.method}, {"args", args}});
    }
    a["plugin"] = plugin;
    return a;
}

// The keys filled from static values are there with or without a board. The ones that need a board
// are set to null without it, so the set of keys does not change between scenes.
void Driver::BoardState(ordered_json& a) {
    a["process"] = EnumText::Of(GameFieldDataManager::gameProcess.Get());
    a["level"] = GameManager::curStageId.Get();
    a["locked"] = BlockGroup::isLock.Get();
    a["rotateMode"] = RotateItem::flag.Get();
    GameField* field = GameField::inst.Get().Get();
    // Hammers are earned on the board and belong to it.
    a["hammers"] = field ? json(field->hammerCount) : json(nullptr);
    a["hammerBar"] = field ? json(field->hammerCalcCount) : json(nullptr);
    a["hammerArmed"] = HammerUI::isReady.Get();
    if (!field) {
        a["board"] = nullptr;
        a["tray"] = nullptr;
        a["storage"] = nullptr;
        a["rules"] = nullptr;
        return;
    }
    ordered_json board = ordered_json::array();
    // Missing squares are left out, so a position in this list need not equal a cell id; match
    // cells by their "id".
    for (const auto& sq : field->GetSquares())
        if (sq) board.push_back(CellState(*sq));
    a["board"] = board;
    ordered_json tray = ordered_json::array();
    // An empty slot is written as null and not skipped, so the index in "tray" is the slot number
    // that drag and choose take as "piece".
    for (int slot = 0; slot < 3; ++slot) {
        BlockGroup* g = PieceInSlot(*field, slot);
        tray.push_back(g ? PieceState(*g, slot) : ordered_json(nullptr));
    }
    a["tray"] = tray;
    ordered_json parked = nullptr;
    if (const ExtraStorage* storage = field->storageItem.Get(); storage && storage->GetBlockGroup()) {
        // PieceState takes a numeric slot, so a 0 is passed and replaced on the next line with
        // "storage", the word drag and choose accept for this piece.
        parked = PieceState(*storage->GetBlockGroup(), 0);
        parked["slot"] = "storage";
    }
    a["storage"] = parked;
    const GameFieldDataManager* rules = field->GameDataManager.Get();
    // The board's own manager comes first; the static instance is asked only when the board has
    // none.
    if (!rules) rules = GameFieldDataManager::inst.Get().Get();
    a["rules"] = rules ? RulesState(*rules) : ordered_json(nullptr);
}

// Input is given in screen points while the board is laid out in world units, so gestures on the
// board pass through here. The point is taken at depth 0.
engine::Vector2 Driver::ToScreen(engine::Vector2 world) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) throw BadArgument("there is no camera to place a world point on the screen");
    return Flat(camera->WorldToScreenPoint({world.x, world.y, 0}));
}

// One frame of 1/60 second. The gestures run it between input events so that the game can react
// before the next event is worked out.
void Driver::Step() { engine::FrameLoop::RunFixed(app_, 1.0 / 60.0, 1); }

// The constructor passes only "press", "move" and "release", so the last branch below stands for
// release. No frame is run here: how long a press lasts is set by the advance commands the caller
// sends between press and release.
ordered_json Driver::Pointer(const std::string& kind, const json& args) {
    const engine::Vector2 p{static_cast<float>(NumberArg(args, "x")), static_cast<float>(NumberArg(args, "y"))};
    std::string space = "world";
    if (args.contains("space")) space = TextArg(args, "space");
    if (space != "world" && space != "screen") throw BadArgument("'space' must be \"world\" or \"screen\"");
    const engine::Vector2 screen = space == "world" ? ToScreen(p) : p;
    auto& input = app_.GetService<engine::InputService>();
    if (kind == "press") input.Press(screen);
    else if (kind == "move") input.Move(screen);
    else input.Release(screen);
    return Ok();
}

// Makes a whole drag in one command: press on the piece, eight moves toward the goal, small
// corrections, release. The arguments and the state of the board are checked before the press, so
// a command refused by those checks has not touched the game. A piece that fails to land is not an
// error; the answer is ok with "put" false.
ordered_json Driver::Drag(const json& args) {
    GameField& field = Board();
    if (!args.contains("piece")) throw BadArgument("missing 'piece' (a tray slot 0..2 or \"storage\")");
    const json& pieceArg = args.at("piece");
    const bool fromStorage = pieceArg.is_string();
    if (fromStorage && pieceArg.get<std::string>() != "storage")
        throw BadArgument("'piece' must be a tray slot 0..2 or \"storage\"");
    const bool toStorage = args.contains("to");
    if (toStorage && !(args.at("to").is_string() && args.at("to").get<std::string>() == "storage"))
        throw BadArgument("'to' must be \"storage\"");
    if (toStorage && args.contains("cell")) throw BadArgument("give 'cell' or 'to', not both");
    if (fromStorage && toStorage) throw BadArgument("the parked piece lies in the storage slot already");
    // The -1 marks a value the chosen form does not use. When neither "cell" nor "to" is given,
    // IntArg reports the missing cell.
    const int slot = fromStorage ? -1 : IntArg(args, "piece", 0, 2);
    const int cellId = toStorage ? -1 : IntArg(args, "cell", 0, GameField::rowMax * GameField::colMax - 1);
    if (const GameProcess process = GameFieldDataManager::gameProcess.Get();
        process == GameProcess::Success || process == GameProcess::Fail)
        throw BadArgument("the attempt is over (" + EnumText::Of(process) +
                          "): no piece can be dragged, and the press would play the level again; "
                          "revive, or press and release to play it again");
    ExtraStorage* storage = field.storageItem.Get();
    if ((fromStorage || toStorage) && !storage) throw BadArgument("this board has no storage slot");
    const engine::Vector2 target =
        toStorage ? Flat(storage->transform().position()) : Flat(Cell(field, cellId).transform().position());
    BlockGroup* group = fromStorage ? storage->GetBlockGroup() : PieceInSlot(field, slot);
    if (!group)
        throw BadArgument(fromStorage ? std::string("the storage slot is empty")
                                      : "tray slot " + std::to_string(slot) + " is empty");
    // The frames run below may remove the piece. The handler, firstBlock and DragAnswer therefore
    // go through this reference, which can be tested, and not through the raw pointer.
    const engine::Ref<BlockGroup> piece(group);

    // Only this piece's own put counts: a piece held by an earlier press, or one the press picks up in
    // its place, is not what the caller asked about.
    bool put = false;
    const BlockGroup::GroupEvent::Handler onPut = [&put, piece](BlockGroup* g) {
        if (g == piece.Get()) put = true;
    };
    BlockGroup::GroupPutEvent->Add(onPut);
    // The handler writes to the local variable put, so it must be gone from the static event
    // before this function ends, by an exception as well; a later put would otherwise write to a
    // dead stack frame. The guard is declared after put and onPut, so it is destroyed before them.
    struct Unsubscribe {
        const BlockGroup::GroupEvent::Handler& handler;
        ~Unsubscribe() { BlockGroup::GroupPutEvent->Remove(handler); }
    } unsubscribe{onPut};

    auto& input = app_.GetService<engine::InputService>();
    const engine::Vector2 start = Flat(group->transform().position());
    // The press lands on the piece's own position, and the frame after it lets the game react
    // before any move. A rotate chooser is then given up to 60 more frames, one second of game
    // time, for its drag to begin; the wait ends early if the press is lost.
    input.Press(ToScreen(start));
    Step();
    // A press on a rotate chooser picks its piece up once it has been held, as a finger holds it.
    if (ChooseItem* chooser = group->rotateChooseItem.Get())
        for (int i = 0; i < 60 && chooser->IsPressed() && !chooser->_beginDrag; ++i) Step();

    // The piece rides above the finger by a lift that changes as it rises from the tray, so the finger's
    // goal is corrected after every step by where the first block actually is.
    auto firstBlock = [&]() -> std::optional<engine::Vector2> {
        // Gives nothing when the piece is gone or has no first block. The approach then keeps its
        // last goal, and the corrections stop.
        if (!piece || piece->cubes.empty() || !piece->cubes.front()) return std::nullopt;
        return Flat(piece->cubes.front()->transform().position());
    };
    constexpr int kSteps = 8;
    engine::Vector2 finger = start, goal = target;
    // Over the storage slot it is the finger that counts: the slot shows the piece in itself.
    if (toStorage) {
        for (int i = 1; i <= kSteps; ++i) {
            // Walks a straight line in equal parts, and t reaches exactly 1 on the last step, so
            // the finger ends on the slot. From x = 0 to x = 4, the second step has t = 0.25 and
            // puts the finger at x = 1.
            const float t = static_cast<float>(i) / kSteps;
            finger = {start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t};
            input.Move(ToScreen(finger));
            Step();
        }
        input.Release(ToScreen(finger));
        return DragAnswer(put, piece, storage);
    }
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        finger = {start.x + (goal.x - start.x) * t, start.y + (goal.y - start.y) * t};
        input.Move(ToScreen(finger));
        Step();
        // Takes the block's present offset from the finger off the target. With the target at y =
        // 2, the finger at 1 and the block at 1.5, the offset is 0.5 and the finger's new goal is
        // y = 1.5. The next step interpolates from the start to this new goal, so the path bends
        // as the lift changes.
        if (auto at = firstBlock()) goal = {target.x - (at->x - finger.x), target.y - (at->y - finger.y)};
    }
    // Closes what is left by moving the finger by the miss itself: a block at x = 1.9 for a target
    // of 2 moves the finger by 0.1. It stops once both axes are within 0.01, and after four tries
    // in any case, so a piece that cannot get there does not hold the command up.
    for (int i = 0; i < 4; ++i) {
        auto at = firstBlock();
        if (!at) break;
        const engine::Vector2 miss{target.x - at->x, target.y - at->y};
        if (std::abs(miss.x) < 0.01f && std::abs(miss.y) < 0.01f) break;
        finger = {finger.x + miss.x, finger.y + miss.y};
        input.Move(ToScreen(finger));
        Step();
    }
    // The piece is kept on screen, so a wide piece cannot bring its first block to a cell near the edge
    // it would stick out of; dropped there it would land on other cells than asked. It goes back to its
    // slot instead, as a piece dropped where it does not fit.
    if (auto at = firstBlock(); at && (std::abs(target.x - at->x) > 0.3f || std::abs(target.y - at->y) > 0.3f)) {
        // With a tolerance of 0.3 world units on each axis, a block 0.25 off is still dropped
        // where it is, while one 0.35 off is taken back. The move and the frame come before the
        // release so that the game sees the piece at its start when it is let go.
        finger = start;
        input.Move(ToScreen(finger));
        Step();
    }
    input.Release(ToScreen(finger));
    // No frame is run after the release, so "put" is true only if the put event has fired by this
    // point.
    return DragAnswer(put, piece, storage);
}

// The two flags are independent of each other. "parked" asks whether the storage slot holds this
// very piece now, so it is also true for a parked piece that was dragged out and came back. The
// storage pointer may be null, on a board without a slot.
ordered_json Driver::DragAnswer(bool put, const engine::Ref<BlockGroup>& piece, const ExtraStorage* storage) {
    ordered_json a = Ok();
    a["put"] = put;
    a["parked"] = piece && storage && storage->GetBlockGroup() == piece.Get();
    return a;
}

ordered_json Driver::TapCell(const json& args) {
    GameField& field = Board();
    // Either of "row" and "col" selects this form, and IntArg then insists on the other one as
    // well.
    const bool byPlace = args.contains("row") || args.contains("col");
    if (byPlace && args.contains("cell")) throw BadArgument("give either 'cell' or 'row' and 'col', not both");
    // Cells are numbered row by row, so the id is row * colMax + col. If a row had 9 columns, row
    // 2 and column 3 would be cell 2 * 9 + 3 = 21.
    const int cellId = byPlace ? IntArg(args, "row", 0, GameField::rowMax - 1) * GameField::colMax +
                                     IntArg(args, "col", 0, GameField::colMax - 1)
                               : IntArg(args, "cell", 0, GameField::rowMax * GameField::colMax - 1);
    const engine::Vector2 screen = ToScreen(Flat(Cell(field, cellId).transform().position()));
    auto& input = app_.GetService<engine::InputService>();
    // No frame runs between the two events, so no game time passes between press and release.
    input.Press(screen);
    input.Release(screen);
    return Ok();
}

// Only the development board offers this. DevBoard::Revive returns the kind of failure it revived
// from, which goes into the answer, or nothing when there was no failed attempt.
ordered_json Driver::Revive() {
    DevBoard* dev = DevBoard::inst.Get().Get();
    if (!dev || !GameField::inst.Get())
        throw BadArgument("there is no development board to revive (start with --dev-level N)");
    const std::optional<FailType> from = dev->Revive();
    if (!from)
        throw BadArgument("the attempt has not failed (it is " + EnumText::Of(GameFieldDataManager::gameProcess.Get()) +
                          "); only a failed attempt can be revived");
    ordered_json a = Ok();
    a["failType"] = EnumText::Of(*from);
    return a;
}

ordered_json Driver::Record(const json& args) {
    const std::string key = TextArg(args, "key");
    auto& store = app_.GetService<engine::SaveStore>();
    ordered_json a = Ok();
    // The saved text is returned as one JSON string, unparsed, so a caller sees just what the
    // store loaded. A key with no record gives null and not an error.
    if (auto text = store.Load(key)) a["record"] = *text;
    else a["record"] = nullptr;
    return a;
}

namespace {

// The scene path of an object: its name and its parents' names up to its root.
std::vector<std::string> PathOf(const engine::GameObject& o) {
    std::vector<std::string> names;
    // The walk goes from the object up to its root, so the names come out in reverse and are
    // turned round on return: the root is first and the object's own name last, as Names expects.
    for (const engine::GameObject* at = &o; at; at = at->parent()) names.push_back(at->name());
    return {names.rbegin(), names.rend()};
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// "A/B" gives "A" and "B". Empty parts are kept, so "A/" gives "A" and "", and an empty path gives
// one empty part.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // Without a further slash the length is huge, since slash is npos, and substr cuts it at
        // the end of the text; that yields the last part.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Whether the object at `path` is the one `wanted` names: its own name last, and any names before it those
// of its ancestors in order, gaps allowed ("PassBorderUI(Clone)/btnNext" finds the button at any depth of
// the dialog).
bool Names(const std::vector<std::string>& path, const std::vector<std::string>& wanted) {
    if (wanted.empty() || path.empty() || path.back() != wanted.back()) return false;
    // Looks for the wanted ancestors from the root down, and never returns to a name already used.
    // For the path A/B/C/btn, the wanted B/btn skips A and matches B. The wanted C/B/btn fails,
    // because after C no B is left before the button.
    size_t at = 0;
    for (size_t w = 0; w + 1 < wanted.size(); ++w) {
        while (at + 1 < path.size() && path[at] != wanted[w]) ++at;
        // The last entry is the object itself and was matched above, so it may not serve as an
        // ancestor too.
        if (at + 1 >= path.size()) return false;
        ++at;
    }
    return true;
}

ordered_json PlayerState(UserDataManager& manager) {
    const UserData& data = manager.Data();
    const UConsumableInventory& c = data.inventory.consumable;
    const UStage& stage = data.gameData.stage;
    ordered_json p;
    p["gold"] = c.gold;
    p["energy"] = c.energy;
    p["rotateItem"] = c.rotateItem;
    p["storageItem"] = c.storageItem;
    p["bestStage"] = stage.bestStage;
    p["currentStage"] = stage.currentStage;
    p["star"] = c.star;
    // Stars of every level entry in order (entry i is level i + 1), 0 where it was never won.
    ordered_json stars = ordered_json::array();
    for (const UStageData& s : stage.stageDatas) stars.push_back(s.starCount);
    p["stageStars"] = stars;
    p["musicOn"] = data.gameData.global.musicOn;
    p["soundOn"] = data.gameData.global.soundOn;
    // What the player holds: the items owned and the timed bonuses still running.
    ordered_json items;
    items["rotate"] = c.rotateItem;
    items["storage"] = c.storageItem;
    items["storageUnlocked"] = c.isUnlockStorage;
    items["hammerUnlocked"] = c.isHammer;
    ordered_json bonuses = ordered_json::object();
    const std::pair<TaskRewardType, const char*> timed[] = {{TaskRewardType::InfinityEnergy, "InfinityEnergy"},
                                                            {TaskRewardType::InfinityRotate, "InfinityRotate"},
                                                            {TaskRewardType::InfinityKey, "InfinityKey"},
                                                            {TaskRewardType::ScoreX2, "ScoreX2"}};
    // A bonus with nothing left is absent from the object and not listed as 0.
    for (const auto& [type, name] : timed)
        if (const int left = manager.GetUntilNowTime(type); left > 0) bonuses[name] = left;
    items["bonuses"] = bonuses;
    p["items"] = items;
    return p;
}

constexpr int kLevelScene = 2;

// The failure tip over the board as the player reads it; empty while none shows.
std::string FailTip() {
    // Each missing piece on the way, from the HUD to the text itself, ends in an empty string, so
    // State can ask in any scene.
    GamePlayingUIManager* hud = GamePlayingUIManager::Get();
    const engine::GameObject* tips = hud ? hud->overTips.Get() : nullptr;
    if (!tips || !tips->activeInHierarchy()) return "";
    // The first active child that has a text in it is taken. Testing activeSelf is enough, since
    // the parent is already known to be active in the hierarchy.
    for (size_t i = 0; i < tips->childCount(); ++i)
        if (const engine::GameObject* tip = tips->GetChild(i); tip && tip->activeSelf())
            if (const auto* text = tip->GetComponentInChildren<engine::Text>()) return text->text();
    return "";
}

} // namespace

// Adds the part of the state that does not depend on a board. Without a player data manager
// "player" is null, which differs from a player who owns nothing.
void Driver::FlowState(ordered_json& a) {
    engine::World& world = app_.world();
    a["scene"] = world.activeScene();
    a["sceneName"] = world.activeSceneName();
    // Read only what exists: looking must not make the managers.
    ordered_json dialogs = ordered_json::array();
    if (const auto* dialogManager = world.FindObjectOfType<DialogManager>())
        for (const std::string& name : dialogManager->ShowingDialogs()) dialogs.push_back(name);
    a["dialogs"] = dialogs;
    const auto* tips = world.FindObjectOfType<GameTips>();
    a["toast"] = tips ? tips->ShowingText() : "";
    a["failTip"] = FailTip();
    auto* user = world.FindObjectOfType<UserDataManager>();
    a["player"] = user ? PlayerState(*user) : ordered_json(nullptr);
}

// Without "level" it starts the game's own flow through the callback; with it, it goes through the
// level map as a player would. The refusals for a bad or locked level come before the map is
// opened.
ordered_json Driver::Play(const json& args) {
    if (!args.contains("level")) {
        if (!startGame_) throw BadArgument("this run cannot start the game's own flow");
        startGame_();
        return Ok();
    }
    // Levels are counted from 1, so the size of the table is also the highest level number.
    const int levels = static_cast<int>(StageDataService::Instance().stageDatas.size());
    if (levels < 1) throw BadArgument("the level table has no levels");
    const int level = IntArg(args, "level", 1, levels);
    if (!app_.world().HasScene(kLevelScene)) throw BadArgument("this build has no level scene yet");
    // The level map offers only the levels up to the best one reached.
    if (level > UserDataManager::BestStage())
        throw BadArgument("level " + std::to_string(level) + " is locked: the best level reached is " +
                          std::to_string(UserDataManager::BestStage()));
    // Chosen on the level map, as a press on the level's cell does: the map checks the energy, and either
    // closes and then loads the level or opens the out-of-energy offer over itself.
    auto* map = DialogManager::Instance()->ShowDialog<ChooseStageBorderUI>();
    if (!map) throw BadArgument("this build has no level map (the dialog ChooseStageBorderUI)");
    // StartGame takes no level argument, so the chosen level is set before the call. By now it has
    // passed the checks, so a refused command leaves the previous choice in place.
    GameManager::curStageId = level;
    map->StartGame();
    ordered_json a = Ok();
    // An ok answer alone does not mean that the level began; when the map opens the offer for more
    // energy, this flag is what tells the caller so.
    a["started"] = map->isStart;
    return a;
}

// Taps a button by name through real input. Exactly one button must match, and the answer is ok
// only if that button's click event fired.
ordered_json Driver::Tap(const json& args) {
    const std::string target = TextArg(args, "target");
    if (target.empty()) throw BadArgument("'target' must name a button");
    const std::vector<std::string> wanted = Split(target);
    std::vector<engine::Button*> matches;
    // Only enabled buttons are candidates. Being interactable is tested later, on the single
    // match, so that a greyed-out button gets its own message and is not reported as not found.
    for (engine::Button* b : app_.world().FindObjectsOfType<engine::Button>())
        if (b->enabled() && Names(PathOf(b->gameObject()), wanted)) matches.push_back(b);
    if (matches.empty()) throw BadArgument("no visible button matches '" + target + "'");
    if (matches.size() > 1) {
        std::string list;
        for (const engine::Button* b : matches) list += (list.empty() ? "" : ", ") + Joined(PathOf(b->gameObject()));
        throw BadArgument(std::to_string(matches.size()) + " buttons match '" + target + "' (" + list +
                          "): give more of the path");
    }
    engine::Button& button = *matches.front();
    const std::string path = Joined(PathOf(button.gameObject()));
    if (!button.IsInteractable()) throw BadArgument("the button " + path + " is not interactable");
    const auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) throw BadArgument("the button " + path + " has no place on the screen");
    const auto corners = rect->ScreenCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and (300,
    // 100) give (200, 70).
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(engine::Screen::width()) ||
        centre.y >= static_cast<float>(engine::Screen::height()))
        throw BadArgument("the button " + path + " is off the screen (scrolled away or placed outside it)");

    bool clicked = false;
    const engine::Event<>::Handler onClick = [&clicked] { clicked = true; };
    // Added before the press because the click is expected during the release; no frame is run in
    // between or afterwards.
    button.onClick.Add(onClick);
    // A click can close the dialog the button belongs to and destroy the button with it. The
    // reference is tested before the handler is taken off; on a button that lives on the handler
    // has to go, since it writes to the local variable clicked.
    const engine::Ref<engine::Button> alive(&button);
    auto& input = app_.GetService<engine::InputService>();
    input.Press(centre);
    input.Release(centre);
    if (alive) alive->onClick.Remove(onClick);
    // The finger went where the button is drawn; something over it (a veil, a dialog) took the tap.
    if (!clicked) throw BadArgument("the tap on " + path + " reached something covering it, not the button");
    ordered_json a = Ok();
    a["path"] = path;
    return a;
}

ordered_json Driver::Key(const json& args) {
    const std::string name = TextArg(args, "name");
    if (name != "escape") throw BadArgument("'name' must be \"escape\" (the back key)");
    app_.GetService<engine::InputService>().Key(engine::InputService::BackKey::Escape);
    return Ok();
}

ordered_json Driver::Rotate() {
    // Called only for its check: it throws when there is no active board.
    Board();
    RotateItem* button = RotateItem::Get();
    if (!button) throw BadArgument("this board has no rotate button");
    if (!button->gameObject().activeInHierarchy())
        throw BadArgument("the rotate button is not shown on level " + std::to_string(GameManager::curStageId.Get()));
    // Calls the button's action directly and not through a tap, so unlike Hammer it does not
    // notice a dialog lying over the button. The answer then gives the rotate mode as it stands
    // after the call.
    button->OnRotate();
    ordered_json a = Ok();
    a["rotate"] = RotateItem::flag.Get();
    return a;
}

// Taps the rotate chooser of one piece, which is on show only while rotate mode is on, so "rotate"
// comes first. A missing "piece" is reported by IntArg as a missing number.
ordered_json Driver::Choose(const json& args) {
    GameField& field = Board();
    const bool parked = args.contains("piece") && args.at("piece").is_string();
    if (parked && args.at("piece").get<std::string>() != "storage")
        throw BadArgument("'piece' must be a tray slot 0..2 or \"storage\"");
    BlockGroup* group = nullptr;
    std::string which;
    if (parked) {
        group = field.StoredGroup();
        which = "the parked piece";
        if (!group) throw BadArgument("the storage slot is empty");
    } else {
        const int slot = IntArg(args, "piece", 0, 2);
        group = PieceInSlot(field, slot);
        which = "the piece in tray slot " + std::to_string(slot);
        if (!group) throw BadArgument("tray slot " + std::to_string(slot) + " is empty");
    }
    // A piece without a chooser and a piece whose chooser is hidden are refused alike; the rotate
    // flag decides which of the two reasons the message gives.
    ChooseItem* chooser = group->rotateChooseItem.Get();
    if (!chooser || !chooser->gameObject().activeInHierarchy())
        throw BadArgument(RotateItem::flag.Get() ? which + " has no other orientation"
                                                 : std::string("rotate mode is off: send rotate first"));
    // A tap, as a finger makes it: pressed and let go within the hold that would pick the piece up.
    const engine::Ref<BlockGroup> piece(group);
    const engine::Vector2 at = ToScreen(Flat(chooser->transform().position()));
    auto& input = app_.GetService<engine::InputService>();
    input.Press(at);
    Step();
    input.Release(at);
    ordered_json a = Ok();
    // Read after the release, so the answer shows the piece as the tap left it. If the piece is
    // gone, the id is null and "turned" is false.
    a["id"] = piece && piece->Data ? json(piece->Data->id) : json(nullptr);
    a["turned"] = piece && piece->rotateChooseItem && piece->rotateChooseItem->isRotate;
    return a;
}

ordered_json Driver::Hammer() {
    HammerUI* hammer = HammerUI::inst.Get().Get();
    if (!hammer || !GameField::inst.Get())
        throw BadArgument("there is no hammer button (the hammer lives on a level's playing HUD)");
    if (!hammer->gameObject().activeInHierarchy())
        throw BadArgument("the hammer button is hidden: the player has not unlocked the hammer yet");
    engine::Button* button = hammer->button.Get();
    if (!button) throw BadArgument("the hammer button has no button to press");
    // Pressed where it is drawn, as a finger would, so that a dialog or veil over it takes the tap.
    ordered_json a = Tap({{"target", Joined(PathOf(button->gameObject()))}});
    a["armed"] = HammerUI::isReady.Get();
    return a;
}
