/*
 * Checks how interface units become pixels and world units, and how rectangles are placed inside
 * one another. A CanvasScaler turns the screen size into a scale factor, the canvas size is the
 * screen divided by it, and each RectTransform finds its rectangle from its parent's through
 * anchors, pivot, size delta and position. The tests set the screen size before they build a
 * canvas, and compare with numbers worked out by hand from a 720 x 1280 reference.
 */
#include "fixtures/AppFixture.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class UiLayoutTest : public AppFixture {
protected:
    // A match of 0 scales by the width ratio and 1 by the height ratio, so with the default a
    // canvas is 720 units wide on any screen.
    Canvas* MakeCanvas(float match = 0) {
        auto* o = GameObject::Create("Canvas");
        o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        auto* s = o->AddComponent<CanvasScaler>();
        s->SetMatchWidthOrHeight(match);
        return c;
    }
};

// The x and y of a rectangle are its lower left corner, with y growing upwards.
void ExpectRect(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// The two ratios are screen over reference: 1080 / 720 = 1.5 and 2400 / 1280 = 1.875. Expand takes
// the smaller and Shrink the larger. A match in between blends the logarithms, so in landscape the
// halfway value of 1.7778 and 0.5625 is exactly 1, where a plain average would give 1.17.
TEST_F(UiLayoutTest, ScaleFactorsFollowTheScreenFromTheReference) {
    using M = CanvasScaler::ScreenMatchMode;
    struct Case {
        Vector2 screen;
        M mode;
        float match;
        float expected;
    };
    const std::vector<Case> cases = {
        {{720, 1280}, M::MatchWidthOrHeight, 0, 1},
        {{720, 1280}, M::MatchWidthOrHeight, 1, 1},
        {{720, 1280}, M::Expand, 0, 1},
        {{1080, 2400}, M::MatchWidthOrHeight, 0, 1.5f},
        {{1080, 2400}, M::MatchWidthOrHeight, 1, 1.875f},
        // 2^((log2 1.5 + log2 1.875) / 2) = sqrt(1.5 x 1.875)
        {{1080, 2400}, M::MatchWidthOrHeight, 0.5f, 1.677051f},
        {{1080, 2400}, M::Expand, 0, 1.5f},
        {{1080, 2400}, M::Shrink, 0, 1.875f},
        {{1536, 2048}, M::MatchWidthOrHeight, 0, 2.133333f},
        {{1536, 2048}, M::MatchWidthOrHeight, 1, 1.6f},
        {{1536, 2048}, M::MatchWidthOrHeight, 0.5f, 1.847521f},
        {{1536, 2048}, M::Expand, 0, 1.6f},
        {{1536, 2048}, M::Shrink, 0, 2.133333f},
        // Landscape: the width ratio is 1280 / 720, the height ratio 720 / 1280.
        {{1280, 720}, M::MatchWidthOrHeight, 0, 1.777778f},
        {{1280, 720}, M::MatchWidthOrHeight, 1, 0.5625f},
        {{1280, 720}, M::MatchWidthOrHeight, 0.5f, 1},
        {{1280, 720}, M::Expand, 0, 0.5625f},
        {{1280, 720}, M::Shrink, 0, 1.777778f},
    };
    // ScaleFactorFor takes the screen size as an argument, so this scaler needs neither a canvas
    // nor a change of the real screen.
    auto* scaler = GameObject::Create("Scaler")->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.expected, 1e-4f)
            << c.screen.x << " x " << c.screen.y << " mode " << static_cast<int>(c.mode) << " match " << c.match;
    }
    // The last case left the scaler in Shrink, which would give 1.875 for this screen. A result of
    // 2 shows that the constant mode ignores the screen size.
    scaler->SetScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetConstantScaleFactor(2);
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({1080, 2400}), 2);
}

TEST_F(UiLayoutTest, TheCanvasIsTheScreenInInterfaceUnits) {
    Screen::SetSize(1080, 2400);
    Canvas* canvas = MakeCanvas(0);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    // 1080 / 1.5 = 720 and 2400 / 1.5 = 1600: the width matches the reference and the height takes
    // what is left over.
    EXPECT_NEAR(canvas->size().x, 720, 1e-3f);
    EXPECT_NEAR(canvas->size().y, 1600, 1e-3f);
    ExpectRect(canvas->GetComponent<RectTransform>()->CanvasRect(), {0, 0, 720, 1600}, "canvas rect");
}

