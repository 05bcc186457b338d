/*
 * Maps raw 32-bit draws onto ranges and forwards the static Random calls to the current
 * application's generator.
 */
#include "engine/Random.h"

#include "engine/Application.h"

namespace engine {

int Rng::Range(int a, int b) {
    // An empty range uses up no draw.
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Lemire's multiply-shift with rejection: unbiased for any span below 2^32.
    uint64_t m = static_cast<uint64_t>(Next()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // Only low words under this threshold are redrawn. For Range(10, 13) the span is 3 and the
        // threshold 1; a draw of 0x80000000 gives a high word of 1, so 11.
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(Next()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<int64_t>(m >> 32));
}

float Rng::Range(float a, float b) {
    // Dividing by 2^32 - 1 lets u reach exactly 1.
    const double u = static_cast<double>(Next()) / 4294967295.0;
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

Rng& Random::Generator() { return Application::Current().random(); }
int Random::Range(int a, int b) { return Generator().Range(a, b); }
float Random::Range(float a, float b) { return Generator().Range(a, b); }
float Random::value() { return Generator().Value(); }
void Random::InitState(uint32_t seed) { Generator().Seed(seed); }

} // namespace engine
