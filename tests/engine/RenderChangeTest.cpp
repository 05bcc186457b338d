// A frame is drawn and presented only when the picture changes, and the real-time loop waits while
// nothing is due.
#include "fixtures/RenderFixture.h"
#include "fixtures/UiBuilders.h"

#include "engine/FrameLoop.h"
#include "engine/Routine.h"
#include "engine/input/InputService.h"
#include "engine/render/FontService.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Waiter : public Component {
public:
    Routine WaitSeconds(double s) { co_await Wait(s); }
    // Never finishes, so once started it has something due in each following frame.
    Routine EveryFrame() {
        for (;;) co_await NextFrame();
    }
};

// The pointers below stay null until a test calls BuildScene() or, for the sprite, makes one
// itself. The scene owns the objects.
class RenderChangeTest : public RenderFixture {
protected:
    // A camera, a sprite, and over them a canvas with a button (the middle of the screen) and a label.
    void BuildScene() {
        MakeCamera({0, 0.5f, 0, 1});
        Sprite s = Sprite::Load("fixture_red");
        s.size = {100, 100};
        sprite = MakeSprite(s, {0, 0, 0});
        Canvas* canvas = uitest::MakeCanvas();
        RectTransform* b = RectTransform::CreateObject("Button", &canvas->gameObject());
        b->SetSizeDelta({240, 160});
        b->gameObject().AddComponent<Image>();
        button = b->gameObject().AddComponent<Button>();
        RectTransform* l = uitest::Box(&canvas->gameObject(), {40, 40}, {400, 100});
        label = l->gameObject().AddComponent<Text>();
        label->SetText("九宫 1");
        app->GetService<FontService>().Start();
    }
    // Presents over `frames` frames.
    uint64_t PresentsOver(int frames) {
        // Takes the difference of a running counter, so presents from earlier in the test don't
        // count.
        const uint64_t before = render().presents();
        Frames(frames);
        return render().presents() - before;
    }
    InputService& input() { return app->GetService<InputService>(); }

    SpriteRenderer* sprite = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
};

TEST_F(RenderChangeTest, AStillScenePresentsOnlyItsFirstFrameAndEachChangeOnce) {
    BuildScene();
    EXPECT_EQ(PresentsOver(10), 1u);
    struct Case {
        std::string name;
        std::function<void()> change;
        uint64_t presents;
    };
    // Worked out from the original screen size. After the resize case it lies 10 and 20 pixels
    // from the new middle, which is still on the button.
    const Vector2 centre{kWidth / 2.0f, kHeight / 2.0f};
    // The cases share one scene and depend on their order: "again" means the value set by the case
    // before. The pointer cases form one gesture: press, off, back on, off and release. A present
    // is due only when the button's look changes, so moving by (5,3) within it costs nothing, and
    // neither does releasing outside, where it already looks unpressed.
    const std::vector<Case> cases = {
        {"Nothing", [] {}, 0},
        {"AMovedSprite", [&] { sprite->transform().SetLocalPosition({0.2f, 0, 0}); }, 1},
        {"TheSamePositionAgain", [&] { sprite->transform().SetLocalPosition({0.2f, 0, 0}); }, 0},
        {"AColour", [&] { sprite->SetColor({1, 1, 1, 0.5f}); }, 1},
        {"AText", [&] { label->SetText("九宫 2"); }, 1},
        {"TheSameTextAgain", [&] { label->SetText("九宫 2"); }, 0},
        {"AHiddenObject", [&] { sprite->gameObject().SetActive(false); }, 1},
        {"AResizedScreen", [&] { render().SetScreenSize(kWidth + 20, kHeight + 40); }, 1},
        {"APressOnTheButton", [&] { input().Press(centre); }, 1},
        {"APointerMovingOffIt", [&] { input().Move({2, 2}); }, 1},
        {"APointerMovingBackOnIt", [&] { input().Move(centre); }, 1},
        {"APointerMovingOnOverIt", [&] { input().Move(centre + Vector2{5, 3}); }, 0},
        {"APointerMovingOffItAgain", [&] { input().Move({2, 2}); }, 1},
        {"APointerMovingOnOutside", [&] { input().Move({4, 6}); }, 0},
        {"AReleaseOutside", [&] { input().Release({4, 6}); }, 0},
        // Nothing shows a pointer that is not pressed, over a control or not.
        {"AnUnpressedPointerCrossingTheButton", [&] { input().Move(centre); }, 0},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(PresentsOver(10), c.presents) << c.name;
    }
    // Holds across all the cases: no frame was drawn without being presented.
    EXPECT_EQ(render().framesDrawn(), render().presents());
}

