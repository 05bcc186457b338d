/*
 * Makes the engine's exclusive upper end inclusive by adding one, except at INT_MAX, where that
 * would overflow.
 */
#include "play/RandomInt.h"

#include "engine/Random.h"

#include <climits>

int RandomInt::GetValue() const {
    if (!isRandom) return value;
    return engine::Random::Range(min, max == INT_MAX ? max : max + 1);
}
