#pragma once
// Hands analytics events and player properties to the plugin's analytics class as compact JSON text.
// Without the plugin (a desktop run) nothing leaves the machine: each text goes to the log as
// "Track:", "UserSet:" or "UserAdd:" followed by the text, and is kept for the driver to read.
#include "engine/AppStatic.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class TrackingManager {
public:
    using Json = nlohmann::ordered_json;

    // What went out, for the driver: `op` is "Track", "UserSet" or "UserAdd", `text` the JSON text.
    struct Sent {
        std::string op;
        std::string text;
    };

    // [eid, eventObj] as the event; a null or empty eventObj leaves the second element out: ["eid"].
    static void Track(const std::string& eid, const Json& eventObj = Json());
    // Player properties that replace earlier values.
    static void UserSet(const Json& json);
    // Player properties to add to.
    static void UserAdd(const Json& json);

    // The compact text the plugin gets. Texts that are not valid UTF-8 are repaired, never thrown over.
    static std::string Compact(const Json& json);

    // Texts kept since the last call (desktop runs only), oldest first; the keeping starts again empty.
    static std::vector<Sent> TakeSent();

private:
    static void Send(const char* op, const char* method, const std::string& text);

    // Enough for any stretch between two driver reads; older texts go first when nobody reads them.
    static constexpr size_t kKeptAtMost = 512;
    inline static engine::AppStatic<std::vector<Sent>> sent_;
};
