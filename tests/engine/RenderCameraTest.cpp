/*
 * Checks how a camera maps world points to screen pixels and back, how the screen's size and safe
 * area follow changes, and which camera counts as the main one. The conversion test walks a table
 * of hand-computed cases and passes the screen size explicitly, while the other tests go through
 * the current screen held by Screen and set through RenderService. Nothing is drawn.
 */
#include "fixtures/AppFixture.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// One row of the conversion table. For TallPhone, p = 2400 / 12.8 = 187.5, so world (1, -2) lands
// at 540 + 187.5 = 727.5 and 1200 - 375 = 825.
struct ConversionCase {
    std::string name;
    Vector2 screen;
    float halfHeight;
    Vector2 cameraAt;
    Vector2 world;
    Vector2 expectedScreen; // bottom-left origin
};

// Worked out by hand from p = H / (2 halfHeight), sx = W/2 + (x - camX) p, sy = H/2 + (y - camY) p.
const std::vector<ConversionCase> kCases = {
    {"DesignCentre", {720, 1280}, 6.4f, {0, 0}, {0, 0}, {360, 640}},
    {"DesignPoint", {720, 1280}, 6.4f, {0, 0}, {1, 2}, {460, 840}},
    {"DesignLowerLeft", {720, 1280}, 6.4f, {0, 0}, {-3.6f, -6.4f}, {0, 0}},
    {"DesignUpperRight", {720, 1280}, 6.4f, {0, 0}, {3.6f, 6.4f}, {720, 1280}},
    {"TallPhone", {1080, 2400}, 6.4f, {0, 0}, {1, -2}, {727.5f, 825}},
    {"TallPhoneWiderHalfHeight", {1080, 2400}, 7.5f, {0, 0}, {-1, 3}, {380, 1680}},
    {"LandscapeMovedCamera", {1280, 720}, 6.4f, {1, 1}, {2, 1}, {696.25f, 360}},
    {"LandscapeBelowCamera", {1280, 720}, 6.4f, {1, 1}, {-3, -2}, {415, 191.25f}},
};

class RenderCameraTest : public AppFixture {
protected:
    Camera* MakeCamera(float halfHeight, Vector2 at) {
        auto* c = GameObject::Create("Camera")->AddComponent<Camera>();
        c->SetOrthographicSize(halfHeight);
        c->transform().SetPosition({at.x, at.y, -10});
        return c;
    }
};

TEST_F(RenderCameraTest, ConvertsWorldAndScreenBothWaysForEachScreen) {
    for (const auto& tc : kCases) {
        SCOPED_TRACE(tc.name);
        Camera* c = MakeCamera(tc.halfHeight, tc.cameraAt);
        const Vector3 s = c->WorldToScreenPoint(Vector3{tc.world}, tc.screen);
        EXPECT_NEAR(s.x, tc.expectedScreen.x, 1e-3);
        EXPECT_NEAR(s.y, tc.expectedScreen.y, 1e-3);
        const Vector3 w = c->ScreenToWorldPoint(Vector3{tc.expectedScreen}, tc.screen);
        EXPECT_NEAR(w.x, tc.world.x, 1e-4);
        EXPECT_NEAR(w.y, tc.world.y, 1e-4);
        // Round trips from a few screen points, corners included.
        for (Vector2 p : {Vector2{0, 0}, Vector2{tc.screen.x, tc.screen.y}, Vector2{13.5f, 977.25f}}) {
            // The point (13.5, 977.25) lies above the 720-pixel landscape screens, so this also
            // shows that points outside the screen are not clamped.
            const Vector3 back = c->WorldToScreenPoint(c->ScreenToWorldPoint(Vector3{p}, tc.screen), tc.screen);
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
        // Removed at once so that cameras do not pile up over the cases.
        DestroyImmediate(&c->gameObject());
    }
}

TEST_F(RenderCameraTest, ConvertsAgainstTheCurrentScreen) {
    // No drawing, but the configured screen is the one the camera maps to.
    auto& render = app->GetService<RenderService>();
    ASSERT_EQ(render.backend(), RenderBackend::None);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    render.SetScreenSize(1080, 2400);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2400);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2400}));

    Camera* c = MakeCamera(6.4f, {0, 0});
    // 2400 pixels over 12.8 world units are 187.5 per unit, and 1080 / 187.5 gives the visible
    // width of 5.76.
    EXPECT_FLOAT_EQ(c->pixelsPerUnit(), 187.5f);
    EXPECT_NEAR(c->viewSize().x, 5.76f, 1e-5);
    // Without a screen argument the current size is used, so the result matches the TallPhone row.
    const Vector3 s = c->WorldToScreenPoint({1, -2, 0});
    EXPECT_NEAR(s.x, 727.5f, 1e-3);
    EXPECT_NEAR(s.y, 825.0f, 1e-3);
}

TEST_F(RenderCameraTest, SafeAreaKeepsItsInsetsAcrossResizes) {
    Screen::SetSafeAreaInsets(0, 34, 0, 88);
    app->GetService<RenderService>().SetScreenSize(1080, 2400);
    // The insets were set at the old size and are applied anew: 34 from the bottom moves y up, and
    // both 34 and 88 come off the height, leaving 2278.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 34, 1080, 2400 - 34 - 88}));
}

TEST_F(RenderCameraTest, ScreenStartsFreshWithEachApplication) {
    // Size and insets are both changed because they are reached through static calls and could
    // otherwise carry over into the next application.
    app->GetService<RenderService>().SetScreenSize(100, 200);
    Screen::SetSafeAreaInsets(1, 2, 3, 4);
    StartApp();
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));
}

TEST_F(RenderCameraTest, MainCameraIsTheMarkedOneElseTheLowestDepthThatIsOn) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* front = MakeCamera(6.4f, {0, 0});
    front->SetDepth(5);
    Camera* back = MakeCamera(6.4f, {0, 0});
    back->SetDepth(-1);
    EXPECT_EQ(Camera::main(), back);
    // The list is ordered by depth, not by creation: back was made second but comes first.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{back, front}));

    front->SetMain(true);
    EXPECT_EQ(Camera::main(), front);
    front->gameObject().SetActive(false);
    // A marked camera whose object is inactive is passed over, and the choice falls back to depth.
    EXPECT_EQ(Camera::main(), back);
    back->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    front->gameObject().SetActive(true);
    // The mark survives being switched off, so front is chosen again as soon as it is active.
    EXPECT_EQ(Camera::main(), front);
    DestroyImmediate(&front->gameObject());
    // Back is still disabled, so destroying front leaves no candidate.
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
