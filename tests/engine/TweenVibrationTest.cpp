/*
 * Checks punch and shake tweens at two levels. The plain cases call Vibration::Punch and
 * Vibration::Shake and compare the returned track: offsets from the start position, one duration
 * per offset and, for punches, the ease. The fixture cases run the same motions on a box through
 * Tweens and look at its transform frame by frame. Both levels lean on the last offset being
 * exactly zero, which is why the end of a motion is compared with EXPECT_EQ while the swings get a
 * tolerance. Shakes also depend on the order of random draws, so those cases replay or reseed the
 * generator.
 */
#include "fixtures/TweenFixture.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/Vibration.h"

#include <cmath>
#include <numbers>
#include <vector>

using namespace engine;

namespace {

// A failure in here is reported at these lines, not at the caller's, and does not stop the calling
// test.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// --- punches ---

TEST(TweenPunch, WorkedExampleHasThreeSegmentsOutwardBackAndHome) {
    const Vector3 p{0.2f, 0.2f, 0};
    const Vibration::Track track = Vibration::Punch(p, 0.3, 10);
    // The size checks are asserts because the lines below index three entries.
    ASSERT_EQ(track.offsets.size(), 3u);
    ASSERT_EQ(track.durations.size(), 3u);
    // Segment i gets a share of i + 1 out of 1 + 2 + 3 = 6, so 0.3 s splits into 0.05, 0.10 and
    // 0.15 s: the swings slow down towards the end.
    EXPECT_NEAR(track.durations[0], 0.05, 1e-12);
    EXPECT_NEAR(track.durations[1], 0.10, 1e-12);
    EXPECT_NEAR(track.durations[2], 0.15, 1e-12);
    ExpectNear(track.offsets[0], p);
    ExpectNear(track.offsets[1], p * (-2.0f / 3));
    EXPECT_EQ(track.offsets[2], Vector3::zero());
    EXPECT_EQ(track.ease, Ease::OutQuad);
}

struct SegmentCase {
    double duration;
    int vibrato, segments;
};

// The product is cut down to a whole number, then raised to two if smaller: 0.5 s x 7 = 3.5 gives
// 3, and 0.1 s x 10 = 1 gives 2. With a single segment there would be no swing out before the
// return home.
TEST(TweenPunch, SegmentCountIsVibratoTimesDurationAtLeastTwo) {
    const std::vector<SegmentCase> cases = {
        {0.3, 10, 3}, {1.0, 10, 10}, {0.5, 7, 3}, {0.1, 10, 2}, {0.05, 1, 2},
        {0.57, 100, 57}, // 56.99999... in floating point; the intended count survives
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Vibration::SegmentCount(c.duration, c.vibrato), c.segments)
            << c.duration << " s at vibrato " << c.vibrato;
        EXPECT_EQ(Vibration::Punch({1, 0, 0}, c.duration, c.vibrato).offsets.size(), static_cast<size_t>(c.segments));
    }
}

// Swing i has the size (5 - i) / 5, and the odd swings, which go backwards, are also multiplied by
// the elasticity. At 0.5 the second offset is -0.8 x 0.5 = -0.4 while the third stays at 0.6. At 0
// the punch falls back to the start but does not pass it.
TEST(TweenPunch, SwingsAlternateAndWeakenWithElasticity) {
    const Vector3 p{0, 1, 0};
    struct Case {
        float elasticity;
        std::vector<float> y; // offsets of a 5-segment punch
    };
    const std::vector<Case> cases = {
        {1.0f, {1, -0.8f, 0.6f, -0.4f, 0}},
        {0.5f, {1, -0.4f, 0.6f, -0.2f, 0}},
        {0.0f, {1, 0, 0.6f, 0, 0}},
        {3.0f, {1, -0.8f, 0.6f, -0.4f, 0}}, // clamped to 1
    };
    for (const auto& c : cases) {
        const auto track = Vibration::Punch(p, 0.5, 10, c.elasticity);
        ASSERT_EQ(track.offsets.size(), c.y.size());
        for (size_t i = 0; i < c.y.size(); ++i)
            EXPECT_NEAR(track.offsets[i].y, c.y[i], 1e-6) << "elasticity " << c.elasticity << ", offset " << i;
        // Elasticity changes how far the swings go, not the time they take: the durations still
        // add up to the whole 0.5 s.
        double total = 0;
        for (double d : track.durations) total += d;
        EXPECT_NEAR(total, 0.5, 1e-12);
    }
}

