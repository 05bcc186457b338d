#include "Driver.h"

#include "engine/FrameLoop.h"
#include "engine/SaveStore.h"
#include "engine/render/RenderService.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A bad argument: answered as an error, the driver goes on.
struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double NumberArg(const json& args, const char* name, std::optional<double> fallback = std::nullopt) {
    if (!args.contains(name)) {
        if (fallback) return *fallback;
        throw BadArgument(std::string("missing number '") + name + "'");
    }
    const json& v = args.at(name);
    if (!v.is_number()) throw BadArgument(std::string("'") + name + "' must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw BadArgument(std::string("'") + name + "' must be finite");
    return d;
}

std::string TextArg(const json& args, const char* name) {
    if (!args.contains(name) || !args.at(name).is_string())
        throw BadArgument(std::string("missing text '") + name + "'");
    return args.at(name).get<std::string>();
}

ordered_json Ok() { return ordered_json{{"ok", true}}; }

} // namespace

Driver::Driver(engine::Application& app) : app_(app) {
    commands_["advance"] = [this](const json& a) { return Advance(a); };
    commands_["clock"] = [this](const json& a) { return SetClock(a); };
    commands_["state"] = [this](const json&) { return State(); };
    commands_["record"] = [this](const json& a) { return Record(a); };
    commands_["screenshot"] = [this](const json& a) {
        const std::string path = TextArg(a, "path");
        if (!app_.GetService<engine::RenderService>().Screenshot(path))
            throw BadArgument("could not write a screenshot to '" + path + "'");
        return Ok();
    };
    commands_["pause"] = [this](const json&) {
        app_.SetPaused(true);
        return Ok();
    };
    commands_["resume"] = [this](const json&) {
        app_.SetPaused(false);
        return Ok();
    };
    commands_["quit"] = [this](const json&) {
        app_.Quit();
        return Ok();
    };
}

std::string Driver::Handle(const std::string& line) {
    ordered_json answer;
    try {
        const json cmd = json::parse(line);
        if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string())
            throw BadArgument("expected an object with a text field 'cmd'");
        const std::string name = cmd["cmd"].get<std::string>();
        auto it = commands_.find(name);
        if (it == commands_.end()) throw BadArgument("unknown command '" + name + "'");
        if (app_.hasQuit() && name != "record") throw BadArgument("the application has quit");
        answer = it->second(cmd);
    } catch (const json::parse_error& e) {
        answer = {{"ok", false}, {"error", std::string("not JSON: ") + e.what()}};
    } catch (const std::exception& e) {
        answer = {{"ok", false}, {"error", e.what()}};
    }
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!app_.hasQuit() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Handle(line) << '\n' << std::flush;
    }
    app_.Quit();
}

ordered_json Driver::Advance(const json& args) {
    const double seconds = NumberArg(args, "seconds");
    const double fps = NumberArg(args, "fps", 60.0);
    if (seconds < 0) throw BadArgument("'seconds' must not be negative");
    if (fps <= 0 || fps > 1000) throw BadArgument("'fps' must be between 0 and 1000");
    const auto frames = static_cast<uint64_t>(std::llround(seconds * fps));
    const uint64_t ran = engine::FrameLoop::RunFixed(app_, 1.0 / fps, frames);
    ordered_json a = Ok();
    a["frames"] = ran;
    return a;
}

ordered_json Driver::SetClock(const json& args) {
    if (args.contains("now")) {
        const std::string text = TextArg(args, "now");
        auto t = engine::DateTime::Parse(text);
        if (!t) throw BadArgument("'now' must be YYYY-MM-DDTHH:MM:SS, got '" + text + "'");
        app_.clock().Set(*t);
    } else if (args.contains("add")) {
        app_.clock().Add(NumberArg(args, "add"));
    } else {
        throw BadArgument("give 'now' or 'add'");
    }
    return Ok();
}

ordered_json Driver::State() {
    ordered_json a = Ok();
    a["scene"] = app_.world().activeScene();
    a["frame"] = app_.time().frameCount;
    a["now"] = app_.clock().Now().ToIsoString();
    return a;
}

ordered_json Driver::Record(const json& args) {
    const std::string key = TextArg(args, "key");
    auto& store = app_.GetService<engine::SaveStore>();
    ordered_json a = Ok();
    if (auto text = store.Load(key)) a["record"] = *text;
    else a["record"] = nullptr;
    return a;
}
