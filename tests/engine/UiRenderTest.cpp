#include "fixtures/RenderFixture.h"
#include "fixtures/UiBuilders.h"

#include "engine/render/FontService.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace engine;
using uitest::Box;
using uitest::MakeCanvas;

namespace {

const Pixel kBlack{0, 0, 0, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};

// The screen is 180 x 320: a quarter of the 720 x 1280 reference, so an interface unit is 0.25 pixels.
class UiRenderTest : public RenderFixture {
protected:
    static Image* Solid(GameObject* parent, Vector2 at, Vector2 size, Color color) {
        auto* image = Box(parent, at, size)->gameObject().AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    static int Inked(const FrameImage& f, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!f.At(x, y).Near(kBlack, 8)) ++n;
        return n;
    }
};

TEST_F(UiRenderTest, AnImageAndATextLandWhereTheLayoutSays) {
    app->GetService<FontService>().Start();
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    // Canvas (40, 80) + (200 x 120) is screen (10, 20) to (60, 50).
    Solid(&canvas->gameObject(), {40, 80}, {200, 120}, {1, 0, 0, 1});
    // A text box in the upper right: screen (100, 200) to (170, 300), text aligned to its upper right.
    auto* text = Box(&canvas->gameObject(), {400, 800}, {280, 400})->gameObject().AddComponent<Text>();
    text->SetText("九宫");
    text->SetFontSize(80);
    text->SetAlignment(Text::Alignment::UpperRight);

    const auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(12, 22).Near(kRed, 2)) << frame->At(12, 22);
    EXPECT_TRUE(frame->At(58, 48).Near(kRed, 2)) << frame->At(58, 48);
    EXPECT_TRUE(frame->At(35, 35).Near(kRed, 2));
    EXPECT_TRUE(frame->At(8, 35).Near(kBlack, 2));
    EXPECT_TRUE(frame->At(62, 35).Near(kBlack, 2));
    EXPECT_TRUE(frame->At(35, 18).Near(kBlack, 2));
    EXPECT_TRUE(frame->At(35, 52).Near(kBlack, 2));

    // Two characters 20 pixels high, in the top right of the box and nowhere else.
    EXPECT_GT(Inked(*frame, 120, 270, 170, 300), 40);
    EXPECT_EQ(Inked(*frame, 100, 200, 170, 260), 0);
    EXPECT_EQ(Inked(*frame, 0, 60, 100, 320), 0);
    EXPECT_EQ(Inked(*frame, 170, 0, 180, 320), 0);
}

TEST_F(UiRenderTest, TextBreaksAtLineBreaksAndWrapsToItsWidth) {
    FontService& fonts = app->GetService<FontService>();
    fonts.Start();
    Canvas* canvas = MakeCanvas();
    auto* text = Box(&canvas->gameObject(), {0, 0}, {200, 400})->gameObject().AddComponent<Text>();
    text->SetFontSize(40);
    struct Case {
        std::string text;
        Text::HorizontalOverflow overflow;
        size_t lines;
    };
    const std::vector<Case> cases = {
        {"九宫", Text::HorizontalOverflow::Wrap, 1},
        {"九宫\n消除", Text::HorizontalOverflow::Wrap, 2},
        {"九宫\n\n消除", Text::HorizontalOverflow::Wrap, 3},
        // Eight characters of 40 units in 200: five to a line at most, so at least two lines.
        {"九宫消除九宫消除", Text::HorizontalOverflow::Wrap, 2},
        {"九宫消除九宫消除", Text::HorizontalOverflow::Overflow, 1},
        {"<color=red>九宫消除</color>九宫消除", Text::HorizontalOverflow::Wrap, 2},
    };
    for (const Case& c : cases) {
        text->SetText(c.text);
        text->SetHorizontalOverflow(c.overflow);
        const auto lines = text->Layout(fonts, 1);
        EXPECT_EQ(lines.size(), c.lines) << c.text;
        if (c.overflow == Text::HorizontalOverflow::Wrap) {
            for (const auto& l : lines) EXPECT_LE(l.width, 200) << c.text;
        }
        std::string joined;
        for (const auto& l : lines)
            for (const auto& seg : l.segments) joined += seg.text;
        EXPECT_EQ(joined.find('<'), std::string::npos) << c.text;
    }
    // Wrapped English breaks at spaces and drops the space it broke at.
    text->SetText("tap to play the game");
    text->SetFontSize(40);
    text->SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
    for (const auto& l : text->Layout(fonts, 1)) {
        ASSERT_FALSE(l.segments.empty());
        EXPECT_NE(l.segments.front().text.front(), ' ');
        EXPECT_LE(l.width, 200);
    }
}

