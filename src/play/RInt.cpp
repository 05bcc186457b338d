#include "play/RInt.h"

#include "engine/Random.h"

#include <climits>

int RInt::GetValue(int t) const {
    if (!isRandom) return value.GetValue(t);
    const int low = min.GetValue(t);
    const int high = max.GetValue(t);
    // The engine's integer range leaves out its upper end.
    return engine::Random::Range(low, high == INT_MAX ? high : high + 1);
}
