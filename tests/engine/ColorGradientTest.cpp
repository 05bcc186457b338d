/*
 * Checks how colour gradients are evaluated and how a particle system applies one over a
 * particle's lifetime. The plain tests query gradients directly at chosen times. The particle
 * tests build one motionless particle, step the app by a fixed time and compare the drawn colour
 * with a value worked out beside the loop. Both groups use the trail gradient, whose colour and
 * alpha keys lie at different times, so the two tracks have to be interpolated separately.
 */
#include "fixtures/AppFixture.h"

#include "engine/GameObject.h"
#include "engine/anim/ColorGradient.h"
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

constexpr float kEps = 1e-5f;

// The checks are non-fatal, so a wrong channel does not hide the others. A failure is reported at
// these lines and not at the call, so a caller that loops needs a SCOPED_TRACE to tell its cases
// apart.
void ExpectColorNear(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, kEps);
    EXPECT_NEAR(got.g, want.g, kEps);
    EXPECT_NEAR(got.b, want.b, kEps);
    EXPECT_NEAR(got.a, want.a, kEps);
}

// White at 0 to a second colour at 0.8; fully opaque until 0.7, fading to nothing at the end.
const Color kSecond{0.2f, 0.6f, 1.0f};
// At 0.8 the colour has just reached kSecond while alpha is already a third of the way from 1 to
// 0, which gives 2/3.
ColorGradient TrailGradient() {
    return ColorGradient({{0, Color::white()}, {0.8f, kSecond}}, {{0, 1}, {0.7f, 1}, {1, 0}});
}

TEST(ColorGradientTest, EvaluatesByLinearInterpolationBetweenNeighbouringKeys) {
    const ColorGradient trail = TrailGradient();
    ColorGradient unsorted; // keys given out of order are ordered by time
    unsorted.AddColorKey(1, Color{0, 0, 1});
    unsorted.AddColorKey(0, Color{1, 0, 0});
    unsorted.AddAlphaKey(1, 1);
    unsorted.AddAlphaKey(0, 0);
    // A single alpha key holds over the whole range, so 0.4 is expected before, between and after
    // the colour keys.
    const ColorGradient inner({{0.25f, Color{1, 0, 0}}, {0.75f, Color{0, 1, 0}}}, {{0.5f, 0.4f}});
    // Two keys at one time make a hard edge without a blend. Their order matters: red holds until
    // just before 0.5 and blue takes over at exactly 0.5. The empty alpha list gives alpha 1.
    const ColorGradient step({{0.5f, Color{1, 0, 0}}, {0.5f, Color{0, 0, 1}}}, {});
    // Colour keys carry no alpha: the alpha of a key's colour is ignored.
    const ColorGradient ignoresKeyAlpha({{0, Color{0.5f, 0.5f, 0.5f, 0}}}, {});

    struct Case {
        std::string name;
        // Points at a gradient local to this test, so the gradients must be declared before the
        // table and outlive the loop.
        const ColorGradient* gradient;
        float time;
        Color want;
    };
    const ColorGradient empty;
    // Trail at 0.4 is half of the way to 0.8, so red is 1 + (0.2 - 1) * 0.5 = 0.6 and green is
    // 0.8.
    const Case cases[] = {
        {"empty is white and opaque", &empty, 0.3f, Color::white()},
        {"trail at 0", &trail, 0, {1, 1, 1, 1}},
        {"trail at 0.4 (halfway to the second colour)", &trail, 0.4f, {0.6f, 0.8f, 1, 1}},
        {"trail at 0.2", &trail, 0.2f, {0.8f, 0.9f, 1, 1}},
        {"trail at 0.7 (still opaque)", &trail, 0.7f, {0.3f, 0.65f, 1, 1}},
        {"trail at 0.8 (second colour)", &trail, 0.8f, {0.2f, 0.6f, 1, 1 - 1.0f / 3}},
        {"trail at 0.85 (fading)", &trail, 0.85f, {0.2f, 0.6f, 1, 0.5f}},
        {"trail at 0.9 (after the last colour key)", &trail, 0.9f, {0.2f, 0.6f, 1, 1.0f / 3}},
        {"trail at 1 (gone)", &trail, 1, {0.2f, 0.6f, 1, 0}},
        {"unsorted at 0.25", &unsorted, 0.25f, {0.75f, 0, 0.25f, 0.25f}},
        {"before the first key holds the first", &inner, 0.1f, {1, 0, 0, 0.4f}},
        {"between keys", &inner, 0.5f, {0.5f, 0.5f, 0, 0.4f}},
        {"after the last key holds the last", &inner, 0.9f, {0, 1, 0, 0.4f}},
        {"time below 0 is 0", &trail, -2, {1, 1, 1, 1}},
        {"time above 1 is 1", &trail, 3, {0.2f, 0.6f, 1, 0}},
        {"step: just before", &step, 0.4999f, {1, 0, 0, 1}},
        {"step: at the step the later key wins", &step, 0.5f, {0, 0, 1, 1}},
        {"key alpha ignored", &ignoresKeyAlpha, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColorNear(c.gradient->Evaluate(c.time), c.want);
    }
}

TEST(ColorGradientTest, KeysAreKeptInTimeOrderAndClampedIntoZeroToOne) {
    ColorGradient g;
    // The times 1.5 and -1 are clamped to 1 and 0, and each alpha travels with its key, so the
    // alphas added as 0.1, 0.2, 0.3, 0.4 are read back as 0.3, 0.4, 0.1, 0.2.
    g.AddAlphaKey(0.6f, 0.1f);
    g.AddAlphaKey(1.5f, 0.2f);
    g.AddAlphaKey(-1, 0.3f);
    g.AddAlphaKey(0.2f, 0.4f);
    // Fatal, because the loop below indexes four keys.
    ASSERT_EQ(g.alphaKeys().size(), 4u);
    const float times[] = {0, 0.2f, 0.6f, 1};
    const float alphas[] = {0.3f, 0.4f, 0.1f, 0.2f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g.alphaKeys()[i].time, times[i]);
        EXPECT_FLOAT_EQ(g.alphaKeys()[i].alpha, alphas[i]);
    }
    EXPECT_TRUE(g.colorKeys().empty());
}

