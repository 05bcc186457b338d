/*
 * Reports the platform, the language and an installation id, from SDL and from the application.
 * Language tests Application::Exists() before it reads the setting; UniqueIdentifier reaches
 * Preferences through Application::Current().
 */
#include "engine/Device.h"

#include "engine/Application.h"
#include "engine/Preferences.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <random>

namespace engine {

std::string Device::Platform() { return SDL_GetPlatform(); }

std::string Device::Language() {
    if (Application::Exists()) {
        const std::string set = Application::Current().Setting("language");
        if (!set.empty()) return set;
    }
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        // The locale list is one allocation, so one free releases it, once the code is copied out.
        SDL_free(locales);
    }
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string Device::UniqueIdentifier() {
    auto& prefs = Application::Current().GetService<Preferences>();
    std::string id = prefs.GetString(kUniqueIdentifierKey);
    if (!id.empty()) return id;
    std::random_device source;
    char digits[33];
    // Each write ends in a zero that the next one overwrites; the last lands at index 32, hence 33
    // characters.
    for (int i = 0; i < 4; ++i) std::snprintf(digits + 8 * i, 9, "%08x", static_cast<unsigned>(source()));
    id.assign(digits, 32);
    prefs.SetString(kUniqueIdentifierKey, id);
    prefs.Save();
    return id;
}

} // namespace engine
