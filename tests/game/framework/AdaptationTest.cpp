/*
 * Checks that camera, canvas and safe-area panel fit themselves to the screen around a 720 x 1280
 * design. A component adapts when it is added; later changes are noticed by AdaptationManager
 * during a frame, which raises onScreenResize for its listeners. The tests therefore set the
 * screen size first to check the start, or change it and run a frame to check the event.
 */
#include "fixtures/AppFixture.h"

#include "framework/AdaptationCamera2D.h"
#include "framework/AdaptationCanvas.h"
#include "framework/SafeArea.h"
#include "framework/AdaptationManager.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {

class AdaptationTest : public AppFixture {
protected:
    engine::Camera* MakeDialogCamera() {
        auto* o = engine::GameObject::Create("DialogCamera");
        auto* cam = o->AddComponent<engine::Camera>();
        o->AddComponent<AdaptationCamera2D>();
        return cam;
    }
};

TEST_F(AdaptationTest, CameraHalfHeightKeepsTheDesignOnEveryScreen) {
    struct Case {
        int w, h;
        float half;
    };
    // half is half the visible height in units, for a design of 7.2 x 12.8 units with ratio
    // 0.5625. In the last row 1024 / 1280 = 0.8 is above that ratio, so the view grows to 6.4 *
    // 0.8 / 0.5625, about 9.10.
    const Case cases[] = {
        {720, 1280, 6.4f},  // the design itself
        {1080, 2400, 8.0f}, // a tall phone: 7.2 / 0.45 / 2, the design width fits
        {1536, 2048, 6.4f}, // a tablet: the design height fits
        {2400, 1080, 6.4f}, // landscape, wider than the design turned: the height fits
        {1280, 1024, 6.4f * (1024.0f / 1280.0f) / 0.5625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        StartApp();
        // The size is set before the camera exists and no frame is run, so the value checked comes
        // from the component's own start and not from a resize event.
        engine::Screen::SetSize(c.w, c.h);
        engine::Camera* cam = MakeDialogCamera();
        EXPECT_NEAR(cam->orthographicSize(), c.half, 1e-4) << "adapted as soon as it exists";
    }
}

TEST_F(AdaptationTest, ScreenChangeIsNoticedOnTheNextFrameAndRaisedOnce) {
    engine::Camera* cam = MakeDialogCamera();
    AdaptationManager* m = AdaptationManager::Instance();
    int raised = 0;
    m->onScreenResize += [&] { ++raised; };
    Frames(3);
    EXPECT_EQ(raised, 0) << "no change, no refresh";
    engine::Screen::SetSize(1080, 2400);
    Frame();
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(m->actualRatio, 0.45f, 1e-6);
    EXPECT_FALSE(m->wideMode);
    EXPECT_NEAR(cam->orthographicSize(), 8.0f, 1e-4);
    Frames(3);
    EXPECT_EQ(raised, 1);
    // Turning the screen to landscape is what switches wideMode on; the tall 1080 x 2400 screen
    // before left it off.
    engine::Screen::SetSize(2400, 1080);
    Frame();
    EXPECT_TRUE(m->wideMode);
}

TEST_F(AdaptationTest, DestroyedComponentsStopListening) {
    auto* o = engine::GameObject::Create("cam");
    o->AddComponent<engine::Camera>();
    o->AddComponent<AdaptationCamera2D>();
    AdaptationManager* m = AdaptationManager::Instance();
    // Counted after the component has subscribed, so its destruction must lower the count by
    // exactly one.
    const size_t before = m->onScreenResize.Count();
    engine::DestroyImmediate(o);
    EXPECT_EQ(m->onScreenResize.Count(), before - 1);
    // A real change of size makes the event fire, so a listener left behind would be called here.
    engine::Screen::SetSize(1000, 2000);
    Frame(); // must not reach the destroyed component
}

TEST_F(AdaptationTest, CanvasMatchesWidthOnNarrowScreensAndHeightOnWideOnes) {
    struct Case {
        int w, h;
        float match;
    };
    // Match 0 follows the width, 1 the height. 1080 / 2400 = 0.45 and 720 / 1280 = 0.5625 do not
    // exceed the design ratio, while 1536 / 2048 = 0.75 does. The landscape screen also expects 0;
    // its short side over its long side is 0.45 again.
    const Case cases[] = {{1080, 2400, 0}, {720, 1280, 0}, {1536, 2048, 1}, {2400, 1080, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        StartApp();
        engine::Screen::SetSize(c.w, c.h);
        auto* o = engine::GameObject::Create("Canvas");
        o->AddComponent<AdaptationCanvas>();
        auto* scaler = o->GetComponent<engine::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->scaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler->referenceResolution(), (engine::Vector2{720, 1280}));
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
    }
}

TEST_F(AdaptationTest, SafeAreaAnchorsToTheClearPartOfTheScreen) {
    engine::Screen::SetSize(1000, 2000);
    // The second inset is taken at the bottom and the fourth at the top: 100 / 2000 = 0.05 for the
    // lower anchor, 1 - 200 / 2000 = 0.9 for the upper one.
    engine::Screen::SetSafeAreaInsets(0, 100, 0, 200);
    auto* o = engine::GameObject::Create("panel");
    o->AddComponent<SafeArea>();
    const engine::RectTransform& r = engine::RectTransform::Of(*o);
    EXPECT_NEAR(r.anchorMin().x, 0, 1e-6);
    EXPECT_NEAR(r.anchorMin().y, 0.05, 1e-6);
    EXPECT_NEAR(r.anchorMax().x, 1, 1e-6);
    EXPECT_NEAR(r.anchorMax().y, 0.9, 1e-6);
}

} // namespace
