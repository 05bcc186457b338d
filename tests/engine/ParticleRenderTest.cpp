/*
 * Checks by pixel counts in captured frames that bursts and flashes draw where their object stands
 * and that a finished flash stops drawing. The burst test restarts for every case, makes a camera
 * and then the effect, runs some frames and takes the picture. The flash test compares one spot
 * during the animation and after it.
 */
#include "fixtures/RenderFixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"

#include <functional>
#include <string>

using namespace engine;

namespace {

class ParticleRenderTest : public RenderFixture {
protected:
    // Pixels within `radius` of a screen point that differ from the black background.
    static int LitAround(const FrameImage& img, int cx, int cy, int radius) {
        // The area is a square of side 2 * radius + 1, so radius 20 looks at 41 x 41 = 1681
        // pixels. The tolerance of 8 keeps almost black pixels from counting as lit.
        int lit = 0;
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if (!img.At(x, y).Near({0, 0, 0, 255}, 8)) ++lit;
        return lit;
    }
};

// 25 pixels per world unit; world (2, 3) is screen (140, 235), world (-2, -3) is (40, 85).
TEST_F(ParticleRenderTest, BurstsLightPixelsWhereTheyPlayAndNowhereElse) {
    struct Case {
        const char* name;
        std::function<void()> build;
    };
    // The builders are only stored here, because their objects have to be created after Restart
    // and MakeCamera have run.
    const Case cases[] = {
        {"ParticleBurst",
         [] {
             auto* o = GameObject::Create("Fx");
             o->transform().SetLocalPosition({2, 3, 0});
             auto* p = o->AddComponent<ParticleSystem>();
             p->SetEmissionRate(0);
             p->SetBursts({{0, 12}});
             p->SetStartSpeed(1);
             p->SetStartSize(0.6f);
             p->SetStartLifetime(2);
             p->SetStartColor({Color{1, 0.8f, 0.2f, 1}});
             p->SetSeed(3);
         }},
        {"SkeletonBurst",
         [] {
             auto* o = GameObject::Create("Fx");
             o->transform().SetLocalPosition({2, 3, 0});
             auto* a = o->AddComponent<SkeletonAnimation>();
             a->SetSize({2, 2});
             a->AddAnimation("boom", 1, AnimationLook::Burst);
             a->Play("boom");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeCamera();
        c.build();
        Frames(5);
        auto img = Shoot();
        ASSERT_TRUE(img && img->ok());
        EXPECT_GT(LitAround(*img, 140, 235, 20), 20);
        EXPECT_EQ(LitAround(*img, 40, 85, 20), 0);
    }
}

TEST_F(ParticleRenderTest, AFinishedFlashLeavesNothingDrawn) {
    MakeCamera();
    auto* a = GameObject::Create("Fx")->AddComponent<SkeletonAnimation>();
    a->SetSize({3, 3});
    a->AddAnimation("flash", 0.5f, AnimationLook::Flash);
    a->Play("flash");
    Frame();
    auto during = Shoot();
    ASSERT_TRUE(during && during->ok());
    // Three world units are 75 pixels, so this 21 x 21 square lies well inside the flash. The
    // later check widens to 61 x 61 to catch leftovers.
    EXPECT_GT(LitAround(*during, 90, 160, 10), 100);
    Frames(40);
    auto after = Shoot();
    ASSERT_TRUE(after && after->ok());
    EXPECT_EQ(LitAround(*after, 90, 160, 30), 0);
}

} // namespace
