/*
 * Covers the small helpers: number formatting with magnitude symbols, powers, random picks,
 * searches and Bezier curves. Most are checked by plain calls against worked values; the parent
 * search and the Bezier flight need objects in the fixture's world, and the flight also needs
 * frames to pass.
 */
#include "fixtures/AppFixture.h"

#include "framework/BezierMove.h"
#include "framework/BezierUtils.h"
#include "framework/Utils.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <list>
#include <set>

namespace {

class UtilsTest : public AppFixture {};

TEST_F(UtilsTest, NumberSymbolsRunFromNothingToZZ) {
    const auto& s = Utils::numberSymbols();
    // One empty entry, four single symbols at 1 to 4, then 26 * 26 = 676 pairs from index 5 on: 1
    // + 4 + 676 = 681.
    ASSERT_EQ(s.size(), 681u);
    EXPECT_EQ(s[0], "");
    EXPECT_EQ(s[4], "T");
    EXPECT_EQ(s[5], "AA");
    EXPECT_EQ(s[6], "AB");
    EXPECT_EQ(s[680], "ZZ");
}

TEST_F(UtilsTest, ConvertToSymbol) {
    struct Case {
        double data;
        int decimals;
        const char* text;
    };
    // Halves go to the even neighbour: 2.5M gives 2M, 3.5M gives 4M. Below a thousand the decimals
    // are ignored, so 12.5 gives 12. The symbol is chosen before rounding, so 999.5 becomes 1000
    // and not 1K. 1e15 is 1000 to the fifth, which is symbol 5, AA.
    const Case cases[] = {
        {0, 1, "0"},         {999, 2, "999"},        {1500, 1, "1.5K"},    {1000, 1, "1K"},
        {2500000, 0, "2M"},  {3500000, 0, "4M"},     {1234567, 2, "1.23M"}, {999.5, 0, "1000"},
        {1e15, 1, "1AA"},    {12.5, 3, "12"},        {13.5, 3, "14"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::ConvertToSymbol(c.data, c.decimals), c.text) << c.data;
}

TEST_F(UtilsTest, PowMultipliesAndIsOneForNoPower) {
    EXPECT_EQ(Utils::Pow(2, 10), 1024);
    EXPECT_EQ(Utils::Pow(5, 0), 1);
    // A negative power counts as no power, not as a fraction.
    EXPECT_EQ(Utils::Pow(5, -3), 1);
}

TEST_F(UtilsTest, RandomPicksCoverTheCollectionAndEmptyGivesTheDefault) {
    EXPECT_EQ(Utils::GetRandom(std::vector<int>{}), 0);
    const std::list<int> from{4, 5, 6};
    std::set<int> seen;
    // With 200 draws from three values, the chance of missing one is negligible.
    for (int i = 0; i < 200; ++i) seen.insert(Utils::GetRandom(from));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));

    const std::vector<int> list{1, 2, 2, 3, 9};
    std::vector<int> shuffled = Utils::ListRandom(list);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    // The input is already in order, so sorting the shuffled copy must give it back. The order
    // itself is not checked, as a shuffle may leave it unchanged.
    EXPECT_EQ(sorted, list) << "the same elements, duplicates kept";
}

TEST_F(UtilsTest, FindInParentsAndGFind) {
    struct Marker : engine::Component {};
    auto* root = engine::GameObject::Create("root");
    auto* mid = engine::GameObject::Create("mid", root);
    auto* leaf = engine::GameObject::Create("leaf", mid);
    EXPECT_EQ(Utils::FindInParents<Marker>(leaf), nullptr);
    auto* m = root->AddComponent<Marker>();
    EXPECT_EQ(Utils::FindInParents<Marker>(leaf), m);
    EXPECT_EQ(Utils::FindInParents<Marker>(nullptr), nullptr);

    const std::vector<int> v{1, 4, 9, 16};
    // The first match wins: 16 qualifies too. The result is an optional, empty when nothing
    // matches.
    EXPECT_EQ(Utils::GFind<int>(v, [](const int& x) { return x > 5; }), 9);
    EXPECT_FALSE(Utils::GFind<int>(v, [](const int& x) { return x > 50; }).has_value());
}

TEST_F(UtilsTest, BezierFlightEndsAtItsTargetAfterItsTime) {
    // At 0.5 the quadratic weights are 1/4, 1/2, 1/4, giving x = 0.5 + 0.5 = 1 and y = 1. The
    // cubic weights are 1/8, 3/8, 3/8, 1/8, giving x = 1.125 + 0.375 = 1.5 and y = 2.25.
    EXPECT_EQ(BezierUtils::Bezier2({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), (engine::Vector3{1, 1, 0}));
    EXPECT_EQ(BezierUtils::Bezier3({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}, 0.5f), (engine::Vector3{1.5f, 2.25f, 0}));

    auto* o = engine::GameObject::Create("coin");
    auto flight = BezierUtils::DoBezier(o->transform(), {0, 3, 0}, {2, 0, 0}, 0.5f, 10);
    ASSERT_TRUE(flight);
    Frames(10);
    const engine::Vector3 mid = o->transform().position();
    EXPECT_GT(mid.y, 0.5f) << "it bows towards the control point";
    Frames(25);
    EXPECT_NEAR(o->transform().position().x, 2, 1e-4);
    EXPECT_NEAR(o->transform().position().y, 0, 1e-4);
    Frame();
    EXPECT_FALSE(flight) << "the flight frees itself";
    // The handle is empty by now, but the component that carried the flight stays on the object.
    EXPECT_NE(o->GetComponent<BezierMove>(), nullptr);
}

} // namespace
