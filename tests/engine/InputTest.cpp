/*
 * Drives the input service with presses, moves, releases and raw SDL events, and checks who hears
 * them: buttons and sliders on a canvas, or hit areas in the world behind it. A press is offered
 * to the interface first and reaches the world where no control blocks it. Whatever takes the
 * press then gets the moves and the release of that pointer, wherever they land, until it is
 * released or cancelled. The tests share a fixed screen, a camera and a canvas from the fixture,
 * so the pixel positions in them can be worked out by hand.
 */
#include "fixtures/AppFixture.h"

#include "engine/GameObject.h"
#include "engine/input/HitArea2D.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The 720 x 1280 design screen: one interface unit is one pixel, and the camera shows 100 pixels per
// world unit with world (0, 0) at pixel (360, 640).
class InputTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The pixel numbers in the tests rest on this size. Its centre (360, 640) is where the
        // test button sits and where the camera shows the world origin. Screen y grows upwards, as
        // world y does.
        Screen::SetSize(720, 1280);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        auto* o = GameObject::Create("Canvas");
        o->AddComponent<RectTransform>();
        canvas = o->AddComponent<Canvas>();
        o->AddComponent<CanvasScaler>();
    }
    InputService& input() { return app->GetService<InputService>(); }

    // A button over screen (300, 600) to (420, 680), with a label as its child.
    Button* MakeButton(GameObject* parent) {
        // The rectangle is placed from the centre of its parent: 360 minus and plus 60 by 640
        // minus and plus 40. The parent must therefore be centred on the screen, as the canvas and
        // a stretched panel are.
        RectTransform* r = RectTransform::CreateObject("Button", parent);
        r->SetSizeDelta({120, 80});
        r->SetAnchoredPosition({0, 0});
        r->gameObject().AddComponent<Image>();
        // The Image is not handed to the button here, yet the tint test expects targetGraphic() to
        // return one.
        auto* b = r->gameObject().AddComponent<Button>();
        RectTransform* label = RectTransform::CreateObject("Label", &r->gameObject());
        // The label covers the whole button, so a pointer on the button is on its child as well,
        // and the press still has to count for the button.
        label->Stretch();
        label->gameObject().AddComponent<Text>()->SetText("OK");
        return b;
    }
    // A world hit area of 2 x 2 units about the origin: screen (260, 540) to (460, 740).
    HitArea2D* MakeHitArea() {
        auto* h = GameObject::Create("Piece")->AddComponent<HitArea2D>();
        // The rectangle is given as its lower left corner and its size. One unit to either side of
        // the origin is 100 pixels around (360, 640).
        h->SetArea({-1, -1, 2, 2});
        return h;
    }

    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(InputTest, AButtonClicksOnlyWhenPressAndReleaseLandOnItAndItTakesInput) {
    struct Case {
        std::string name;
        // Runs on the finished button before the press, so a case can change the button itself or
        // the panel above it.
        std::function<void(Button*)> prepare;
        Vector2 release;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"PressAndReleaseOverIt", [](Button*) {}, {360, 640}, 1},
        {"ReleasedOverItsLabel", [](Button*) {}, {410, 675}, 1},
        {"ReleasedElsewhere", [](Button*) {}, {100, 100}, 0},
        {"NotInteractable", [](Button* b) { b->SetInteractable(false); }, {360, 640}, 0},
        {"AGroupNotInteractable",
         [](Button* b) { b->gameObject().parent()->AddComponent<CanvasGroup>()->SetInteractable(false); },
         {360, 640}, 0},
        {"AGroupLettingRaycastsThrough",
         [](Button* b) { b->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, {360, 640}, 0},
        {"ButtonSwitchedOff", [](Button* b) { b->SetEnabled(false); }, {360, 640}, 0},
    };
    for (const Case& c : cases) {
        // A new panel for each case keeps one case's CanvasGroup or disabled button out of the
        // next.
        RectTransform* panel = RectTransform::CreateObject("Panel", &canvas->gameObject());
        panel->Stretch();
        Button* button = MakeButton(&panel->gameObject());
        int clicks = 0;
        button->onClick += [&] { ++clicks; };
        c.prepare(button);
        input().Press({360, 640});
        // A small move within the button must not cost it the click.
        input().Move({370, 650});
        input().Release(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Destroyed at once, so that the old button no longer covers the spot where the next case
        // presses, and so that the handler is gone before the counter it refers to.
        DestroyImmediate(&panel->gameObject());
    }
}

TEST_F(InputTest, APressedButtonShowsItsPressedTintWhileThePointerIsOverIt) {
    Button* button = MakeButton(&canvas->gameObject());
    Graphic* image = button->targetGraphic();
    ASSERT_NE(image, nullptr);
    input().Press({360, 640});
    EXPECT_EQ(image->stateTint(), Selectable::kPressedTint);
    // Leaving the button while holding takes off the tint but keeps the press: moving back shows
    // it again without a second Press.
    input().Move({100, 100});
    EXPECT_EQ(image->stateTint(), Selectable::kNormalTint);
    input().Move({360, 640});
    EXPECT_EQ(image->stateTint(), Selectable::kPressedTint);
    input().Release({360, 640});
    EXPECT_EQ(image->stateTint(), Selectable::kNormalTint);
    // The tint follows the setting at once; no frame is run in between.
    button->SetInteractable(false);
    EXPECT_EQ(image->stateTint(), Selectable::kDisabledTint);
}

TEST_F(InputTest, ThePointerReachesTheWorldOnlyWhereNoControlIsOverIt) {
    HitArea2D* area = MakeHitArea();
    Button* button = MakeButton(&canvas->gameObject());
    // The two lists grow together: at[i] is the world position of the event named in heard[i].
    std::vector<std::string> heard;
    std::vector<Vector2> at;
    area->onPointerDown += [&](const PointerEvent& e) { heard.push_back("down"); at.push_back(e.worldPosition); };
    area->onPointerDrag += [&](const PointerEvent& e) { heard.push_back("drag"); at.push_back(e.worldPosition); };
    area->onPointerUp += [&](const PointerEvent& e) { heard.push_back("up"); at.push_back(e.worldPosition); };
    int clicks = 0;
    button->onClick += [&] { ++clicks; };

    // Over the button, which lies over the hit area: only the button hears it.
    EXPECT_TRUE(input().IsPointerOverControl({360, 640}));
    input().Press({360, 640});
    input().Move({365, 640});
    input().Release({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(heard.empty());

    // Over the hit area beside the button: press, drag (even outside the area) and release.
    EXPECT_FALSE(input().IsPointerOverControl({280, 560}));
    // (280, 560) is left of and below the button's corner (300, 600) but inside the hit area,
    // which starts at (260, 540).
    input().Press({280, 560});
    input().Move({600, 1000});
    input().Release({610, 1010});
    EXPECT_EQ(clicks, 1);
    // An assertion that stops the test, because the lines below index three entries.
    ASSERT_EQ(heard, (std::vector<std::string>{"down", "drag", "up"}));
    // World position is the distance from the screen centre divided by 100: (280 - 360) / 100 =
    // -0.8 for the press and (600 - 360) / 100 = 2.4 for the drag. The drag lies well outside the
    // area, which ends at 1, and is not cut off there.
    EXPECT_NEAR(at[0].x, -0.8f, 1e-4f);
    EXPECT_NEAR(at[0].y, -0.8f, 1e-4f);
    EXPECT_NEAR(at[1].x, 2.4f, 1e-4f);
    EXPECT_NEAR(at[1].y, 3.6f, 1e-4f);
    EXPECT_NEAR(at[2].x, 2.5f, 1e-4f);

    // A press outside both reaches neither; moves without a press drag nothing.
    heard.clear();
    input().Move({280, 560});
    input().Press({50, 50});
    // The release is over the hit area, but the press was not, so the area hears nothing.
    input().Release({280, 560});
    EXPECT_TRUE(heard.empty());

    // A group letting raycasts through its button lets the press through to the world as well.
    button->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_FALSE(input().IsPointerOverControl({360, 640}));
    input().Press({360, 640});
    input().Release({360, 640});
    // No drag is heard because the pointer did not move between press and release.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 1);
}

// A release that never comes (a press of the same pointer first, the window losing the focus) lets the
// press go without a release: a hit area hears a cancel, a button does not click.
TEST_F(InputTest, ALostReleaseCancelsThePress) {
    HitArea2D* area = MakeHitArea();
    Button* button = MakeButton(&canvas->gameObject());
    std::vector<std::string> heard;
    area->onPointerDown += [&](const PointerEvent&) { heard.push_back("down"); };
    area->onPointerDrag += [&](const PointerEvent&) { heard.push_back("drag"); };
    area->onPointerUp += [&](const PointerEvent&) { heard.push_back("up"); };
    area->onPointerCancel += [&] { heard.push_back("cancel"); };
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    // SDL reports the loss of focus as a window event, with the kind in a second field, so both
    // have to be set.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;

    input().Press({280, 560});
    input().Move({300, 580});
    // The same pointer goes down again without a release, which cancels the first press. Nothing
    // lies at (50, 50), so no new "down" follows.
    input().Press({50, 50});
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "cancel"}));
    input().Release({280, 560});
    EXPECT_EQ(heard.size(), 3u) << "the later release belongs to the later press";

    heard.clear();
    input().Press({280, 560});
    // A second pointer does not disturb the first: the hit area and the button are held at the
    // same time, and the one focus event below must let go of both.
    input().Press({360, 640}, 1);
    EXPECT_TRUE(input().HandleEvent(focusLost));
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "cancel"}));
    EXPECT_FALSE(input().IsPointerDown(0));
    EXPECT_FALSE(input().IsPointerDown(1));
    input().Release({360, 640}, 1);
    EXPECT_EQ(clicks, 0) << "the button's press went with the focus";

    // Another window event is not input's.
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(input().HandleEvent(moved));
    // The cancelled press leaves nothing behind: a fresh press and release clicks as usual.
    input().Press({360, 640});
    input().Release({360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TheTopmostOfOverlappingHitAreasTakesThePress) {
    HitArea2D* first = MakeHitArea();
    HitArea2D* second = MakeHitArea();
    second->transform().SetLocalPosition({5, 0, 0});
    HitArea2D* third = MakeHitArea();
    // The first and third areas cover the same place with equal priority, and the one created
    // later wins. A higher priority then outranks that order.
    EXPECT_EQ(input().HitAreaAt({0, 0}), third);
    first->SetPriority(1);
    EXPECT_EQ(input().HitAreaAt({0, 0}), first);
    // HitAreaAt takes world coordinates. Moved to x = 5, the second area spans 4 to 6, so it holds
    // 5.5, while x = 3 falls in the gap after the others end at 1.
    EXPECT_EQ(input().HitAreaAt({5.5f, 0.5f}), second);
    EXPECT_EQ(input().HitAreaAt({3, 0}), nullptr);
    // Scaled with its object.
    second->transform().SetLocalScale({2, 0.5f, 1});
    // With the scale, the area reaches from 3 to 7 across and from -0.5 to 0.5 upwards. So 6.8 is
    // now inside, and 0.8, which was inside before, is out.
    EXPECT_EQ(input().HitAreaAt({6.8f, 0}), second);
    EXPECT_EQ(input().HitAreaAt({5, 0.8f}), nullptr);
}

TEST_F(InputTest, SdlEventsBecomePointerAndBackKeyEvents) {
    HitArea2D* area = MakeHitArea();
    std::vector<Vector2> downs, ups;
    area->onPointerDown += [&](const PointerEvent& e) { downs.push_back(e.screenPosition); };
    area->onPointerUp += [&](const PointerEvent& e) { ups.push_back(e.screenPosition); };
    int backs = 0;
    input().onBack += [&] { ++backs; };

    SDL_Event e{};
    // Window events have their origin at the top left.
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 300;
    // Counted from the top, 700 becomes 1280 - 700 = 580 in the upward screen coordinates that the
    // handlers get.
    e.button.y = 700;
    EXPECT_TRUE(input().HandleEvent(e));
    // The other fields stay from the press, so the button is released at the same place.
    e.type = SDL_MOUSEBUTTONUP;
    EXPECT_TRUE(input().HandleEvent(e));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], Vector2(300, 580));
    ASSERT_EQ(ups.size(), 1u);

    // A touch reported again as a mouse event is heard once, through the finger.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_FALSE(input().HandleEvent(e));
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window: half of 720 by 1280 is (360, 640).
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    EXPECT_TRUE(input().HandleEvent(f));
    // The finger is held as pointer 1.
    EXPECT_TRUE(input().IsPointerDown(1));
    f.type = SDL_FINGERUP;
    EXPECT_TRUE(input().HandleEvent(f));
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1], Vector2(360, 640));
    EXPECT_EQ(ups.size(), 2u);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(input().HandleEvent(k));
    k.key.keysym.sym = SDLK_a;
    EXPECT_FALSE(input().HandleEvent(k));
    // The direct call raises the same event as the Escape key from SDL, which makes two; the
    // letter key added none.
    input().Key(InputService::BackKey::Escape);
    EXPECT_EQ(backs, 2);
}

