#pragma once
// Facts about the device the game runs on. The run's settings can stand in for them ("language"), so a
// test or a screenshot does not depend on the machine it runs on.
#include <string>

namespace engine {

class Device {
public:
    // The operating system, as SDL names it: "Linux", "Windows", "Android", "iOS"...
    static std::string Platform();
    // The user's first preferred language as a lower-case ISO 639 code ("zh", "en"); the run's setting
    // "language" when given; empty when the system does not say.
    static std::string Language();
    // An identifier of this installation: made up once, from the system's random source, and kept in the
    // preferences, so it stays the same from run to run and says nothing about the hardware.
    static std::string UniqueIdentifier();

    static constexpr const char* kUniqueIdentifierKey = "deviceUniqueIdentifier";
};

} // namespace engine
