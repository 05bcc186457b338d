#pragma once
#include <stdexcept>

namespace engine {

// No font that can show Chinese: the game cannot show its texts and stops at start with this message.
class FontMissingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