class TweenVibrationTest : public TweenFixture {};

TEST_F(TweenVibrationTest, PunchFollowsItsSegmentsWithOutQuadAndEndsExactlyAtTheStart) {
    const Vector3 start{1.25f, -0.5f, 0};
    const Vector3 p{0.2f, 0.2f, 0};
    Transform& box = Box(start);
    // A user ease has no say in a punch's shape.
    Tweens::PunchPosition(box, p, 0.3).SetEase(Ease::InCubic);
    // Frames that land on the segment ends (0.05, 0.15, 0.3 s) and their middles.
    const std::vector<std::pair<double, Vector3>> steps = {
        {0.025, p * 0.75f},          // half way through the first segment: OutQuad gives 3/4
        {0.025, p},                  // first segment ends on +P
        {0.050, p * -0.25f},         // half way from +P to -2/3 P
        {0.050, p * (-2.0f / 3)},    // second segment ends on -2/3 P
        {0.075, p * (-1.0f / 6)},    // half way home
    };
    // The first number is the length of a frame, not a point in time, so the steps add up: 0.025,
    // 0.05, 0.10, 0.15 and 0.225 s. The third row checks as 1 - 0.75 x 5/3 = -0.25, since the
    // second segment covers 5/3 of P.
    for (const auto& [dt, offset] : steps) {
        Frame(dt);
        ExpectNear(box.localPosition(), start + offset, 2e-6f);
    }
    // The frames now total 0.3 s, the whole duration. The position must equal the start bit for
    // bit, so no rounding from the swings may be left in it.
    Frame(0.075);
    EXPECT_EQ(box.localPosition(), start);
}

// Scale and rotation run together on one box, so this also shows that the two tweens leave each
// other's values alone. The 24 frames cover 0.4 s at 1/60 s each; the check after 12 proves that
// both really moved before they came home.
TEST_F(TweenVibrationTest, PunchScaleAndRotationReturnExactlyToWhereTheyWere) {
    Transform& box = Box();
    box.SetLocalScale({0.9f, 1.1f, 1});
    box.SetLocalEulerAngles({0, 0, 33.3f});
    Tweens::PunchScale(box, {0.3f, 0.3f, 0}, 0.4, 8, 0.6f);
    Tweens::PunchRotation(box, {0, 0, 25}, 0.4);
    Frames(12);
    EXPECT_NE(box.localScale(), Vector3(0.9f, 1.1f, 1));
    EXPECT_NE(box.localEulerAngles().z, 33.3f);
    Frames(12);
    EXPECT_EQ(box.localScale(), Vector3(0.9f, 1.1f, 1));
    EXPECT_EQ(box.localEulerAngles(), Vector3(0, 0, 33.3f));
}

// --- shakes ---

TEST(TweenShake, AnglesComeFromTheGeneratorInOrderTurningAboutHalfACircle) {
    Rng rng(777);
    // A second generator with the same seed gives the same draws, so the expected angles can be
    // worked out beside the real ones.
    Rng replay(777);
    const float r = 30;
    const auto track = Vibration::Shake(0.5, {2, 2, 0}, 10, r, false, rng);
    ASSERT_EQ(track.offsets.size(), 5u);
    // The first angle is the first draw; each later one turns by -180 plus the next draw.
    constexpr double kDeg = std::numbers::pi / 180;
    double a = replay.Range(0.0f, 360.0f);
    for (size_t i = 0; i + 1 < track.offsets.size(); ++i) {
        if (i > 0) a = a - 180 + replay.Range(-r, r);
        ExpectNear(track.offsets[i], {static_cast<float>(2 * std::cos(a * kDeg)),
                                      static_cast<float>(2 * std::sin(a * kDeg)), 0});
    }
    EXPECT_EQ(track.offsets.back(), Vector3::zero());
    // Equal next values mean both generators have been advanced equally. An extra draw inside
    // Shake would shift whatever random values come after it.
    EXPECT_EQ(rng.Next(), replay.Next()) << "one draw per segment but the last, no more";
}

