#pragma once
// A plugin call that threw on the plugin's side (or named a class or method the plugin lacks). `what()`
// is the plugin's own account: the exception's class and message, "java.lang.IllegalStateException: no
// network".
#include <stdexcept>
#include <string>

class PluginException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
