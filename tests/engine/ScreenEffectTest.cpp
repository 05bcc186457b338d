#include "fixtures/RenderFixture.h"

#include "engine/render/ScreenEffect.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlack{0, 0, 0, 255};

// Every vertex shows the picture `pixels` further on, so the whole picture slides back by that much.
class ShiftEffect final : public ScreenEffect {
public:
    Vector2 pixels;
    int frames = 0;

    void PrepareFrame(double, Vector2 screenSize) override {
        ++frames;
        screen_ = screenSize;
    }
    Vector2 Displace(Vector2 at, double) const override {
        return {at.x + pixels.x / screen_.x, at.y + pixels.y / screen_.y};
    }

private:
    Vector2 screen_{1, 1};
};

class ScreenEffectTest : public RenderFixture {
protected:
    // A red square of 12.5 pixels centred on pixel (115, 210) (see RenderDrawTest for the sizes).
    static constexpr Vector3 kSquare{115, 210, 0};

    void SetUp() override {
        RenderFixture::SetUp();
        Build();
    }
    void Build() {
        camera = MakeCamera();
        MakeSprite(Sprite::Solid({50, 50}), {1, 2, 0}, {1, 0, 0, 1});
    }

    ShiftEffect* AddShift(Vector2 pixels) {
        auto* e = camera->gameObject().AddComponent<ShiftEffect>();
        e->pixels = pixels;
        return e;
    }

    Camera* camera = nullptr;
};

TEST_F(ScreenEffectTest, ShiftingTextureCoordinatesMovesThePictureByThatManyPixels) {
    struct Case {
        std::string name;
        std::vector<Vector2> shifts;
        Vector2 moved; // where the square's centre lands, relative to where it is drawn
    };
    const std::vector<Case> cases = {
        {"Sideways", {{10, 0}}, {-10, 0}},
        {"Upwards", {{0, -20}}, {0, 20}},
        {"Diagonal", {{-8, 12}}, {8, -12}},
        {"TwoEffectsAddUp", {{5, 0}, {7, 4}}, {-12, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Build();
        for (Vector2 s : c.shifts) AddShift(s);
        const auto frame = Shoot();
        ASSERT_TRUE(frame && frame->ok());
        const Vector3 now{kSquare.x + c.moved.x, kSquare.y + c.moved.y, 0};
        EXPECT_EQ(render().lastEffectPasses(), 1);
        EXPECT_TRUE(frame->At(now).Near(kRed, 2)) << frame->At(now);
        // Just past each edge of the moved square.
        for (Vector2 d : {Vector2{-9, 0}, Vector2{9, 0}, Vector2{0, -9}, Vector2{0, 9}})
            EXPECT_TRUE(frame->At(Vector3{now.x + d.x, now.y + d.y, 0}).Near(kBlack, 2)) << d.x << ", " << d.y;
        EXPECT_TRUE(frame->At(kSquare).Near(kBlack, 2)) << "the square is still where it was drawn";
    }
}

TEST_F(ScreenEffectTest, WithoutAnEffectOnThePictureIsUntouchedAndNoOffScreenTextureIsHeld) {
    // Squares of many colours at fractions of pixels all over the screen, up to and over its edges, so
    // that a pixel out of place anywhere shows.
    for (int j = 0; j < 26; ++j)
        for (int i = 0; i < 15; ++i) {
            const float x = static_cast<float>(i), y = static_cast<float>(j);
            const Color c{x / 14, y / 25, static_cast<float>((i + j) % 3) / 2, 1};
            MakeSprite(Sprite::Solid({37, 37}), {-3.6f + 0.51f * x, -6.4f + 0.51f * y, 0}, c);
        }
    const auto plain = Shoot();
    ASSERT_TRUE(plain && plain->ok());
    EXPECT_EQ(render().lastEffectPasses(), 0);
    EXPECT_FALSE(render().holdsEffectTargets());

    // An effect that moves nothing passes every pixel through unchanged.
    ShiftEffect* still = AddShift({0, 0});
    const auto through = Shoot();
    ASSERT_TRUE(through && through->ok());
    EXPECT_EQ(render().lastEffectPasses(), 1);
    EXPECT_TRUE(render().holdsEffectTargets());
    const auto differing = [&](const FrameImage& frame) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!(frame.At(x, y) == plain->At(x, y))) ++n;
        return n;
    };
    EXPECT_EQ(differing(*through), 0);

    // Switched off, the effect neither draws nor keeps its texture.
    still->pixels = {10, 0};
    still->SetEnabled(false);
    const int prepared = still->frames;
    const auto after = Shoot();
    ASSERT_TRUE(after && after->ok());
    EXPECT_EQ(render().lastEffectPasses(), 0);
    EXPECT_FALSE(render().holdsEffectTargets());
    EXPECT_EQ(still->frames, prepared);
    EXPECT_EQ(differing(*after), 0);
}