TEST_F(RenderChangeTest, EachStepOfATweenPresentsOnceAndTheEndNothingMore) {
    BuildScene();
    // Gets the scene's first present out of the way, so those counted below belong to the tween.
    Frames(3);
    Tweens::Move(sprite->transform(), {1, 1, 0}, 0.1);
    Vector3 last = sprite->transform().position();
    int steps = 0;
    for (int i = 0; i < 20; ++i) {
        const uint64_t before = render().presents();
        Frame();
        const Vector3 now = sprite->transform().position();
        // An exact comparison on purpose: even the smallest step changes the position and has to
        // be matched by one present.
        const bool moved = !(now == last);
        last = now;
        steps += moved ? 1 : 0;
        EXPECT_EQ(render().presents() - before, moved ? 1u : 0u) << "frame " << i;
    }
    // Guards against a tween that never moves, which would satisfy the loop with no presents at
    // all. At 1/60 s a frame, 0.1 s gives about six steps, and the remaining frames cover the time
    // after its end.
    EXPECT_GE(steps, 5);
    EXPECT_EQ(last, (Vector3{1, 1, 0}));
}

TEST_F(RenderChangeTest, AResizedWindowPresentsOnce) {
    RenderConfig c;
    c.backend = RenderBackend::Window;
    // SDL's dummy driver gives a real window object without needing a display.
    c.videoDriver = "dummy";
    ASSERT_TRUE(render().Open(c));
    BuildScene();
    EXPECT_EQ(PresentsOver(5), 1u);
    // Resized through SDL and not through the render service, so the new size has to be picked up
    // from the window itself.
    SDL_SetWindowSize(render().window(), 300, 500);
    EXPECT_EQ(PresentsOver(5), 1u);
    EXPECT_EQ(Screen::width(), 300);
    // The desktop showing the window again wants its picture back, unchanged as it is.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    // Ties the event to this window, as a real one would be.
    exposed.window.windowID = SDL_GetWindowID(render().window());
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    EXPECT_EQ(PresentsOver(5), 1u);
}

TEST_F(RenderChangeTest, WithDrawingOffFramesRunTheirLogicAndAScreenshotStillShowsThePicture) {
    MakeCamera({0, 0.5f, 0, 1});
    Sprite s = Sprite::Load("fixture_red");
    s.size = {100, 100};
    sprite = MakeSprite(s, {0, 0, 0});
    // Set before the first frame, so the count of drawn frames can be expected to stay at exactly
    // zero.
    render().SetDrawing(false);
    Tweens::Move(sprite->transform(), {0.5f, 0, 0}, 0.1);
    Frames(20);
    EXPECT_EQ(render().framesDrawn(), 0u);
    EXPECT_EQ(sprite->transform().position(), (Vector3{0.5f, 0, 0}));
    // Draws a frame of its own despite the switch, which takes the count from 0 to 1.
    ASSERT_TRUE(render().Screenshot(temp / "shot.png"));
    EXPECT_EQ(render().framesDrawn(), 1u);
    FrameImage f(temp / "shot.png");
    // Looks where the tween ended, so the picture must reflect movement from frames that were
    // never drawn.
    EXPECT_TRUE(f.At(Camera::main()->WorldToScreenPoint({0.5f, 0, 0})).Near({255, 0, 0, 255}, 2));
}

