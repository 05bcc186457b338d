#include "fixtures/RenderFixture.h"
#include "fixtures/UiBuilders.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>

using namespace engine;
using uitest::Box;
using uitest::MakeCanvas;

namespace {

const Pixel kBlack{0, 0, 0, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};

// The screen is 180 x 320, a quarter of the 720 x 1280 reference: an interface unit is 0.25 pixels.
// The skeletons stand in the lower left, well away from the screen's centre (90, 160), where a skeleton
// that took its place from the world would draw.
class UiSkeletonTest : public RenderFixture {
protected:
    static constexpr int kHalfSecond = static_cast<int>(0.5 / kFrame);

    // A skeleton with a red resting picture filling the box at `at` (its lower-left corner) of `size`.
    static SkeletonAnimation* Skeleton(GameObject* parent, Vector2 at, Vector2 size) {
        auto* a = Box(parent, at, size)->gameObject().AddComponent<SkeletonAnimation>();
        a->SetSprite(Sprite::Solid({32, 32}));
        a->SetColor({1, 0, 0, 1});
        return a;
    }
    static Image* Solid(GameObject* parent, Vector2 at, Vector2 size, Color color) {
        auto* image = Box(parent, at, size)->gameObject().AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    static Canvas* CameraCanvas(Camera* camera, int order = 0) {
        Canvas* c = MakeCanvas(order);
        c->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        c->SetWorldCamera(camera);
        return c;
    }
    // Pixels of the screen rectangle [x0, x1) x [y0, y1) that are not black.
    static int Lit(const FrameImage& f, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!f.At(x, y).Near(kBlack, 8)) ++n;
        return n;
    }
};

// Canvas (80, 200) + (160 x 120) is screen (20, 50) to (60, 80).
TEST_F(UiSkeletonTest, ARestingPictureFillsItsElementOnEitherKindOfCanvas) {
    struct Case {
        const char* name;
        std::function<Canvas*(Camera*)> canvas;
    };
    const Case cases[] = {
        {"overlay", [](Camera*) { return MakeCanvas(); }},
        {"camera", [](Camera* c) { return CameraCanvas(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Canvas* canvas = c.canvas(MakeCamera());
        Skeleton(&canvas->gameObject(), {80, 200}, {160, 120});
        const auto frame = Shoot();
        ASSERT_TRUE(frame && frame->ok());
        for (auto [x, y] : {std::pair{21, 51}, {58, 78}, {40, 65}})
            EXPECT_TRUE(frame->At(x, y).Near(kRed, 2)) << x << "," << y << " " << frame->At(x, y);
        for (auto [x, y] : {std::pair{18, 65}, {62, 65}, {40, 48}, {40, 82}, {90, 160}})
            EXPECT_TRUE(frame->At(x, y).Near(kBlack, 2)) << x << "," << y << " " << frame->At(x, y);
    }
}

TEST_F(UiSkeletonTest, AnimationsPlayInsideTheirElementAndFollowItsScale) {
    struct Case {
        const char* name;
        AnimationLook look;
    };
    const Case cases[] = {{"pulse", AnimationLook::Pulse}, {"flash", AnimationLook::Flash},
                          {"burst", AnimationLook::Burst}, {"sweep", AnimationLook::Sweep}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Canvas* canvas = CameraCanvas(MakeCamera());
        // A holder halves what is inside it about its lower-left corner, as a tween of its scale would:
        // the skeleton's box (80, 200) + (160 x 160) lands at canvas (40, 100) + (80 x 80), screen (10, 25)
        // to (30, 45).
        RectTransform* holder = Box(&canvas->gameObject(), {0, 0}, {720, 1280});
        holder->transform().SetLocalScale({0.5f, 0.5f, 1});
        auto* a = Box(&holder->gameObject(), {80, 200}, {160, 160})->gameObject().AddComponent<SkeletonAnimation>();
        // Half way through, where every look shows inside its box.
        a->AddAnimation("fx", 1, c.look);
        a->Play("fx", true);
        Frames(kHalfSecond);
        const auto frame = Shoot();
        ASSERT_TRUE(frame && frame->ok());
        EXPECT_GT(Lit(*frame, 10, 25, 30, 45), 20);
        // The looks reach a little past their box at most.
        EXPECT_EQ(Lit(*frame, 40, 0, 180, 320), 0);
        EXPECT_EQ(Lit(*frame, 0, 55, 180, 320), 0);
    }
}

TEST_F(UiSkeletonTest, DrawsInItsCanvasOrderFadedByItsGroups) {
    Camera* camera = MakeCamera();
    Canvas* canvas = CameraCanvas(camera);
    // Under the skeleton an earlier sibling; over its right half a later one.
    Solid(&canvas->gameObject(), {0, 0}, {720, 1280}, {0, 0, 1, 1});
    RectTransform* group = Box(&canvas->gameObject(), {0, 0}, {720, 1280});
    Skeleton(&group->gameObject(), {80, 200}, {160, 120});
    Solid(&canvas->gameObject(), {160, 200}, {80, 120}, {0, 1, 0, 1});

    auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(30, 65).Near(kRed, 2)) << frame->At(30, 65);
    EXPECT_TRUE(frame->At(50, 65).Near(kGreen, 2)) << frame->At(50, 65);
    EXPECT_TRUE(frame->At(90, 160).Near(kBlue, 2)) << frame->At(90, 160);

    // A fading group above it fades it with the rest.
    auto* fade = group->gameObject().AddComponent<CanvasGroup>();
    fade->SetAlpha(0.5f);
    frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(30, 65).Near({128, 0, 128, 255}, 3)) << frame->At(30, 65);
    fade->SetAlpha(0);
    frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(30, 65).Near(kBlue, 2)) << frame->At(30, 65);
    fade->SetAlpha(1);

    // A dialog's canvas above hides it; on an interface camera that sees no world layer, the dialog's
    // own skeleton still draws, in that camera's pass and above the scene.
    Camera* ui = MakeCamera();
    ui->SetDepth(10);
    ui->SetClearFlags(Camera::Clear::Nothing);
    ui->SetLayerMask(1u << 10);
    Canvas* dialog = CameraCanvas(ui, 5);
    // Its fill covers the screen left of x = 50: the lower skeleton but not the later sibling over it.
    Solid(&dialog->gameObject(), {0, 0}, {200, 1280}, {1, 1, 1, 1});
    auto* own = Skeleton(&dialog->gameObject(), {120, 600}, {120, 80});
    own->SetColor({0, 1, 0, 1});
    frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(30, 65).Near({255, 255, 255, 255}, 2)) << frame->At(30, 65);
    EXPECT_TRUE(frame->At(50, 65).Near(kGreen, 2)) << frame->At(50, 65);
    // Canvas (120, 600) + (120 x 80) is screen (30, 150) to (60, 170).
    EXPECT_TRUE(frame->At(45, 160).Near(kGreen, 2)) << frame->At(45, 160);
    EXPECT_TRUE(frame->At(25, 160).Near({255, 255, 255, 255}, 2)) << frame->At(25, 160);
}

TEST_F(UiSkeletonTest, AnElementOutsideAnyCanvasStaysInTheWorld) {
    // A rectangle without a canvas above it places nothing: the skeleton keeps its world place and size.
    MakeCamera();
    auto* o = RectTransform::CreateObject("Loose")->gameObject().AddComponent<SkeletonAnimation>();
    o->transform().SetLocalPosition({2, 3, 0});
    o->SetSprite(Sprite::Solid({100, 100}));
    o->SetColor({1, 0, 0, 1});
    const auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    // 25 pixels per world unit: world (2, 3) is screen (140, 235), the picture one unit across.
    EXPECT_TRUE(frame->At(140, 235).Near(kRed, 2)) << frame->At(140, 235);
    EXPECT_TRUE(frame->At(156, 235).Near(kBlack, 2)) << frame->At(156, 235);
}

} // namespace
