/*
 * Turns hex text such as "#FF8000" into a Color, two digits per part, and gives nothing for a
 * wrong length or a non-hex character.
 */
#include "engine/Color.h"

namespace engine {

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // With six digits the fourth part keeps its 1.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int v = 0;
        for (char c : hex.substr(i * 2, 2)) {
            v *= 16;
            if (c >= '0' && c <= '9') v += c - '0';
            else if (c >= 'a' && c <= 'f') v += c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v += c - 'A' + 10;
            else return std::nullopt;
        }
        // "80" gives v = 128, about 0.502.
        parts[i] = static_cast<float>(v) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

} // namespace engine
