/*
 * Applies the difficulty bands to the generator's shares and rejects energy settings out of range
 * when a record is validated.
 */
#include "play/GameConfig.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// As the author wrote it: 0.1, not the double nearest the float.
std::string FloatText(float v) {
    std::array<char, 64> buf{};
    const auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return ec == std::errc() ? std::string(buf.data(), ptr) : std::string("?");
}

} // namespace

void GameConfig::ApplyHardMode(int level, float& first, float& second, float& third) const {
    for (const HardMode& band : hardMode) {
        if (!band.Applies(level)) continue;
        // Only the first share can fail to evaluate; the band's other two are taken even when it
        // does.
        if (const auto share = band.FirstShare(level)) first = *share;
        second = static_cast<float>(band.percentB);
        third = static_cast<float>(band.percentC);
    }
}

void GameConfig::Validate(const nlohmann::json& json) const {
    // The finite check is needed for NaN, which compares false with 1 and would pass the range
    // test alone.
    if (!std::isfinite(RecoverEnergyTime) || RecoverEnergyTime < 1)
        JsonData::FailField(json, "RecoverEnergyTime",
                            "the energy recovery interval must be at least 1 second, but is " +
                                FloatText(RecoverEnergyTime));
    if (MaxEnergy < 0)
        JsonData::FailField(json, "MaxEnergy", "the energy cap cannot be below 0, but is " + std::to_string(MaxEnergy));
}