// With five segments and fading, swing i has length 1.5 x (5 - i) / 5 and lasts (i + 1) / 15 of
// the 0.5 s. Without fading the lengths stay at 1.5 and the time is split evenly. In both cases
// the last offset is zero.
TEST(TweenShake, FadeOutShrinksTheSwingsAndLengthensTheSegments) {
    struct Case {
        bool fadeOut;
        std::vector<float> lengths;
        std::vector<double> durations;
    };
    const std::vector<Case> cases = {
        {true, {1.5f, 1.2f, 0.9f, 0.6f, 0}, {0.5 / 15, 1.0 / 15, 1.5 / 15, 2.0 / 15, 2.5 / 15}},
        {false, {1.5f, 1.5f, 1.5f, 1.5f, 0}, {0.1, 0.1, 0.1, 0.1, 0.1}},
    };
    for (const auto& c : cases) {
        Rng rng(5);
        const auto track = Vibration::Shake(0.5, {1.5f, 1.5f, 0}, 10, 90, c.fadeOut, rng);
        ASSERT_EQ(track.offsets.size(), c.lengths.size());
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            EXPECT_NEAR(track.offsets[i].Length(), c.lengths[i], 1e-5) << "fade " << c.fadeOut << ", " << i;
            EXPECT_NEAR(track.durations[i], c.durations[i], 1e-12) << "fade " << c.fadeOut << ", " << i;
        }
    }
}

TEST(TweenShake, NoRandomnessShakesAlongOneLine) {
    Rng rng(99);
    const auto track = Vibration::Shake(1.0, {1, 1, 0}, 10, 0, true, rng);
    const Vector3 first = track.offsets[0];
    for (size_t i = 1; i + 1 < track.offsets.size(); ++i) {
        const Vector3 o = track.offsets[i];
        // The cross product of two vectors in the plane is zero when they lie on one line; the
        // sign of the dot product below tells which way along it the swing points.
        EXPECT_NEAR(first.x * o.y - first.y * o.x, 0, 1e-5) << i;
        const float along = first.x * o.x + first.y * o.y;
        if (i % 2 == 1) {
            EXPECT_LT(along, 0.0f) << "odd swings point back, " << i;
        } else {
            EXPECT_GT(along, 0.0f) << "even swings point out again, " << i;
        }
    }
}

TEST(TweenShake, ConsecutiveSwingsTurnByHalfACircleGiveOrTakeTheRandomness) {
    Rng rng(2024);
    const float r = 40;
    const auto track = Vibration::Shake(2.0, {1, 1, 0}, 10, r, false, rng);
    for (size_t i = 1; i + 1 < track.offsets.size(); ++i) {
        const Vector3 a = track.offsets[i - 1], b = track.offsets[i];
        const double cosTurn = (a.x * b.x + a.y * b.y) / (a.Length() * b.Length());
        // With r = 40 the turn lies between 140 and 220 degrees, and the cosine over that range is
        // at most cos 140 = -0.766. One upper bound therefore covers both directions of turn.
        EXPECT_LE(cosTurn, std::cos((180 - r) * std::numbers::pi / 180) + 1e-5) << i;
    }
}

// Starts a new application for each run, so one test can compare several runs that differ in the
// seed or in the draws around the shake.
class TweenShakeTest : public TweenVibrationTest {
protected:
    // The local positions a default shake shows, frame by frame, in a fresh application seeded `seed`;
    // `drawsBefore` and `drawsAfter` use the generator around the shake's creation.
    std::vector<Vector3> Run(uint32_t seed, int drawsBefore = 0, int drawsAfter = 0) {
        auto options = DefaultOptions();
        options.seed = seed;
        StartApp(options);
        Transform& box = Box({0.5f, 0.5f, 0});
        for (int i = 0; i < drawsBefore; ++i) Random::value();
        Tweens::ShakePosition(box, 0.5, 0.3f);
        for (int i = 0; i < drawsAfter; ++i) Random::value();
        std::vector<Vector3> seen;
        // 30 frames of 1/60 s cover the 0.5 s of the shake, so the last entry is the resting
        // position.
        for (int i = 0; i < 30; ++i) {
            Frame();
            seen.push_back(box.localPosition());
        }
        return seen;
    }
};