TEST_F(RenderChangeTest, UprightPicturesAreCopiedAtTheirDrawnSizeAndTurnedOnesDrawnAsTriangles) {
    MakeCamera();
    Sprite s = Sprite::Load("fixture_red");
    s.size = {77, 77};
    SpriteRenderer* r = MakeSprite(s, {0, 0, 0});
    Frame();
    EXPECT_EQ(render().lastCopies(), 1);
    EXPECT_EQ(render().lastMeshes(), 0);
    // Asks for the sprite at its drawn size and expects a texture of exactly that size, so copying
    // it needs no scaling.
    const Texture t = render().textures()->ForSprite(s, 77, 77);
    EXPECT_EQ(t.width, 77);
    EXPECT_EQ(t.height, 77);
    // An upright copy can't show a turned picture, so the same sprite moves from the copy count to
    // the mesh count.
    r->transform().SetLocalEulerAngles({0, 0, 30});
    Frame();
    EXPECT_EQ(render().lastCopies(), 0);
    EXPECT_EQ(render().lastMeshes(), 1);

    // A sliced picture at rest is put together at its drawn size and copied whole. While its size changes
    // its cells are drawn one by one, and its corner cells, though they keep their texels, meet the
    // stretched edges on fractions of a pixel: copied on whole pixels they would overlap them, so every
    // cell stays a triangle pair.
    DestroyImmediate(&r->gameObject());
    Sprite f = Sprite::Load("fixture_frame");
    f.border = {10, 10, 10, 10};
    f.pixelsPerUnit = 25;
    SpriteRenderer* frame = MakeSprite(f, {0.013f, 0.007f, 0});
    frame->SetDrawMode(SpriteDrawMode::Sliced);
    frame->SetSize({4.1f, 2.1f});
    Frame();
    EXPECT_EQ(render().lastCopies(), 1);
    EXPECT_EQ(render().lastMeshes(), 0);
    // Two different sizes in successive frames make the picture count as changing. The later frame
    // without a new size brings back the single copy.
    frame->SetSize({4.3f, 2.2f});
    Frame();
    frame->SetSize({4.5f, 2.3f});
    Frame();
    EXPECT_EQ(render().lastCopies(), 0);
    // Borders on all four sides cut the picture into three columns and three rows, giving nine
    // cells.
    EXPECT_EQ(render().lastMeshes(), 9);
    Frame();
    EXPECT_EQ(render().lastCopies(), 1);
    EXPECT_EQ(render().lastMeshes(), 0);
}

TEST_F(RenderChangeTest, TheRealTimeLoopWaitsOnlyWhenNothingIsDue) {
    BuildScene();
    constexpr double kStep = 1.0 / 60.0;
    Frame();
    EXPECT_EQ(FrameLoop::IdleSeconds(*app, kStep), 0) << "the first frame presented";
    Frame();
    EXPECT_EQ(FrameLoop::IdleSeconds(*app, kStep), FrameLoop::kMaximumIdleSeconds) << "still";

    // Has nothing to draw, so its routines and tweens can keep the loop awake only by being due,
    // not by changing the picture.
    auto* w = GameObject::Create("Waiter")->AddComponent<Waiter>();
    w->StartRoutine(w->WaitSeconds(0.04));
    Frame();
    // One step of the 0.04 s has passed, leaving about 0.0233 s. After the second frame about
    // 0.0067 s is left, less than a step, so there is no time to idle. The third frame reaches
    // 0.05 s and ends the wait.
    EXPECT_NEAR(FrameLoop::IdleSeconds(*app, kStep), 0.04 - kStep, 1e-6) << "a routine due later";
    Frame();
    EXPECT_EQ(FrameLoop::IdleSeconds(*app, kStep), 0) << "a routine due within the next frame";
    Frame();
    EXPECT_EQ(FrameLoop::IdleSeconds(*app, kStep), FrameLoop::kMaximumIdleSeconds) << "its wait is over";

    // Nothing moves during the 0.5 s delay, yet the tween already counts as due, unlike a waiting
    // routine, whose remaining time can be slept through.
    Tweens::Move(w->transform(), {1, 0, 0}, 1.0).SetDelay(0.5);
    Frame();
    EXPECT_EQ(FrameLoop::IdleSeconds(*app, kStep), 0) << "a tween waiting for its delay";
    // Clears the tween first, since it would keep the idle time at zero and hide whether the
    // routine does so by itself.
    Tweens::KillAll();
    Frame();
    w->StartRoutine(w->EveryFrame());
    Frame();
    EXPECT_EQ(FrameLoop::IdleSeconds(*app, kStep), 0) << "a routine of every frame";
}

} // namespace