TEST_F(InputTest, ASliderFollowsThePointerAcrossItsTrack) {
    // A track over screen (160, 620) to (560, 660) with a fill rectangle stretched inside it.
    RectTransform* track = RectTransform::CreateObject("Slider", &canvas->gameObject());
    track->SetSizeDelta({400, 40});
    track->gameObject().AddComponent<Image>();
    auto* slider = track->gameObject().AddComponent<Slider>();
    RectTransform* fill = RectTransform::CreateObject("Fill", &track->gameObject());
    fill->Stretch();
    // The fill takes no raycasts, so a press on it is left to the track's own Image.
    fill->gameObject().AddComponent<Image>()->SetRaycastTarget(false);
    slider->SetFillRect(fill);
    slider->SetRange(0, 10);
    std::vector<float> heard;
    slider->onValueChanged += [&](float v) { heard.push_back(v); };

    slider->SetValue(5);
    // The fill shows the value as a share of the track: 5 of 10 is half of 400 pixels.
    EXPECT_NEAR(fill->CanvasRect().width, 200, 1e-3f);
    // The press itself sets the value: (260 - 160) / 400 is a quarter of the track, and a quarter
    // of 10 is 2.5.
    input().Press({260, 640});
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    // Past the right end at 560 the drag goes on, and the value stops at the maximum.
    input().Move({900, 640});
    EXPECT_NEAR(slider->value(), 10, 1e-4f);
    EXPECT_NEAR(fill->CanvasRect().width, 400, 1e-3f);
    input().Release({900, 640});
    slider->SetWholeNumbers(true);
    // (250 - 160) / 400 * 10 is 2.25, which becomes 2 with whole numbers on.
    input().Press({250, 640});
    input().Release({250, 640});
    EXPECT_EQ(slider->value(), 2);
    slider->SetValueWithoutNotify(7);
    // One entry for each change: SetValue, the press, the drag and the second press. The releases
    // and SetWholeNumbers left the value as it was and add nothing, and the silent 7 is missing.
    EXPECT_EQ(heard, (std::vector<float>{5, 2.5f, 10, 2}));
}

} // namespace