TEST_F(UiRenderTest, AFilledImageDrawsItsShareFromTheLeft) {
    MakeCamera();
    Canvas* canvas = MakeCanvas();
    // Screen (20, 100) to (120, 120).
    Image* bar = Solid(&canvas->gameObject(), {80, 400}, {400, 80}, {0, 1, 0, 1});
    bar->SetType(Image::Type::FilledHorizontal);
    struct Case {
        float fill;
        std::vector<int> greenAt, blackAt;
    };
    const std::vector<Case> cases = {
        {0, {}, {21, 70, 118}},
        {0.5f, {21, 68}, {72, 118}},
        {1, {21, 70, 118}, {18, 122}},
    };
    for (const Case& c : cases) {
        bar->SetFillAmount(c.fill);
        const auto frame = Shoot();
        ASSERT_TRUE(frame && frame->ok());
        for (int x : c.greenAt) EXPECT_TRUE(frame->At(x, 110).Near(kGreen, 2)) << "fill " << c.fill << " x " << x;
        for (int x : c.blackAt) EXPECT_TRUE(frame->At(x, 110).Near(kBlack, 2)) << "fill " << c.fill << " x " << x;
    }
    bar->SetFillAmount(0);
    Frame();
    EXPECT_EQ(render().lastQuadCount(), 0);
}

TEST_F(UiRenderTest, CanvasesSortAmongTheWorldAndOverlaysDrawOverEverything) {
    // A world sprite of order 5 covers the middle of the screen; camera canvases below and above it.
    Camera* camera = MakeCamera();
    MakeSprite(Sprite::Solid({400, 400}), {0, 0, 0}, {0, 0, 1, 1})->SetSortingOrder(5);

    Canvas* below = MakeCanvas(0);
    below->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    below->SetWorldCamera(camera);
    Solid(&below->gameObject(), {0, 0}, {720, 1280}, {1, 0, 0, 1});

    Canvas* above = MakeCanvas(10);
    above->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    above->SetWorldCamera(camera);
    // Screen (0, 0) to (90, 320): the left half.
    Solid(&above->gameObject(), {0, 0}, {360, 1280}, {0, 1, 0, 1});

    auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(150, 300).Near(kRed, 2)) << frame->At(150, 300);  // the lower canvas, bare
    EXPECT_TRUE(frame->At(100, 160).Near({0, 0, 255, 255}, 2)) << frame->At(100, 160); // the sprite over it
    EXPECT_TRUE(frame->At(80, 160).Near(kGreen, 2)) << frame->At(80, 160);  // the upper canvas over both

    // An overlay of order -100 is still over a world sprite on the last layer and over the camera canvases;
    // inside it, the later sibling covers the earlier.
    MakeSprite(Sprite::Solid({100, 100}), {2, 0, 0}, {1, 1, 0, 1})->SetSortingLayerName(std::string(SortingLayers::kOnUI));
    Canvas* overlay = MakeCanvas(-100);
    Solid(&overlay->gameObject(), {560, 560}, {160, 160}, {1, 1, 1, 1});
    Solid(&overlay->gameObject(), {640, 560}, {80, 160}, {1, 0, 1, 1});
    frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(145, 160).Near({255, 255, 255, 255}, 2)) << frame->At(145, 160);
    EXPECT_TRUE(frame->At(170, 160).Near({255, 0, 255, 255}, 2)) << frame->At(170, 160);
    EXPECT_TRUE(frame->At(128, 150).Near({255, 255, 0, 255}, 2)) << frame->At(128, 150);

    // A fading group fades the whole subtree.
    overlay->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0);
    frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(145, 160).Near({255, 255, 0, 255}, 2)) << frame->At(145, 160);
}

TEST_F(UiRenderTest, ALaterCamerasCanvasDrawsAndTakesPressesOverTheEarlierCamerasCanvases) {
    // The scene's camera with a canvas of a high order, and an interface camera drawing after it that
    // sees no world layer at all: its own canvas is all it draws, whatever that canvas's order.
    Camera* scene = MakeCamera();
    Canvas* sceneCanvas = MakeCanvas(20);
    sceneCanvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    sceneCanvas->SetWorldCamera(scene);
    Image* sceneFill = Solid(&sceneCanvas->gameObject(), {0, 0}, {720, 1280}, {1, 0, 0, 1});

    Camera* ui = MakeCamera();
    ui->SetDepth(10);
    ui->SetClearFlags(Camera::Clear::Nothing);
    ui->SetLayerMask(1u << 10);
    Canvas* dialogCanvas = MakeCanvas(6);
    dialogCanvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    dialogCanvas->SetWorldCamera(ui);
    // The left half of the screen.
    Image* dialogFill = Solid(&dialogCanvas->gameObject(), {0, 0}, {360, 1280}, {0, 1, 0, 1});

    auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(45, 160).Near(kGreen, 2)) << frame->At(45, 160);
    EXPECT_TRUE(frame->At(135, 160).Near(kRed, 2)) << "the interface camera keeps the scene's picture "
                                                   << frame->At(135, 160);
    EXPECT_EQ(GraphicRaycaster::Raycast(app->world(), {45, 160}), dialogFill);
    EXPECT_EQ(GraphicRaycaster::Raycast(app->world(), {135, 160}), sceneFill);
    // Overlays come after every camera, in drawing and in presses.
    Canvas* overlay = MakeCanvas(-100);
    Image* overlayFill = Solid(&overlay->gameObject(), {0, 0}, {720, 640}, {0, 0, 1, 1});
    frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_TRUE(frame->At(45, 80).Near({0, 0, 255, 255}, 2)) << frame->At(45, 80);
    EXPECT_EQ(GraphicRaycaster::Raycast(app->world(), {45, 80}), overlayFill);
}

} // namespace
