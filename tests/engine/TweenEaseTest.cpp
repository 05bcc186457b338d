#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    double at02, at05, at07;
};

// Values worked out by hand from the curve formulas at t = 0.2, 0.5 and 0.7, with overshoot 1.70158.
const std::vector<EaseCase> kCases = {
    {"Linear", Ease::Linear, 0.2, 0.5, 0.7},
    {"InQuad", Ease::InQuad, 0.04, 0.25, 0.49},
    {"OutQuad", Ease::OutQuad, 0.36, 0.75, 0.91},
    {"InOutQuad", Ease::InOutQuad, 0.08, 0.5, 0.82},
    {"InCubic", Ease::InCubic, 0.008, 0.125, 0.343},
    {"OutCubic", Ease::OutCubic, 0.488, 0.875, 0.973},
    {"InOutCubic", Ease::InOutCubic, 0.032, 0.5, 0.892},
    {"InSine", Ease::InSine, 0.0489434837, 0.2928932188, 0.5460095003},
    {"OutSine", Ease::OutSine, 0.3090169944, 0.7071067812, 0.8910065242},
    {"InOutSine", Ease::InOutSine, 0.0954915028, 0.5, 0.7938926261},
    {"InBack", Ease::InBack, -0.04645056, -0.0876975, 0.09286774},
    {"OutBack", Ease::OutBack, 0.70580224, 1.0876975, 1.08019954},
    {"InOutBack", Ease::InOutBack, -0.092555656, 0.5, 1.078833484},
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, MatchesItsFormulaAtSamplePoints) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, 0.2), c.at02, 1e-9);
    EXPECT_NEAR(EaseValue(c.ease, 0.5), c.at05, 1e-9);
    EXPECT_NEAR(EaseValue(c.ease, 0.7), c.at07, 1e-9);
}

TEST_P(EaseCurve, StartsAtZeroAndEndsAtOne) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(EaseValue(c.ease, 1.0), 1.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Tween, EaseCurve, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EaseCase>& i) { return std::string(i.param.name); });

struct MirrorCase {
    const char* name;
    Ease in, out, inOut;
};

// Each Out curve is its In curve turned half a turn, and each InOut is the In curve squeezed into the
// first half followed by the Out curve in the second. Checked densely, this catches a sign or a factor
// wrong anywhere along a curve, not only at the sample points.
const std::vector<MirrorCase> kMirrors = {
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
};

class EaseFamily : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(EaseFamily, OutMirrorsInAndInOutJoinsBothHalves) {
    const MirrorCase& c = GetParam();
    for (int k = 0; k <= 100; ++k) {
        const double t = k / 100.0;
        EXPECT_NEAR(EaseValue(c.out, t), 1 - EaseValue(c.in, 1 - t), 1e-12) << "t=" << t;
        const double joined = t < 0.5 ? EaseValue(c.in, 2 * t) / 2 : 0.5 + EaseValue(c.out, 2 * t - 1) / 2;
        EXPECT_NEAR(EaseValue(c.inOut, t), joined, 1e-12) << "t=" << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Tween, EaseFamily, ::testing::ValuesIn(kMirrors),
                         [](const ::testing::TestParamInfo<MirrorCase>& i) { return std::string(i.param.name); });

TEST(TweenEase, OvershootShapesTheBackCurves) {
    // No overshoot leaves the plain cubic; more swings further.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5, 0), 0.125, 1e-12);
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5, 0), EaseValue(Ease::OutCubic, 0.5), 1e-12);
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5, 3.0), 1.25, 1e-12);
    for (int k = 0; k <= 100; ++k) {
        const double t = k / 100.0;
        EXPECT_NEAR(EaseValue(Ease::OutBack, t, 2.5), 1 - EaseValue(Ease::InBack, 1 - t, 2.5), 1e-12);
    }
}

TEST(TweenEase, InBackDipsAboutTenPercentWithTheDefaultOvershoot) {
    double lowest = 1;
    for (int k = 0; k <= 1000; ++k) lowest = std::min(lowest, EaseValue(Ease::InBack, k / 1000.0));
    EXPECT_NEAR(lowest, -0.1, 0.001);
}

} // namespace
