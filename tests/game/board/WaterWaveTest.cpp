#include "fixtures/RenderFixture.h"

#include "board/WaterWave.h"

#include "engine/Time.h"
#include "engine/render/Sprite.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The 180 x 320 screen at 25 pixels per world unit: world (0, 0) is pixel (90, 160).
class WaterWaveTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera = MakeCamera();
        wave = camera->gameObject().AddComponent<WaterWave>();
    }

    // Squares of 4 x 4 pixels in two colours over the whole screen, so that any push shows.
    void Checkerboard() {
        for (int j = 0; j < kHeight / 4; ++j)
            for (int i = 0; i < kWidth / 4; ++i) {
                const Vector3 at{(4.0f * i + 2 - kWidth / 2.0f) / 25, (4.0f * j + 2 - kHeight / 2.0f) / 25, 0};
                const Color c = (i + j) % 2 ? Color{1, 1, 1, 1} : Color{0.2f, 0.2f, 0.8f, 1};
                MakeSprite(Sprite::Solid({16, 16}), at, c);
            }
    }

    // Distance of a pixel's centre from the wave's centre, in screen heights.
    float DistanceFromCentre(int x, int y) const {
        const float dx = (x + 0.5f) - wave->startPos[0] * kWidth;
        const float dy = (y + 0.5f) - wave->startPos[1] * kHeight;
        return std::sqrt(dx * dx + dy * dy) / kHeight;
    }

    Camera* camera = nullptr;
    WaterWave* wave = nullptr;
};

TEST_F(WaterWaveTest, StaysOffUntilAWaveStarts) {
    Frames(2);
    EXPECT_FALSE(wave->enabled());
    ASSERT_TRUE(Shoot());
    EXPECT_EQ(render().lastEffectPasses(), 0);
}

TEST_F(WaterWaveTest, EnableWaveProjectsTheWorldPointThroughTheMainCamera) {
    struct Case {
        std::string name;
        Vector3 cameraAt;
        Vector3 world;
        float x, y; // expected startPos
    };
    const std::vector<Case> cases = {
        {"Centre", {0, 0, -10}, {0, 0, 0}, 0.5f, 0.5f},
        {"UpAndRight", {0, 0, -10}, {1, 2, 0}, 115.0f / 180, 210.0f / 320},
        {"CameraMoved", {1, -1, -10}, {1, 2, 0}, 90.0f / 180, 235.0f / 320},
        {"LowerLeftCorner", {0, 0, -10}, {-3.6f, -6.4f, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->transform().SetLocalPosition(c.cameraAt);
        Frames(3);
        wave->EnableWave(c.world);
        EXPECT_NEAR(wave->startPos[0], c.x, 1e-4f);
        EXPECT_NEAR(wave->startPos[1], c.y, 1e-4f);
        EXPECT_NEAR(wave->waveStartTime, Time::time(), 1e-6);
        EXPECT_TRUE(wave->enabled());
    }
}

TEST_F(WaterWaveTest, TheRingGrowsWithGameTimeAtWaveSpeed) {
    // The picture does not matter here; a coarse grid keeps the many drawn frames cheap.
    wave->SetGridSize(4, 4);
    Frames(5);
    wave->EnableWave({0, 0, 0}, 30, 10, -2, 0.2f, 0.2f);
    EXPECT_FLOAT_EQ(wave->distanceFactor, 30);
    EXPECT_FLOAT_EQ(wave->timeFactor, 10);
    EXPECT_FLOAT_EQ(wave->totalFactor, -2);
    EXPECT_FLOAT_EQ(wave->waveWidth, 0.2f);
    EXPECT_FLOAT_EQ(wave->waveSpeed, 0.2f);
    const double start = Time::time();
    for (int frames : {6, 30, 60}) {
        Frames(frames);
        ASSERT_TRUE(Shoot());
        EXPECT_EQ(render().lastEffectPasses(), 1);
        EXPECT_NEAR(wave->curWaveDis(), (Time::time() - start) * 0.2, 1e-4);
    }
    // Slowed game time slows the ring with it.
    const float before = wave->curWaveDis();
    Time::SetTimeScale(0.5);
    Frames(60);
    ASSERT_TRUE(Shoot());
    EXPECT_NEAR(wave->curWaveDis() - before, (60 + 1) / 60.0 * 0.5 * 0.2, 1e-4);
}

TEST_F(WaterWaveTest, BendsThePictureOnTheRingAndNowhereElse) {
    Checkerboard();
    const auto plain = Shoot();
    ASSERT_TRUE(plain && plain->ok());

    // A stronger push than the default, so that every crest moves the squares by several pixels.
    wave->EnableWave({0, 0, 0}, 60, 20, -4, 0.3f, 2);
    Frames(8);
    const auto bent = Shoot();
    ASSERT_TRUE(bent && bent->ok());
    const float radius = wave->curWaveDis();
    ASSERT_GT(radius, 0.25f);
    ASSERT_LT(radius, 0.35f);

    int onRing = 0, movedOnRing = 0, away = 0, movedAway = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float off = std::abs(DistanceFromCentre(x, y) - radius);
            const bool moved = !(bent->At(x, y) == plain->At(x, y));
            // A grid cell (4 pixels) of slack at the ring's edges, where the mesh blends into still parts.
            if (off > wave->waveWidth / 2 + 8.0f / kHeight) {
                ++away;
                if (moved) ++movedAway;
            } else if (off < wave->waveWidth / 4) {
                ++onRing;
                if (moved) ++movedOnRing;
            }
        }
    ASSERT_GT(away, 0);
    ASSERT_GT(onRing, 0);
    EXPECT_EQ(movedAway, 0) << "of " << away << " pixels away from the ring";
    EXPECT_GT(movedOnRing, onRing / 4) << "of " << onRing << " pixels on the ring";
}

TEST_F(WaterWaveTest, TurnsItselfOffOnceTheRingHasLeftTheScreen) {
    struct Case {
        std::string name;
        Vector3 world;
        float farthestCorner; // in screen heights
    };
    const float halfWidth = 0.5f * kWidth / kHeight;
    const std::vector<Case> cases = {
        {"FromTheCentre", {0, 0, 0}, std::hypot(halfWidth, 0.5f)},
        {"FromACorner", {-3.6f, -6.4f, 0}, std::hypot(2 * halfWidth, 1.0f)},
    };
    wave->SetGridSize(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(2);
        wave->EnableWave(c.world);
        const double start = Time::time();
        // The ring's inner edge passes the farthest corner at this game time.
        const double gone = start + (c.farthestCorner + wave->waveWidth / 2) / wave->waveSpeed;
        while (Time::time() + kFrame < gone) {
            Frame();
            ASSERT_TRUE(wave->enabled()) << "off at " << Time::time() - start << " s";
        }
        Frames(2);
        EXPECT_FALSE(wave->enabled());
        ASSERT_TRUE(Shoot());
        EXPECT_EQ(render().lastEffectPasses(), 0);
        EXPECT_FALSE(render().holdsEffectTargets());
    }
}

} // namespace
