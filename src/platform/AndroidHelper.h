#pragma once
// Calls static methods of the native plugin's classes. Only a phone build has the plugin: it installs
// `backend`; elsewhere every call does nothing and yields an empty text (false).
#include "engine/AppStatic.h"

#include <functional>
#include <string>
#include <vector>

class AndroidHelper {
public:
    using Backend =
        std::function<std::string(const std::string& className, const std::string& method, const std::vector<std::string>& args)>;
    inline static engine::AppStatic<Backend> backend;

    // Whether the plugin is there: only a phone build installs it.
    static bool OnPhone() { return static_cast<bool>(backend.Get()); }

    // The method's text result ("true"/"false" for a boolean one); empty without the plugin.
    static std::string CallAndroidStatic(const std::string& className, const std::string& method,
                                         const std::vector<std::string>& args = {}) {
        const Backend& b = backend.Get();
        return b ? b(className, method, args) : std::string();
    }
};
