#include "fixtures/RenderFixture.h"

#include "engine/render/Screen.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

using namespace engine;

namespace {

class RenderWindowTest : public RenderFixture {
protected:
    // Opens the window back-end on `driver`; false when that driver has no display here.
    bool OpenWindow(const std::string& driver) {
        RenderConfig c;
        c.backend = RenderBackend::Window;
        c.videoDriver = driver;
        return render().Open(c);
    }

    void DrawsFramesAndReadsThemBack() {
        MakeCamera({0, 0.5f, 0, 1});
        Sprite s = Sprite::Load("fixture_red");
        s.size = {300, 300};
        MakeSprite(s, {0, 0, 0});
        Frames(5);
        // A still picture is drawn and presented once.
        EXPECT_EQ(render().framesDrawn(), 1u);
        EXPECT_EQ(render().presents(), 1u);
        // The window's drawable size is the screen, portrait as the design.
        EXPECT_GT(Screen::height(), Screen::width());
        EXPECT_LE(Screen::height(), 2 * 800); // a high-DPI desktop may double the points
        ASSERT_TRUE(render().Screenshot(temp / "window.png"));
        auto frame = std::make_unique<FrameImage>(temp / "window.png");
        ASSERT_TRUE(frame->ok());
        EXPECT_EQ(frame->width(), Screen::width());
        EXPECT_EQ(frame->height(), Screen::height());
        EXPECT_TRUE(frame->At(Screen::width() / 2, Screen::height() / 2).Near({255, 0, 0, 255}, 2));
        EXPECT_TRUE(frame->At(2, 2).Near({0, 128, 0, 255}, 2));
    }
};

TEST_F(RenderWindowTest, WindowOnSdlsDummyDriverDrawsAndClosesRepeatedly) {
    // The dummy driver has no display, yet the whole window path runs: creation, the renderer (the
    // software fallback), presenting, reading pixels back and closing, in two applications in a row.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Restart();
        ASSERT_TRUE(OpenWindow("dummy"));
        EXPECT_EQ(render().backend(), RenderBackend::Window);
        DrawsFramesAndReadsThemBack();
        StartApp(RenderOptions("none"));
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
}

TEST_F(RenderWindowTest, ClosingTheWindowStopsTheApplication) {
    ASSERT_TRUE(OpenWindow("dummy"));
    Frame();
    EXPECT_FALSE(app->stopRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    Frame();
    EXPECT_TRUE(app->stopRequested());
}

TEST_F(RenderWindowTest, MinimisingTheWindowPausesTheApplicationAtTheEndOfTheFrameAndRestoringResumesIt) {
    ASSERT_TRUE(OpenWindow("dummy"));
    Frame();
    auto push = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(render().window());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    push(SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_WINDOWEVENT_HIDDEN);
    Frame();
    EXPECT_TRUE(app->paused());
    push(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_FALSE(app->paused());
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    ASSERT_EQ(SDL_PushEvent(&background), 1);
    Frame();
    EXPECT_TRUE(app->paused());
}

TEST_F(RenderWindowTest, AWindowThatCannotOpenLeavesNothingToDrawOn) {
    EXPECT_FALSE(OpenWindow("no-such-video-driver"));
    EXPECT_EQ(render().backend(), RenderBackend::None);
    Frame();
    EXPECT_EQ(render().framesDrawn(), 0u);
}

TEST_F(RenderWindowTest, RealWindowOnTheDesktop) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (run under Xvfb to open the real window)";
    ASSERT_TRUE(OpenWindow("x11"));
    DrawsFramesAndReadsThemBack();
}

} // namespace