TEST_F(TweenShakeTest, EndsExactlyAtTheStartAfterMovingAway) {
    const auto seen = Run(12345);
    EXPECT_EQ(seen.back(), Vector3(0.5f, 0.5f, 0));
    int away = 0;
    // Adds one for each frame more than 0.01 from the start. The last entry is left out because it
    // has to be at the start.
    for (size_t i = 0; i + 1 < seen.size(); ++i) away += Vector3::Distance(seen[i], {0.5f, 0.5f, 0}) > 0.01f;
    EXPECT_GT(away, 20);
}

TEST_F(TweenShakeTest, IsRepeatableWithTheSameSeedAndDrawsWhenMade) {
    const auto first = Run(4242);
    EXPECT_EQ(Run(4242), first);
    EXPECT_EQ(Run(4242, 0, 7), first) << "draws after the shake was made change nothing in it";
    // The shake takes its draws from the same generator as Random::value(), so seven earlier draws
    // give it other angles.
    EXPECT_NE(Run(4242, 7, 0), first) << "draws before it do";
    EXPECT_NE(Run(4243), first);
}

TEST_F(TweenVibrationTest, ShakeRotationTurnsAboutTheViewAxisOnly) {
    Transform& box = Box();
    box.SetLocalEulerAngles({10, 20, 30});
    Tweens::ShakeRotation(box, 0.5, 15.0f);
    float widest = 0;
    // 29 frames stay inside the 0.5 s shake; the thirtieth, after the loop, ends it.
    for (int i = 0; i < 29; ++i) {
        Frame();
        EXPECT_EQ(box.localEulerAngles().x, 10);
        EXPECT_EQ(box.localEulerAngles().y, 20);
        widest = std::max(widest, std::abs(box.localEulerAngles().z - 30));
    }
    // The lower bound keeps the test from passing on a box that never turned.
    EXPECT_GT(widest, 1.0f);
    EXPECT_LE(widest, 15.0f + 1e-4f);
    Frame();
    EXPECT_EQ(box.localEulerAngles(), Vector3(10, 20, 30));
}

TEST_F(TweenVibrationTest, AVectorStrengthWeighsEachAxis) {
    Transform& box = Box({1, 2, 3});
    Tweens::ShakePosition(box, 0.5, Vector3(0.4f, 0, 0), 10, 90, false, false);
    float widest = 0;
    for (int i = 0; i < 29; ++i) {
        Frame();
        // An axis of strength 0 must keep its value exactly, hence no tolerance here.
        EXPECT_EQ(box.localPosition().y, 2);
        EXPECT_EQ(box.localPosition().z, 3);
        widest = std::max(widest, std::abs(box.localPosition().x - 1));
    }
    EXPECT_GT(widest, 0.05f);
    EXPECT_LE(widest, 0.4f + 1e-5f);
}

TEST_F(TweenVibrationTest, ShakeScaleStaysInThePlane) {
    Transform& box = Box();
    Tweens::ShakeScale(box, 0.3, 0.5f);
    // The 0.3 s take 18 frames: 17 on the way and one that ends at the start scale.
    for (int i = 0; i < 17; ++i) {
        Frame();
        EXPECT_EQ(box.localScale().z, 1);
    }
    Frame();
    EXPECT_EQ(box.localScale(), Vector3::one());
}

TEST_F(TweenVibrationTest, SnappingShowsWholeNumbersAndStillEndsOnTheExactStart) {
    Transform& box = Box({0.4f, 0.4f, 0});
    Tweens::ShakePosition(box, 0.5, 3.0f, 10, 90, true);
    for (int i = 0; i < 29; ++i) {
        Frame();
        const Vector3 p = box.localPosition();
        // It is the position that gets rounded, not the offset: from a start of 0.4 a rounded
        // offset would show values such as 1.4. The final frame is not rounded, or the box would
        // end on 0.
        EXPECT_EQ(p.x, std::round(p.x)) << "frame " << i + 1;
        EXPECT_EQ(p.y, std::round(p.y)) << "frame " << i + 1;
    }
    Frame();
    EXPECT_EQ(box.localPosition(), Vector3(0.4f, 0.4f, 0));
}

} // namespace
