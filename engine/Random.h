#pragma once
// The shared random generator. The mapping from raw bits to ranges is our own, so a seed gives the same
// sequence with every standard library.
#include <cstdint>
#include <random>

namespace engine {

class Rng {
public:
    explicit Rng(uint32_t seed = 5489u) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }

    // [a, b-1]; a when b <= a.
    int Range(int a, int b);
    // [a, b], both ends included.
    float Range(float a, float b);
    // [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    uint32_t Next() { return static_cast<uint32_t>(gen_()); }

private:
    std::mt19937 gen_;
};

// The application's generator, reached statically as game code expects.
class Random {
public:
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float value();
    static void InitState(uint32_t seed);
    static Rng& Generator();
};

} // namespace engine
