#pragma once
// A callback of the native plugin: a method, by name, of the scene object named `objectName`, with one
// text argument.
#include <string>

struct PluginMessage {
    std::string objectName;
    std::string method;
    std::string argument;

    bool operator==(const PluginMessage&) const = default;
};
