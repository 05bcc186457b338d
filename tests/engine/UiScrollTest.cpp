/*
 * Drives a scroll view through simulated pointer input and checks where its content ends up. The
 * fixture builds a camera, a canvas, a viewport, a larger content and a button in it, then runs a
 * frame so that each test starts from a finished scene. Tests press, move and release through the
 * input service, then read the content's anchored position, the normalised position, the click
 * count and the events heard. The recurring question is who owns a press: the button, a slider or
 * the scroll view around them.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/UiBuilders.h"

#include "engine/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// On the 720 x 1280 design screen (one interface unit per pixel): a 400 x 400 viewport over screen
// (160, 440) to (560, 840), its 800 x 1000 content hung from the viewport's top-left corner, and a
// 120 x 80 button in the content over screen (180, 740) to (300, 820) while the content is unmoved.
class UiScrollTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // At this size one interface unit is one pixel, so pointer travel and anchored positions
        // can be compared without scaling.
        Screen::SetSize(720, 1280);
        GameObject::Create("Camera")->AddComponent<Camera>();
        GameObject* o = &uitest::MakeCanvas()->gameObject();

        scroll = uitest::MakeScrollView(o, "Viewport", {400, 400});
        RectTransform* viewport = &RectTransform::Of(scroll->gameObject());

        content = RectTransform::CreateObject("Content", &viewport->gameObject());
        // Anchors and pivot all sit at the top-left corner, so an anchored position of (0, 0) is
        // the unscrolled state. Scrolling right makes x negative and scrolling down makes y
        // positive.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({800, 1000});
        scroll->SetContent(content);

        RectTransform* b = RectTransform::CreateObject("Button", &content->gameObject());
        b->SetAnchors({0, 1}, {0, 1});
        b->SetPivot({0, 1});
        b->SetSizeDelta({120, 80});
        b->SetAnchoredPosition({20, -20});
        b->gameObject().AddComponent<Image>();
        button = b->gameObject().AddComponent<Button>();
        // The counter lives in the fixture, and googletest builds a new fixture for each test, so
        // every test counts from 0.
        button->onClick += [this] { ++clicks; };
        Frame();
    }
    InputService& input() { return app->GetService<InputService>(); }

    // Press, move in a few steps to `to`, release there.
    void Drag(Vector2 from, Vector2 to) {
        input().Press(from);
        // The step i = 4 lands exactly on the target. A drag by (-100, 150) advances (-25, 37.5)
        // at a time.
        for (int i = 1; i <= 4; ++i) input().Move(from + (to - from) * (static_cast<float>(i) / 4));
        input().Release(to);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiScrollTest, ADragMovesTheContentAlongItsAxesWithinItsBounds) {
    struct Case {
        std::string name;
        bool horizontal, vertical;
        // Pointer travel in screen pixels, with y growing upwards.
        Vector2 move;
        Vector2 contentPosition;
        // Horizontal runs from 0 at the left edge to 1 at the right, vertical from 1 at the top to
        // 0 at the bottom. LeftAndUp gives 100 / 400 = 0.25 and 1 - 150 / 600 = 0.75.
        Vector2 normalized;
    };
    // The content can travel 400 units sideways and 600 up; unmoved it shows its left and top edges.
    const std::vector<Case> cases = {
        {"LeftAndUp", true, true, {-100, 150}, {-100, 150}, {0.25f, 0.75f}},
        {"PastTheEnds", true, true, {-900, 900}, {-400, 600}, {1, 0}},
        {"TheWrongWayAtTheStart", true, true, {100, -100}, {0, 0}, {0, 1}},
        {"HorizontalOnly", true, false, {-100, 150}, {-100, 0}, {0.25f, 1}},
        {"VerticalOnly", false, true, {-100, 150}, {0, 150}, {0, 0.75f}},
    };
    for (const Case& c : cases) {
        // Each case starts from the top-left again; without this the travel of the previous case
        // would add up.
        content->SetAnchoredPosition({0, 0});
        scroll->SetHorizontal(c.horizontal);
        scroll->SetVertical(c.vertical);
        // Inside the viewport but clear of the button, which ends at x = 300 and starts at y =
        // 740.
        const Vector2 from{400, 500};
        Drag(from, from + c.move);
        EXPECT_NEAR(content->anchoredPosition().x, c.contentPosition.x, 1e-3f) << c.name;
        EXPECT_NEAR(content->anchoredPosition().y, c.contentPosition.y, 1e-3f) << c.name;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalized.x, 1e-5f) << c.name;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized.y, 1e-5f) << c.name;
        EXPECT_FALSE(scroll->dragging()) << c.name;
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiScrollTest, SettingTheNormalisedPositionMovesTheContentAndTellsListeners) {
    std::vector<Vector2> heard;
    scroll->onValueChanged += [&](Vector2 v) { heard.push_back(v); };
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().x, -200, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
    // Values outside 0 to 1 are clamped, so 7 means the right edge and still counts as a change
    // from 0.5.
    scroll->SetHorizontalNormalizedPosition(7);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
    ASSERT_EQ(heard.size(), 3u);
    // Each event carries both axes; the second came from the vertical call, hence y = 0.
    EXPECT_NEAR(heard[1].y, 0, 1e-5f);
    // Setting where it already is changes nothing and says nothing.
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(UiScrollTest, ATapOnAButtonInTheContentClicksButADragFromItScrolls) {
    std::vector<std::string> heard;
    std::vector<Vector2> at;
    scroll->onBeginDrag += [&](const PointerEvent& e) { heard.push_back("begin"); at.push_back(e.screenPosition); };
    scroll->onDrag += [&](const PointerEvent&) { heard.push_back("drag"); };
    scroll->onEndDrag += [&](const PointerEvent& e) { heard.push_back("end"); at.push_back(e.screenPosition); };

    // A tap that wobbles less than the threshold is still a tap.
    input().Press({240, 780});
    // The pointer travels (4, 3), a distance of 5.
    input().Move({244, 783});
    input().Release({244, 783});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);

    // From the button, up by 50: the content follows and the button, which moved with it under the
    // pointer, neither clicks nor stays pressed.
    input().Press({240, 780});
    EXPECT_EQ(button->targetGraphic()->stateTint(), Selectable::kPressedTint);
    // Twenty pixels are enough to start the drag, and at that moment the scroll view takes the
    // press away from the button.
    input().Move({240, 800});
    EXPECT_EQ(button->targetGraphic()->stateTint(), Selectable::kNormalTint);
    EXPECT_FALSE(button->pressed());
    EXPECT_TRUE(scroll->dragging());
    input().Move({240, 830});
    input().Release({240, 830});
    EXPECT_EQ(clicks, 1);
    // The content moves by the whole travel since the press, 830 - 780 = 50, including the part
    // spent reaching the threshold.
    EXPECT_NEAR(content->anchoredPosition().y, 50, 1e-3f);
    // The move that crosses the threshold raises both begin and drag, the second move only drag.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    ASSERT_EQ(at.size(), 2u);
    // Begin reports where the threshold was crossed, not where the press landed.
    EXPECT_EQ(at[0], Vector2(240, 800));
    EXPECT_EQ(at[1], Vector2(240, 830));

    // After the drag the button taps as before, where it now is.
    input().Press({240, 830});
    input().Release({240, 830});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiScrollTest, TheThresholdSetsHowFarAPressTravelsBeforeItScrolls) {
    input().SetDragThreshold(40);
    input().Press({240, 780});
    input().Move({240, 810});
    EXPECT_FALSE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // The travel is now exactly 40: reaching the threshold is enough, it need not be exceeded.
    input().Move({240, 820});
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition().y, 40, 1e-3f);
    input().Release({240, 820});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiScrollTest, ASliderInTheContentKeepsItsDragAndTheContentStaysPut) {
    RectTransform* r = RectTransform::CreateObject("Slider", &content->gameObject());
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    r->SetSizeDelta({200, 40});
    r->SetAnchoredPosition({0, -200});
    r->gameObject().AddComponent<Image>();
    auto* slider = r->gameObject().AddComponent<Slider>();
    // Over screen (160, 600) to (360, 640).
    input().Press({170, 620});
    // The pointer also climbs 80 pixels, which would scroll the content had the slider not kept
    // the drag. Across, it stands at (260 - 160) / 200 = 0.5 of the slider.
    input().Move({260, 700});
    input().Release({260, 700});
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

} // namespace
