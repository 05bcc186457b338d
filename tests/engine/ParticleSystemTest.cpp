/*
 * Steps a particle system through fixed frames and checks its life cycle: emission, bursts, delay,
 * stopping, finishing, colours, time source and movement. Most tests take a stopped system from
 * Make, change a few settings, call Play and then count particles after a known number of steps.
 * Tests that loop over cases call StartApp first, so that each case gets a new application and
 * leaves no objects to the next.
 */
#include "fixtures/AppFixture.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/ParticleSystem.h"

#include <vector>

using namespace engine;

namespace {

constexpr double kStep = 0.125;
using PS = ParticleSystem;

// Supplies systems whose timing is a whole number of steps: 0.5 s of emission is four steps, a
// 0.25 s lifetime is two, and 8 particles per second * 0.125 s is one per step.
class ParticleSystemTest : public AppFixture {
protected:
    // Not playing until told; one particle per step from the steady rate, each living two steps.
    PS* Make(GameObject* parent = nullptr) {
        auto* p = GameObject::Create("Fx", parent)->AddComponent<PS>();
        p->SetPlayOnStart(false);
        // A new component is already playing when AddComponent returns, so turning off play on
        // start is not enough; it also has to be stopped and emptied before the test begins.
        p->Stop(false, PS::StopBehavior::StopEmittingAndClear);
        p->SetDuration(0.5f);
        p->SetStartLifetime(0.25f);
        p->SetEmissionRate(8);
        return p;
    }
};

TEST_F(ParticleSystemTest, NonLoopingEndsWhenItsDurationPassedAndTheLastParticleDied) {
    auto* p = Make();
    int finished = 0;
    p->finished += [&] { ++finished; };
    p->Play();
    // Emission covers four steps; the particle born in the fourth lives through two more.
    const bool aliveAfter[] = {true, true, true, true, true, false, false};
    // The fourth step reaches 0.5 s and ends emission, hence i < 3. The particle born in it is
    // 0.125 s old after step five and reaches its 0.25 s lifetime in step six. The seventh step
    // shows that finishing is not reported again.
    for (int i = 0; i < 7; ++i) {
        Frame(kStep);
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(p->IsAlive(), aliveAfter[i]);
        EXPECT_EQ(p->isEmitting(), i < 3);
        EXPECT_LE(p->particleCount(), 2);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingKeepsEmittingAndRepeatsItsBursts) {
    auto* p = Make();
    p->SetLooping(true);
    p->SetEmissionRate(0);
    p->SetBursts({{0, 3}, {0.25f, 2}});
    p->SetStartLifetime(10);
    p->Play();
    Frames(11, kStep); // into the third cycle of 0.5 s, past its mid-cycle burst
    EXPECT_TRUE(p->isEmitting());
    // 11 steps are 1.375 s. Bursts of 3 fall at 0, 0.5 and 1.0 s and bursts of 2 at 0.25, 0.75 and
    // 1.25 s, which gives 15; the 10 s lifetime keeps all of them countable.
    EXPECT_EQ(p->particleCount(), 3 * 5);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishWhileStopAndClearRemovesThem) {
    struct Case {
        const char* name;
        PS::StopBehavior behavior;
        bool liveRightAfter;
    };
    const Case cases[] = {{"Stop", PS::StopBehavior::StopEmitting, true},
                          {"StopAndClear", PS::StopBehavior::StopEmittingAndClear, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        auto* p = Make();
        p->SetLooping(true);
        p->SetStartLifetime(1);
        int finished = 0;
        p->finished += [&] { ++finished; };
        p->Play();
        Frames(3, kStep);
        const int before = p->particleCount();
        ASSERT_GT(before, 0);
        p->Stop(true, c.behavior);
        EXPECT_FALSE(p->isEmitting());
        EXPECT_EQ(p->particleCount() > 0, c.liveRightAfter);
        Frame(kStep);
        // The count may fall as particles age but must not rise above what was there at the stop.
        EXPECT_LE(p->particleCount(), c.liveRightAfter ? before : 0); // nothing new emitted
        // With the frame above this makes nine steps, one more than the eight that a 1 s lifetime
        // lasts, so even the youngest particle is gone. Both ways of stopping report finished
        // exactly once.
        Frames(8, kStep);
        EXPECT_EQ(p->particleCount(), 0);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(ParticleSystemTest, StartDelayHoldsEmissionBack) {
    auto* p = Make();
    p->SetEmissionRate(0);
    p->SetBursts({{0, 4}});
    p->SetStartDelay(0.25f);
    p->SetStartLifetime(10);
    p->Play();
    Frame(kStep);
    EXPECT_EQ(p->particleCount(), 0);
    // A system waiting out its delay already counts as playing, although nothing has been emitted.
    EXPECT_TRUE(p->isPlaying());
    Frame(kStep);
    EXPECT_EQ(p->particleCount(), 4);
    // The delay is not part of time(): the second step uses up the 0.25 s and fires the burst at
    // time zero, and only the third step moves the clock to 0.125.
    EXPECT_DOUBLE_EQ(p->time(), 0);
    Frame(kStep);
    EXPECT_DOUBLE_EQ(p->time(), 0.125);
}

TEST_F(ParticleSystemTest, RandomStartColourLiesBetweenItsTwoColoursAndRepeatsWithASeed) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    auto colours = [&](uint32_t seed) {
        StartApp();
        auto* p = Make();
        p->SetEmissionRate(0);
        p->SetBursts({{0, 40}});
        p->SetStartColor({red, blue});
        p->SetSeed(seed);
        p->Play();
        Frame(kStep);
        std::vector<Color> out;
        for (const auto& q : p->particles()) out.push_back(q.color);
        return out;
    };
    const auto first = colours(7);
    ASSERT_EQ(first.size(), 40u);
    // The limits start the wrong way round so that the first particle sets both.
    float lo = 1, hi = 0;
    for (const Color& c : first) {
        // On the line from red to blue: the same share taken from every channel.
        const float t = c.b;
        EXPECT_NEAR(c.r, 1 - t, 1e-5f);
        EXPECT_NEAR(c.g, 0, 1e-6f);
        EXPECT_NEAR(c.a, 1 - 0.5f * t, 1e-5f);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.5f); // really spread, not one colour
    EXPECT_EQ(colours(7), first);
    EXPECT_NE(colours(8), first);
}

TEST_F(ParticleSystemTest, WithoutASeedItDrawsFromTheSharedGenerator) {
    auto draw = [&] {
        StartApp(); // same application seed each time
        auto* p = Make();
        p->SetEmissionRate(0);
        p->SetBursts({{0, 5}});
        p->SetStartColor({Color::black(), Color::white()});
        p->Play();
        Frame(kStep);
        // The generator's next value is returned as well, since it shows how far the particles
        // have advanced the shared sequence.
        return std::make_pair(p->particles().back().color, app->random().Next());
    };
    const auto a = draw();
    const auto b = draw();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    StartApp();
    const uint32_t untouched = app->random().Next();
    // A new application's first value differs from the one seen after the burst, so the burst must
    // have taken numbers from this generator.
    EXPECT_NE(a.second, untouched);
}

TEST_F(ParticleSystemTest, ActionWhenFinished) {
    struct Case {
        const char* name;
        PS::StopAction action;
        bool alive;
        bool active;
    };
    const Case cases[] = {{"None", PS::StopAction::None, true, true},
                          {"Disable", PS::StopAction::Disable, true, false},
                          {"Destroy", PS::StopAction::Destroy, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        auto* p = Make();
        p->SetStopAction(c.action);
        // The Ref turns false once the object is destroyed, so the checks go through it and not
        // through p, which dangles in the Destroy case.
        Ref<GameObject> object(&p->gameObject());
        p->Play();
        Frames(4, kStep);
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->activeSelf()); // still has a live particle
        // Seven steps in all, one past the sixth, in which the last particle dies and the stop
        // action runs.
        Frames(3, kStep);
        EXPECT_EQ(static_cast<bool>(object), c.alive);
        if (object) {
            EXPECT_EQ(object->activeSelf(), c.active);
        }
    }
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildren) {
    auto* parent = Make();
    auto* child = Make(&parent->gameObject());
    parent->SetLooping(true);
    child->SetLooping(true);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Play(false);
    Frames(2, kStep);
    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    // Passing false limits the call to the one system. The parent, stopped just before, must stay
    // stopped when its child plays.
    child->Play(false);
    EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnStartPlaysEachTimeItTurnsOn) {
    // Made without the helper, which would switch play on start off. No frame is needed before it
    // plays.
    auto* p = GameObject::Create("Fx")->AddComponent<PS>();
    EXPECT_TRUE(p->isPlaying());
    p->Stop();
    p->gameObject().SetActive(false);
    p->gameObject().SetActive(true);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleSystemTest, ScaledOrUnscaledTime) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        StartApp();
        auto* p = Make();
        p->SetUnscaledTime(unscaled);
        // A time scale of 0 freezes scaled time, so only the unscaled system sees the three steps
        // of 0.125 s.
        app->SetTimeScale(0);
        p->Play();
        Frames(3, kStep);
        EXPECT_EQ(p->particleCount() > 0, unscaled);
        EXPECT_DOUBLE_EQ(p->time(), unscaled ? 0.375 : 0);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveAtTheirSpeedInTheirDirection) {
    auto* p = Make();
    p->SetEmissionRate(0);
    p->SetBursts({{0, 1}});
    p->SetStartLifetime(10);
    p->SetStartSpeed(2);
    p->SetShape(0, 0);
    p->transform().SetLocalPosition({5, 0, 0});
    p->SetSpace(PS::Space::World);
    p->Play();
    Frame(kStep); // born at the emitter
    Frames(4, kStep);
    ASSERT_EQ(p->particleCount(), 1);
    // The birth step does not move the particle. Four more steps at speed 2 add 2 * 0.5 = 1 to the
    // emitter's x of 5, and world space makes the position include that 5.
    EXPECT_FLOAT_EQ(p->particles()[0].position.x, 6.0f);
    EXPECT_FLOAT_EQ(p->particles()[0].position.y, 0.0f);
}

} // namespace
