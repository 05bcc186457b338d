/*
 * Checks the ranges and repeatability of the random generator, first on separate Rng objects and
 * then on the generator that Random shares across the application. Seeds are fixed, so a passing
 * run stays a passing run.
 */
#include "fixtures/AppFixture.h"

#include "engine/Random.h"

#include <set>
#include <vector>

using namespace engine;

namespace {

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndReachesEveryValue) {
    Rng rng(7);
    std::set<int> seen;
    // With 2000 draws over ten values, missing one of them by chance is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        const int v = rng.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(rng.Range(4, 4), 4) << "an empty range gives its lower bound";
    // Bounds in the wrong order also give the first argument.
    EXPECT_EQ(rng.Range(5, 2), 5);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(rng.Range(-3, -2), -3);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Rng rng(1);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = rng.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Draws must come within 0.001 of either end, and the checks above allow the ends themselves.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Rng a(99), b(99), c(100);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 50; ++i) {
        va.push_back(a.Range(0, 1000));
        vb.push_back(b.Range(0, 1000));
        vc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
}

class SharedRandomTest : public AppFixture {};

TEST_F(SharedRandomTest, TheApplicationsGeneratorIsSeededFromItsOptions) {
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 100));
    // A new application starts its generator again from the same seed, although the first twenty
    // draws had moved it on.
    StartApp();
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(Random::Range(0, 100));
    EXPECT_EQ(first, second);
    Random::InitState(5);
    Rng same(5);
    // The wide range makes an accidental match very unlikely.
    EXPECT_EQ(Random::Range(0, 1 << 30), same.Range(0, 1 << 30));
}

} // namespace
