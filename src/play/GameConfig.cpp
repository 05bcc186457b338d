/*
 * Runs through the difficulty bands; one whose first share gives nothing still overwrites the
 * second and third shares.
 */
#include "play/GameConfig.h"

void GameConfig::ApplyHardMode(int level, float& first, float& second, float& third) const {
    for (const HardMode& band : hardMode) {
        if (!band.Applies(level)) continue;
        if (const auto share = band.FirstShare(level)) first = *share;
        second = static_cast<float>(band.percentB);
        third = static_cast<float>(band.percentC);
    }
}