TEST_F(UiLayoutTest, CornersOnAScreenSpaceCameraCanvasConvertBothWays) {
    Screen::SetSize(1080, 2400);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().SetLocalPosition({1, 2, -10});
    Canvas* canvas = MakeCanvas(0);
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);

    RectTransform* box = RectTransform::CreateObject("Box", &canvas->gameObject());
    box->SetSizeDelta({100, 200});
    box->SetAnchoredPosition({50, 0});

    // The canvas is 720 x 1600 units at 1.5 pixels each; the box's centre is 50 right of the middle.
    const auto screen = box->ScreenCorners();
    // In canvas units the box spans 360 to 460 across and 700 to 900 up; times 1.5 that is 540 to
    // 690 and 1050 to 1350 pixels. Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_NEAR(screen[0].x, 540, 1e-2f);
    EXPECT_NEAR(screen[0].y, 1050, 1e-2f);
    EXPECT_NEAR(screen[2].x, 690, 1e-2f);
    EXPECT_NEAR(screen[2].y, 1350, 1e-2f);

    // 187.5 pixels per world unit: one interface unit is 0.008 world units.
    EXPECT_NEAR(canvas->worldUnitsPerUnit(), 0.008f, 1e-6f);
    const auto world = box->WorldCorners();
    // The middle of the canvas lies in front of the camera at (1, 2). The box's left edge is on
    // that middle, so x runs from 1 to 1 + 100 x 0.008 = 1.8, and y reaches 100 x 0.008 = 0.8 to
    // either side of 2.
    EXPECT_NEAR(world[0].x, 1.0f, 1e-4f);
    EXPECT_NEAR(world[0].y, 2 - 0.8f, 1e-4f);
    EXPECT_NEAR(world[2].x, 1.8f, 1e-4f);
    EXPECT_NEAR(world[2].y, 2 + 0.8f, 1e-4f);
    // The camera stands at z = -10 and the plane is 5 in front of it.
    EXPECT_NEAR(world[0].z, -5, 1e-4f);
    EXPECT_NEAR(world[1].x - world[0].x, 100 * canvas->worldUnitsPerUnit(), 1e-4f);

    for (size_t i = 0; i < 4; ++i) {
        // World back to the canvas and the box's own space, and world to screen through the camera.
        const Vector2 onCanvas = canvas->WorldToCanvas(world[i]);
        const Vector2 back = box->CanvasToLocal(onCanvas);
        const Rect local = box->rect();
        // Corners run counter-clockwise from the lower left. World and screen corners share this
        // order, so one index serves all three arrays.
        const Vector2 expected[4] = {{local.xMin(), local.yMin()}, {local.xMax(), local.yMin()},
                                     {local.xMax(), local.yMax()}, {local.xMin(), local.yMax()}};
        EXPECT_NEAR(back.x, expected[i].x, 1e-2f) << i;
        EXPECT_NEAR(back.y, expected[i].y, 1e-2f) << i;
        const Vector3 s = camera->WorldToScreenPoint(world[i]);
        EXPECT_NEAR(s.x, screen[i].x, 1e-2f) << i;
        EXPECT_NEAR(s.y, screen[i].y, 1e-2f) << i;
    }
    // The second point is 10 pixels left of the box's edge at 540.
    EXPECT_TRUE(box->ContainsScreenPoint({600, 1200}));
    EXPECT_FALSE(box->ContainsScreenPoint({530, 1200}));
}

// The screen equals the reference, so the scale is 1. A child's size is the span of its anchors
// plus the size delta, and its pivot sits at the anchor point plus the position. For
// TopRightCornerPivotInside the anchor point is (500, 500), the pivot goes to (495, 495), and
// taking off 50 x 40 gives the corner (445, 455).
TEST_F(UiLayoutTest, AnchorsAndPivotPlaceAChildInItsParent) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = RectTransform::CreateObject("Panel", &canvas->gameObject());
    parent->SetAnchors({0, 0}, {0, 0});
    parent->SetPivot({0, 0});
    parent->SetAnchoredPosition({100, 200});
    parent->SetSizeDelta({400, 300});
    ExpectRect(parent->CanvasRect(), {100, 200, 400, 300}, "parent");

    struct Case {
        std::string name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"StretchedWithAnInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {110, 210, 380, 280}},
        {"StretchedAndMoved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {30, -10}, {130, 190, 400, 300}},
        {"CentredFixedSize", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 40}, {0, 0}, {270, 330, 60, 40}},
        {"TopRightCornerPivotInside", {1, 1}, {1, 1}, {1, 1}, {50, 40}, {-5, -5}, {445, 455, 50, 40}},
        {"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {50, 40}, {10, 20}, {110, 220, 50, 40}},
        {"TopBarAcrossTheWidth", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {100, 440, 400, 60}},
        {"RightHalfAnchors", {0.5f, 0}, {1, 1}, {0, 0}, {-10, 0}, {0, 0}, {300, 200, 190, 300}},
    };
    for (const Case& c : cases) {
        RectTransform* child = RectTransform::CreateObject(c.name, &parent->gameObject());
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.position);
        ExpectRect(child->CanvasRect(), c.expected, c.name);
        // Removes the child at once, so the next case again has the panel to itself.
        DestroyImmediate(&child->gameObject());
    }

    // A stretched grandchild follows when the parent is resized or scaled about its pivot.
    RectTransform* child = RectTransform::CreateObject("Fill", &parent->gameObject());
    child->Stretch();
    // The panel's pivot is its lower left corner, so resizing and scaling leave (100, 200) in
    // place and move the other edges.
    parent->SetSizeDelta({200, 100});
    ExpectRect(child->CanvasRect(), {100, 200, 200, 100}, "after resize");
    // The size delta stays at 200 x 100. The canvas rectangle includes the parent's scale, which
    // makes it 400 x 50.
    parent->transform().SetLocalScale({2, 0.5f, 1});
    ExpectRect(child->CanvasRect(), {100, 200, 400, 50}, "after scale");
}

} // namespace