TEST_F(ScreenEffectTest, OnlyTheCameraCarryingTheEffectIsBent) {
    // A later camera that draws only the upper layer over the bent picture.
    camera->SetLayerMask(1u << SortingLayers::IndexOf(SortingLayers::kDefault));
    Camera* top = MakeCamera();
    top->SetDepth(1);
    top->SetClearFlags(Camera::Clear::Nothing);
    top->SetLayerMask(1u << SortingLayers::IndexOf(SortingLayers::kOnUI));
    auto* green = MakeSprite(Sprite::Solid({50, 50}), {-1, -2, 0}, {0, 1, 0, 1});
    green->SetSortingLayerName(std::string(SortingLayers::kOnUI));
    AddShift({10, 0});

    const auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(Vector3{kSquare.x - 10, kSquare.y, 0}).Near(kRed, 2));
    // (-1, -2) lands on (65, 110), unmoved.
    EXPECT_TRUE(frame->At(Vector3{65, 110, 0}).Near(kGreen, 2)) << frame->At(Vector3{65, 110, 0});
    EXPECT_TRUE(frame->At(Vector3{55, 110, 0}).Near(kBlack, 2));

    // Bent by both cameras: the picture goes through two off-screen passes and both shifts show.
    auto* second = top->gameObject().AddComponent<ShiftEffect>();
    second->pixels = {0, 6};
    const auto both = Shoot();
    ASSERT_TRUE(both && both->ok());
    EXPECT_EQ(render().lastEffectPasses(), 2);
    EXPECT_TRUE(both->At(Vector3{kSquare.x - 10, kSquare.y - 6, 0}).Near(kRed, 2));
    EXPECT_TRUE(both->At(Vector3{65, 104, 0}).Near(kGreen, 2));
}

TEST_F(ScreenEffectTest, AWindowBendsItsPictureToo) {
    // SDL's dummy video driver: a real window path (with its own renderer) without a display.
    RenderConfig config;
    config.backend = RenderBackend::Window;
    config.videoDriver = "dummy";
    ASSERT_TRUE(render().Open(config));
    Build();
    AddShift({-10, 6});
    const auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_EQ(render().lastEffectPasses(), 1);
    // The window's screen is not the fixture's: place the square through the camera.
    const Vector3 drawn = camera->WorldToScreenPoint({1, 2, 0});
    const Vector3 now{drawn.x + 10, drawn.y - 6, 0};
    EXPECT_TRUE(frame->At(now).Near(kRed, 2)) << frame->At(now);
    const float past = 0.25f * camera->pixelsPerUnit() + 3; // half the square and a little
    EXPECT_TRUE(frame->At(Vector3{now.x - past, now.y, 0}).Near(kBlack, 2));
    EXPECT_TRUE(frame->At(Vector3{now.x + past, now.y, 0}).Near(kBlack, 2));
    EXPECT_TRUE(frame->At(Vector3{now.x, now.y + past, 0}).Near(kBlack, 2));
    EXPECT_TRUE(frame->At(Vector3{now.x, now.y - past, 0}).Near(kBlack, 2));
}

TEST_F(ScreenEffectTest, NoDrawingBackEndLeavesEffectsAlone) {
    Restart(RenderOptions("none"));
    Camera* c = MakeCamera();
    auto* e = c->gameObject().AddComponent<ShiftEffect>();
    Frames(3);
    EXPECT_EQ(e->frames, 0);
    EXPECT_FALSE(render().holdsEffectTargets());
}

} // namespace