// An eighth is exact in binary, so the ages gather no rounding error and a lifetime of 1 takes
// exactly eight steps.
constexpr double kStep = 0.125;
using PS = ParticleSystem;

class ParticleColorOverLifetimeTest : public AppFixture {
protected:
    // One particle, born in the first step, living eight steps; not moving.
    PS* MakeOne(Color start) {
        auto* p = GameObject::Create("Fx")->AddComponent<PS>();
        p->SetPlayOnStart(false);
        p->Stop(false, PS::StopBehavior::StopEmittingAndClear);
        p->SetEmissionRate(0);
        // With the emission rate at 0, this burst at time 0 is the only source of particles.
        p->SetBursts({{0, 1}});
        p->SetDuration(0.5f);
        p->SetStartLifetime(1);
        p->SetStartSpeed(0);
        p->SetStartColor(start);
        return p;
    }
};

TEST_F(ParticleColorOverLifetimeTest, DrawnColourIsTheStartColourTimesTheGradientAtItsAge) {
    const Color start{0.5f, 1, 0.8f, 0.9f};
    auto* p = MakeOne(start);
    p->SetColorOverLifetime(TrailGradient());
    ASSERT_TRUE(p->colorOverLifetime().has_value());
    p->Play();
    for (int k = 0; k < 8; ++k) {
        Frame(kStep);
        SCOPED_TRACE(k);
        ASSERT_EQ(p->particleCount(), 1);
        // The first frame only gives birth to the particle and leaves its age at 0, so the age
        // lags one step behind the number of frames run.
        const float f = static_cast<float>(k * kStep); // age / lifetime, lifetime 1
        ASSERT_FLOAT_EQ(p->particles()[0].age, f);
        // White to kSecond over 0..0.8; alpha 1 to 0.7, then down to 0 at 1. The plain fade-out
        // (on by default) no longer applies.
        const float u = std::min(f / 0.8f, 1.0f);
        // At k = 4, f is 0.5 and u is 0.625, so the gradient's red is 1 - 0.8 * 0.625 = 0.5 and
        // the drawn red 0.5 * 0.5 = 0.25. At k = 7 the minimum above caps u at 1, since the colour
        // stays at kSecond after 0.8.
        const Color grad{1 + (kSecond.r - 1) * u, 1 + (kSecond.g - 1) * u, 1 + (kSecond.b - 1) * u,
                         f <= 0.7f ? 1 : (1 - f) / 0.3f};
        ExpectColorNear(p->DrawColor(p->particles()[0]),
                        {start.r * grad.r, start.g * grad.g, start.b * grad.b, start.a * grad.a});
        EXPECT_EQ(p->particles()[0].color, start); // the start colour itself is left alone
    }
    // The ninth step brings the age to the full lifetime of 1, which removes the particle.
    Frame(kStep);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleColorOverLifetimeTest, WithoutAGradientThePlainFadeOutStays) {
    const Color start{0.5f, 1, 0.8f, 0.9f};
    for (bool fade : {true, false}) {
        SCOPED_TRACE(fade ? "fade" : "no fade");
        // A fresh app for each pass keeps the first pass's particle system out of the second.
        StartApp();
        auto* p = MakeOne(start);
        p->SetFadeOut(fade);
        p->SetColorOverLifetime(TrailGradient());
        // Setting a gradient and clearing it again must bring the fade-out setting back into
        // force. With fade on and f = 0.5 the alpha is 0.9 * 0.5 = 0.45.
        p->ClearColorOverLifetime();
        EXPECT_FALSE(p->colorOverLifetime().has_value());
        p->Play();
        for (int k = 0; k < 8; ++k) {
            Frame(kStep);
            SCOPED_TRACE(k);
            ASSERT_EQ(p->particleCount(), 1);
            const float f = static_cast<float>(k * kStep);
            ExpectColorNear(p->DrawColor(p->particles()[0]),
                            {start.r, start.g, start.b, fade ? start.a * (1 - f) : start.a});
        }
    }
}

TEST_F(ParticleColorOverLifetimeTest, GradientAndRendererTintBothApply) {
    auto* p = MakeOne(Color{1, 1, 1, 1});
    p->SetStartLifetime(0.5f);
    p->SetColor(Color{0.5f, 0.5f, 0.5f, 0.5f});
    // Halfway, the gradient gives (0.5, 0, 0.5) with alpha 1, and the tint halves each channel. If
    // the plain fade-out still applied, alpha would be 0.25 and not 0.5.
    p->SetColorOverLifetime(ColorGradient({{0, Color{1, 0, 0}}, {1, Color{0, 0, 1}}}, {}));
    p->Play();
    Frames(3, kStep); // age 0.25 of 0.5: halfway
    ASSERT_EQ(p->particleCount(), 1);
    ExpectColorNear(p->DrawColor(p->particles()[0]), {0.25f, 0, 0.25f, 0.5f});
}

} // namespace
