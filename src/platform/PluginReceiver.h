#pragma once
// A component the plugin's callbacks can reach: the callback's method name picks one of the component's
// own handlers. Only names it knows are taken; it answers false to any other.
#include <string>

class PluginReceiver {
public:
    virtual ~PluginReceiver() = default;
    virtual bool OnPluginMessage(const std::string& method, const std::string& argument) = 0;
};
