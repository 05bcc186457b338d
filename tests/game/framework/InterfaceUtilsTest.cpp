/*
 * Checks three interface helpers: an image that keeps its end caps at any fill, a label showing
 * the frame rate, and lookups of the pointer and the root canvas. The image is judged by pixels
 * sampled from a rendered frame, the label by feeding frames of a chosen length, the lookups by
 * moving a simulated pointer. Positions are given in interface units and have to be multiplied by
 * 0.25 to compare them with pixels.
 */
#include "fixtures/RenderFixture.h"
#include "fixtures/UiBuilders.h"

#include "framework/CanvasExtensions.h"
#include "framework/UIFps.h"
#include "framework/childImage.h"

#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

using namespace engine;
using uitest::Box;

namespace {

// Expected colours of the shots: the empty background and the two halves of the test sprite.
const Pixel kBlack{0, 0, 0, 255};
const Pixel kGreen{0, 192, 0, 255};
const Pixel kBlue{32, 64, 255, 255};

// 180 x 320 pixels: a quarter of the 720 x 1280 reference, so one interface unit is 0.25 pixels.
class InterfaceUtilsTest : public RenderFixture {};

TEST_F(InterfaceUtilsTest, ChildImageFillsWithWholeCapsOrTwoHalfCaps) {
    MakeCamera();
    GameObject* canvas = &uitest::MakeCanvas()->gameObject();
    // The sprite is 80 x 40 pixels, green on its left half and blue on its right; 20-pixel caps are 5
    // screen pixels here. The bar spans screen x 20 to 120 at y 100 to 120.
    auto* bar = Box(canvas, {80, 400}, {400, 80})->gameObject().AddComponent<childImage>();
    Sprite s = Sprite::Load("fixture_halves");
    s.border = {20, 0, 20, 0};
    bar->SetSprite(s);
    bar->SetType(Image::Type::Sliced);
    struct Case {
        float fill;
        std::vector<int> green, blue, black;
    };
    // The lists are screen x positions. At fill 0.5 the bar ends at 20 + 50 = 70, so 67 is still
    // the blue right cap and 73 is background. At 0.05 only x 20 to 25 is drawn, split at 22.5: 21
    // is green, 24 blue and 27 black.
    const std::vector<Case> cases = {
        {1, {22, 50}, {90, 117}, {123}},
        {0.5f, {22, 30}, {67}, {73, 100}},
        // Below the two caps' width (10 of 100 pixels): a left half cap and a right half cap.
        {0.05f, {21}, {24}, {27, 60}},
        {0, {}, {}, {21, 60, 117}},
    };
    for (const Case& c : cases) {
        bar->SetFillAmount(c.fill);
        const auto frame = Shoot();
        ASSERT_TRUE(frame && frame->ok());
        // y 110 is the middle of the bar, away from its upper and lower edges. The tolerance
        // allows for small differences in drawing.
        for (int x : c.green) EXPECT_TRUE(frame->At(x, 110).Near(kGreen, 12)) << c.fill << " x " << x << frame->At(x, 110);
        for (int x : c.blue) EXPECT_TRUE(frame->At(x, 110).Near(kBlue, 12)) << c.fill << " x " << x << frame->At(x, 110);
        for (int x : c.black) EXPECT_TRUE(frame->At(x, 110).Near(kBlack, 4)) << c.fill << " x " << x << frame->At(x, 110);
    }
}

TEST_F(InterfaceUtilsTest, FpsLabelAveragesEachHalfSecondAndColoursByRate) {
    struct Case {
        double fps;
        const char* text;
        Color color;
    };
    const Case cases[] = {
        {60, "FPS:60.00", {0, 1, 0, 1}},
        {24, "FPS:24.00", {1, 0.92f, 0.016f, 1}},
        {16, "FPS:16.00", {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Restart();
        UIFps* fps = UIFps::Instance();
        fps->Init();
        // Stops one frame short of half a second: at 60 a second that is 29 frames, 0.483 s, and
        // the two frames after it make 31, 0.517 s. At 16 a second it is 7 and then 9 frames.
        Frames(static_cast<int>(c.fps * 0.5) - 1, 1.0 / c.fps);
        EXPECT_EQ(fps->textData, "") << "nothing before half a second";
        Frames(2, 1.0 / c.fps);
        EXPECT_EQ(fps->textData, c.text);
        EXPECT_EQ(fps->guiStyle.color, c.color);
        auto* label = fps->gameObject().GetComponentInChildren<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
    }
    // The flag takes effect on the next frame, when the label's text object is removed and not
    // merely emptied.
    UIFps::Instance()->isShow = false;
    Frame();
    EXPECT_EQ(UIFps::Instance()->gameObject().GetComponentInChildren<Text>(), nullptr) << "hidden";
}

TEST_F(InterfaceUtilsTest, PointerOverTheInterfaceAndTheRootCanvas) {
    MakeCamera();
    GameObject* canvas = &uitest::MakeCanvas()->gameObject();
    RectTransform* panel = Box(canvas, {0, 0}, {360, 640}); // the lower-left quarter of the screen
    panel->gameObject().AddComponent<Image>();
    RectTransform* inner = Box(&panel->gameObject(), {10, 10}, {50, 50});
    Frame();
    auto& input = app->GetService<InputService>();
    // The panel covers 360 x 640 units, which is 90 x 160 pixels from the lower left corner. (40,
    // 40) lies inside it and (150, 300) outside.
    input.Move({40, 40});
    EXPECT_TRUE(CanvasExtensions::IsPointerOverUIObject());
    input.Move({150, 300});
    EXPECT_FALSE(CanvasExtensions::IsPointerOverUIObject());
    // inner sits two levels below the canvas, so the lookup has to climb past the panel.
    EXPECT_EQ(CanvasExtensions::GetRootCanvas(*inner), canvas->GetComponent<Canvas>());
}

} // namespace
