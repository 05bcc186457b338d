#include "fixtures/RenderFixture.h"
#include "fixtures/UiBuilders.h"

#include "engine/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/TextureCache.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The fixture art's colours.
const Pixel kRed{255, 0, 0, 255};
const Pixel kHalvesLeft{0, 192, 0, 255};   // fixture_halves, left half
const Pixel kHalvesRight{32, 64, 255, 255}; // fixture_halves, right half
const Pixel kBlack{0, 0, 0, 255};
const Pixel kBlue{0, 0, 255, 255};

class RenderDrawTest : public RenderFixture {
public:
    // One frame, for the cases' builders.
    void Step() { Frame(); }
};

// The screen is 180 x 320 with the camera's half-height 6.4: 25 pixels per world unit, world (0, 0) at
// pixel (90, 160). fixture_red is 50 x 50 pixels = 0.5 x 0.5 world units = 12.5 x 12.5 screen pixels;
// fixture_halves 80 x 40 = 20 x 10 screen pixels.
struct Probe {
    Vector3 screen;
    Pixel expected;
    int tolerance = 2;
};
struct DrawCase {
    std::string name;
    Color background;
    std::function<void(RenderDrawTest&)> build;
    std::vector<Probe> probes;
};

TEST_F(RenderDrawTest, DrawsSpritesWhereTheCameraPutsThemWithTheirColours) {
    const std::vector<DrawCase> cases = {
        {"RedSpriteAtAWorldPoint", {0, 0, 0, 1},
         [](RenderDrawTest& t) { t.MakeSprite(Sprite::Load("fixture_red"), {1, 2, 0}); },
         // (1, 2) lands on (115, 210); the sprite reaches 6.25 pixels to each side.
         {{{115, 210, 0}, kRed}, {{110, 205, 0}, kRed}, {{120, 215, 0}, kRed},
          {{107, 210, 0}, kBlack}, {{123, 210, 0}, kBlack}, {{115, 202, 0}, kBlack}, {{115, 218, 0}, kBlack}}},
        {"PivotAtTheLowerLeftCorner", {0, 0, 0, 1},
         [](RenderDrawTest& t) {
             Sprite s = Sprite::Load("fixture_red");
             s.pivot = {0, 0};
             t.MakeSprite(s, {0, 0, 0});
         },
         {{{92, 162, 0}, kRed}, {{101, 171, 0}, kRed}, {{88, 165, 0}, kBlack}, {{95, 158, 0}, kBlack}}},
        {"TintedHalfAlphaBlendsOverTheBackground", {0, 0, 1, 1},
         [](RenderDrawTest& t) { t.MakeSprite(Sprite::Load("fixture_white"), {0, 0, 0}, {1, 0, 0, 0.5f}); },
         {{{90, 160, 0}, {128, 0, 128, 255}, 3}, {{90, 140, 0}, kBlue}}},
        {"SolidSpriteTakesItsColour", {0, 0, 0, 1},
         [](RenderDrawTest& t) { t.MakeSprite(Sprite::Solid({100, 100}), {-2, -4, 0}, {0.2f, 0.4f, 0.6f, 1}); },
         {{{40, 60, 0}, {51, 102, 153, 255}}}},
        {"SolidEdgesBetweenPixelsCoverThePixelsWhoseCentresTheyEnclose", {0, 0, 0, 1},
         // 12.5 x 12.5 pixels from (100.3, 153.75) to (112.8, 166.25).
         [](RenderDrawTest& t) { t.MakeSprite(Sprite::Solid({50, 50}), {0.662f, 0, 0}, {0, 1, 0, 1}); },
         {{{100, 160, 0}, {0, 255, 0, 255}}, {{112, 160, 0}, {0, 255, 0, 255}}, {{99, 160, 0}, kBlack},
          {{113, 160, 0}, kBlack}, {{106, 154, 0}, {0, 255, 0, 255}}, {{106, 165, 0}, {0, 255, 0, 255}},
          {{106, 153, 0}, kBlack}, {{106, 166, 0}, kBlack}}},
        {"FlipXSwapsTheHalves", {0, 0, 0, 1},
         [](RenderDrawTest& t) { t.MakeSprite(Sprite::Load("fixture_halves"), {0, 0, 0})->SetFlipX(true); },
         {{{85, 160, 0}, kHalvesRight}, {{95, 160, 0}, kHalvesLeft}}},
        {"FlipYSwapsTopAndBottom", {0, 0, 0, 1},
         [](RenderDrawTest& t) {
             auto* r = t.MakeSprite(Sprite::Load("fixture_halves"), {0, 0, 0});
             r->transform().SetLocalEulerAngles({0, 0, 90});
             r->SetFlipY(true);
         },
         // Turned upright, left is down; flipped in its own y, which now runs along the screen's x, the
         // halves stay below and above.
         {{{90, 153, 0}, kHalvesLeft}, {{90, 167, 0}, kHalvesRight}}},
        {"RotatedHalfAlphaBlendsOnceAcrossTheDiagonal", {0, 0, 1, 1},
         [](RenderDrawTest& t) {
             auto* r = t.MakeSprite(Sprite::Solid({200, 200}), {0, 0, 0}, {1, 1, 1, 0.5f});
             r->transform().SetLocalEulerAngles({0, 0, 30});
         },
         {{{90, 160, 0}, {128, 128, 255, 255}, 3}, {{95, 165, 0}, {128, 128, 255, 255}, 3},
          {{85, 155, 0}, {128, 128, 255, 255}, 3}, {{100, 168, 0}, {128, 128, 255, 255}, 3}}},
        {"SlicedKeepsItsBordersWhileTheMiddleStretches", {0, 0, 0, 1},
         [](RenderDrawTest& t) {
             // fixture_frame: 40 x 40, a 10-pixel red border around a white middle, stretched to 4 x 2
             // world units (100 x 50 screen pixels) at one sprite pixel per screen pixel.
             Sprite s = Sprite::Load("fixture_frame");
             s.border = {10, 10, 10, 10};
             s.pixelsPerUnit = 25; // 10 sprite pixels = 10 screen pixels
             auto* r = t.MakeSprite(s, {0, 0, 0});
             r->SetDrawMode(SpriteDrawMode::Sliced);
             r->SetSize({4, 2});
         },
         // The frame spans x 40..140 and y 135..185; its border is 10 pixels on every side.
         {{{45, 160, 0}, kRed}, {{135, 160, 0}, kRed}, {{90, 140, 0}, kRed}, {{90, 180, 0}, kRed},
          {{52, 160, 0}, {255, 255, 255, 255}}, {{128, 160, 0}, {255, 255, 255, 255}},
          {{90, 147, 0}, {255, 255, 255, 255}}, {{90, 173, 0}, {255, 255, 255, 255}},
          {{37, 160, 0}, kBlack}, {{143, 160, 0}, kBlack}, {{90, 132, 0}, kBlack}, {{90, 188, 0}, kBlack}}},
        {"RotatedAndScaledWithItsParent", {0, 0, 0, 1},
         [](RenderDrawTest& t) {
             // A quarter turn to the left and twice the size: the left half now lies below.
             GameObject* parent = GameObject::Create("parent");
             parent->transform().SetLocalScale({2, 2, 1});
             parent->transform().SetLocalEulerAngles({0, 0, 90});
             t.MakeSprite(Sprite::Load("fixture_halves"), {0, 0, 0}, {}, parent);
         },
         // 40 x 20 pixels turned upright: 20 wide, reaching 20 above and below the centre.
         {{{90, 145, 0}, kHalvesLeft}, {{90, 175, 0}, kHalvesRight}, {{96, 150, 0}, kHalvesLeft},
          {{84, 170, 0}, kHalvesRight}, {{90, 138, 0}, kBlack}, {{102, 160, 0}, kBlack}}},
        {"HigherOrderIsDrawnOver", {0, 0, 0, 1},
         [](RenderDrawTest& t) {
             t.MakeSprite(Sprite::Load("fixture_red"), {0, 0, 0})->SetSortingOrder(2);
             Sprite large = Sprite::Load("fixture_white");
             large.size = {100, 100};
             t.MakeSprite(large, {0, 0, 0})->SetSortingOrder(1);
         },
         {{{90, 160, 0}, kRed}, {{90, 170, 0}, {255, 255, 255, 255}}}},
        {"CameraMovesTheView", {0, 0, 0, 1},
         [](RenderDrawTest& t) {
             t.MakeSprite(Sprite::Load("fixture_red"), {1, 2, 0});
             Camera::main()->transform().SetPosition({1, 2, -10});
         },
         {{{90, 160, 0}, kRed}, {{115, 210, 0}, kBlack}}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Restart();
        MakeCamera(tc.background);
        tc.build(*this);
        auto frame = Shoot();
        ASSERT_TRUE(frame && frame->ok());
        ASSERT_EQ(frame->width(), kWidth);
        ASSERT_EQ(frame->height(), kHeight);
        for (const auto& p : tc.probes)
            EXPECT_TRUE(frame->At(p.screen).Near(p.expected, p.tolerance))
                << "at (" << p.screen.x << ", " << p.screen.y << "): " << frame->At(p.screen) << ", expected "
                << p.expected;
    }
}

// fixture_glass is white at half alpha all over: over black every covered pixel is mid grey, a pixel two
// cells cover is lighter and one between cells black, so a seam shows wherever the cells fail to meet.
TEST_F(RenderDrawTest, SlicedPicturesMeetWithoutSeamsWhereverTheyLand) {
    struct SliceCase {
        std::string name;
        // Builds the frame; returns its outer rectangle in screen pixels.
        std::function<Rect(RenderDrawTest&)> build;
        // Shot straight after building, without a frame between (a frame whose size is still changing).
        bool shotAtOnce = false;
    };
    // A sliced sprite with its 10-pixel borders at one sprite pixel per screen pixel, centred at `at`.
    auto makeSprite = [](RenderDrawTest& t, Vector3 at, Vector2 size) {
        Sprite s = Sprite::Load("fixture_glass");
        s.border = {10, 10, 10, 10};
        s.pixelsPerUnit = 25;
        auto* r = t.MakeSprite(s, at);
        r->SetDrawMode(SpriteDrawMode::Sliced);
        r->SetSize(size);
        return r;
    };
    // 25 pixels per world unit, world (0, 0) at pixel (90, 160).
    auto spriteRect = [](Vector3 at, Vector2 size) {
        return Rect{90 + (at.x - size.x / 2) * 25, 160 + (at.y - size.y / 2) * 25, size.x * 25, size.y * 25};
    };
    auto sprite = [=](Vector3 at, Vector2 size) {
        return [=](RenderDrawTest& t) {
            makeSprite(t, at, size);
            return spriteRect(at, size);
        };
    };
    // One whose size changed in each of the last two drawings, so its cells are drawn one by one.
    auto growing = [=](Vector3 at, Vector2 size) {
        return [=](RenderDrawTest& t) {
            SpriteRenderer* r = makeSprite(t, at, size - Vector2{0.4f, 0.2f});
            t.Step();
            r->SetSize(size - Vector2{0.2f, 0.1f});
            t.Step();
            r->SetSize(size);
            return spriteRect(at, size);
        };
    };
    // A sliced interface image: the canvas shows the 720 x 1280 reference at a quarter, and 25 pixels per
    // unit make the sprite's 40 pixels 160 units, 40 screen pixels again.
    auto image = [](Vector2 at, Vector2 size) {
        return [at, size](RenderDrawTest&) {
            Sprite s = Sprite::Load("fixture_glass");
            s.border = {10, 10, 10, 10};
            s.pixelsPerUnit = 25;
            Canvas* canvas = uitest::MakeCanvas();
            auto* i = uitest::Box(&canvas->gameObject(), at, size)->gameObject().AddComponent<Image>();
            i->SetSprite(s);
            i->SetType(Image::Type::Sliced);
            return Rect{at.x / 4, at.y / 4, size.x / 4, size.y / 4};
        };
    };
    const std::vector<SliceCase> cases = {
        {"SpriteOnWholePixels", sprite({0, 0, 0}, {4, 2})},
        {"SpriteBetweenPixels", sprite({0.013f, 0.007f, 0}, {4.1f, 2.1f})},
        {"SpriteAtAThirdOfAPixel", sprite({-1.3f, 2.2f, 0}, {2.53f, 3.37f})},
        {"GrowingSpriteOnWholePixels", growing({0, 0, 0}, {4, 2}), true},
        {"GrowingSpriteBetweenPixels", growing({0.013f, 0.007f, 0}, {4.1f, 2.1f}), true},
        {"GrowingSpriteAtAThirdOfAPixel", growing({-1.3f, 2.2f, 0}, {2.53f, 3.37f}), true},
        {"ImageBetweenPixels", image({101, 203}, {410.6f, 222.2f})},
        {"ImageOnWholePixels", image({80, 400}, {400, 200})},
    };
    const Pixel glass{128, 128, 128, 255};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Restart();
        MakeCamera();
        const Rect outer = tc.build(*this);
        if (!tc.shotAtOnce) Frame();
        ASSERT_TRUE(render().Screenshot(temp / "slices.png"));
        if (tc.shotAtOnce) {
            EXPECT_EQ(render().lastMeshes(), 9) << "not the cells one by one";
        }
        auto frame = std::make_unique<FrameImage>(temp / "slices.png");
        ASSERT_TRUE(frame->ok());
        // Every pixel whose whole square lies inside the frame, and a ring of those just outside it.
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inside =
                    x >= outer.xMin() && x + 1 <= outer.xMax() && y >= outer.yMin() && y + 1 <= outer.yMax();
                const bool outside = x + 1 <= outer.xMin() - 1 || x >= outer.xMax() + 1 || y + 1 <= outer.yMin() - 1 ||
                                     y >= outer.yMax() + 1;
                if (!inside && !outside) continue;
                const Pixel expected = inside ? glass : kBlack;
                if (frame->At(x, y).Near(expected, 4)) continue;
                if (++wrong <= 5)
                    ADD_FAILURE() << "at (" << x << ", " << y << "): " << frame->At(x, y) << ", expected " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A sliced sprite at rest is drawn as one picture put together at its size; it looks as its nine cells
// drawn one by one (as while its size changes) do.
TEST_F(RenderDrawTest, SlicesPutTogetherLookAsTheCellsDrawnOneByOne) {
    struct Case {
        std::string name;
        Vector3 at;
        Vector2 size;
    };
    const std::vector<Case> cases = {
        {"OnWholePixels", {0, 0, 0}, {4, 2}},
        {"Wide", {-0.4f, 1.2f, 0}, {6.8f, 1.6f}},
        {"Tall", {1.2f, -2, 0}, {1.2f, 8}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::unique_ptr<FrameImage> shots[2];
        for (int whole = 0; whole < 2; ++whole) {
            Restart();
            MakeCamera();
            Sprite s = Sprite::Load("fixture_frame");
            s.border = {10, 10, 10, 10};
            s.pixelsPerUnit = 25;
            auto* r = MakeSprite(s, tc.at);
            r->SetDrawMode(SpriteDrawMode::Sliced);
            // Two changes of size just before the picture keep the cells apart.
            r->SetSize(tc.size - Vector2{0.4f, 0.4f});
            Frame();
            r->SetSize(tc.size - Vector2{0.2f, 0.2f});
            Frame();
            r->SetSize(tc.size);
            if (whole) Frame();
            const auto path = temp / ("sliced" + std::to_string(whole) + ".png");
            ASSERT_TRUE(render().Screenshot(path));
            EXPECT_EQ(render().lastMeshes(), whole ? 0 : 9);
            shots[whole] = std::make_unique<FrameImage>(path);
            ASSERT_TRUE(shots[whole]->ok());
        }
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!shots[1]->At(x, y).Near(shots[0]->At(x, y), 8) && ++wrong <= 5)
                    ADD_FAILURE() << "at (" << x << ", " << y << "): " << shots[1]->At(x, y) << ", cells "
                                  << shots[0]->At(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(RenderDrawTest, MaterialLooks) {
    struct LookCase {
        MaterialLook look;
        Pixel left, right;
        int tolerance;
    };
    // Grey is the luminance (0.299 r + 0.587 g + 0.114 b); faded halves the alpha over black; bright adds
    // half the colour again.
    const std::vector<LookCase> cases = {
        {MaterialLook::Normal, kHalvesLeft, kHalvesRight, 2},
        {MaterialLook::Grey, {113, 113, 113, 255}, {76, 76, 76, 255}, 2},
        {MaterialLook::GreyFaded, {57, 57, 57, 255}, {38, 38, 38, 255}, 3},
        {MaterialLook::Bright, {0, 255, 0, 255}, {48, 96, 255, 255}, 3},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(static_cast<int>(tc.look));
        Restart();
        MakeCamera();
        MakeSprite(Sprite::Load("fixture_halves"), {0, 0, 0})->SetLook(tc.look);
        auto frame = Shoot();
        ASSERT_TRUE(frame && frame->ok());
        EXPECT_TRUE(frame->At(84, 160).Near(tc.left, tc.tolerance)) << frame->At(84, 160);
        EXPECT_TRUE(frame->At(96, 160).Near(tc.right, tc.tolerance)) << frame->At(96, 160);
    }
}

TEST_F(RenderDrawTest, GreyCopyIsMadeOnceAndKeptBesideTheColourOne) {
    MakeCamera();
    auto* a = MakeSprite(Sprite::Load("fixture_halves"), {-1, 0, 0});
    MakeSprite(Sprite::Load("fixture_halves"), {1, 0, 0})->SetLook(MaterialLook::Grey);
    Frames(3);
    EXPECT_EQ(render().textures()->count(), 2u);
    a->SetLook(MaterialLook::GreyFaded);
    Frames(2);
    EXPECT_EQ(render().textures()->count(), 2u);
}

TEST_F(RenderDrawTest, MissingArtDrawsNothingAndIsLoggedOncePerName) {
    LogCapture::Clear();
    MakeCamera({0, 0, 1, 1});
    const Sprite missing = Sprite::Load("no_such_art");
    EXPECT_EQ(missing.size, Vector2{});
    MakeSprite(missing, {0, 0, 0});
    Sprite sized = missing;
    sized.size = {100, 100}; // a size given by hand does not make the file appear
    MakeSprite(sized, {1, 1, 0});
    MakeSprite(Sprite::Load("no_such_art"), {-1, 0, 0});
    auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    Frames(3);
    for (auto at : {Vector3{90, 160, 0}, Vector3{115, 185, 0}, Vector3{65, 160, 0}})
        EXPECT_EQ(frame->At(at), kBlue);
    EXPECT_EQ(render().lastQuadCount(), 0);
    int lines = 0;
    for (const auto& l : LogCapture::Lines())
        if (l.find("no_such_art") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(RenderDrawTest, CamerasDrawInDepthOrderAndOnlyTheirLayers) {
    Camera* world = MakeCamera({0, 0, 1, 1});
    world->SetLayerMask(1u << 0);
    Camera* ui = MakeCamera();
    ui->SetClearFlags(Camera::Clear::Nothing);
    ui->SetDepth(1);
    ui->SetLayerMask(1u << 1);
    // The interface camera looks elsewhere: a sprite on its layer at its centre shows at screen centre.
    ui->transform().SetPosition({50, 0, -10});
    MakeSprite(Sprite::Load("fixture_red"), {50, 0, 0})->SetSortingLayerName("OnUI");
    MakeSprite(Sprite::Load("fixture_white"), {50, 0, 0}); // Default layer, seen only by the world camera
    auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_EQ(frame->At(90, 160), kRed);
    EXPECT_EQ(frame->At(90, 100), kBlue);
}

TEST_F(RenderDrawTest, ScreenshotNeedsSomethingToDrawOn) {
    Restart(RenderOptions("none"));
    EXPECT_EQ(render().backend(), RenderBackend::None);
    EXPECT_FALSE(render().Screenshot(temp / "none.png"));
    EXPECT_FALSE(std::filesystem::exists(temp / "none.png"));

    // Switching to the surface later works, at the configured size.
    RenderConfig c;
    c.backend = RenderBackend::Software;
    c.width = 64;
    c.height = 96;
    ASSERT_TRUE(render().Open(c));
    EXPECT_EQ(Screen::width(), 64);
    MakeCamera({1, 0, 0, 1});
    ASSERT_TRUE(render().Screenshot(temp / "later.png"));
    FrameImage frame(temp / "later.png");
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ(frame.width(), 64);
    EXPECT_EQ(frame.height(), 96);
    EXPECT_EQ(frame.At(10, 10), kRed);
}

TEST(RenderArtSizes, ReadFromTheSvgHeader) {
    struct SizeCase {
        std::string svg;
        std::optional<Vector2> size;
    };
    const std::vector<SizeCase> cases = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60" viewBox="0 0 10 6">)", Vector2{100, 60}},
        {R"(<svg viewBox="0 0 80 40">)", Vector2{80, 40}},
        {R"(<svg viewBox="0,0,64,32" >)", Vector2{64, 32}},
        {R"(<svg width="120px" viewBox="0 0 60 20">)", Vector2{120, 40}},
        {R"(<?xml version="1.0"?><svg height='30' viewBox='0 0 60 20'>)", Vector2{90, 30}},
        // Physical units are not pixels: the viewBox decides.
        {R"(<svg width="10mm" height="10mm" viewBox="0 0 24 24">)", Vector2{24, 24}},
        // stroke-width and data-width are not the width.
        {R"(<svg stroke-width="3" data-width="5" viewBox="0 0 7 9">)", Vector2{7, 9}},
        {R"(<svg width="50%" height="50%">)", std::nullopt},
        {"not an svg", std::nullopt},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.svg);
        const auto got = ArtLibrary::SvgSize(tc.svg);
        ASSERT_EQ(got.has_value(), tc.size.has_value());
        if (got) {
            EXPECT_EQ(*got, *tc.size);
        }
    }
}

TEST_F(RenderDrawTest, SpriteSizeComesFromTheFileUnlessGiven) {
    EXPECT_EQ(Sprite::Load("fixture_halves").size, (Vector2{80, 40}));
    EXPECT_EQ(Sprite::Load("fixture_wide.svg").size, (Vector2{120, 40}));
    EXPECT_EQ(Sprite::Load("fixture_red").worldSize(), (Vector2{0.5f, 0.5f}));

    // A size given by hand is the drawn size: fixture_red stretched to 2 x 1 world units.
    MakeCamera();
    Sprite s = Sprite::Load("fixture_red");
    s.size = {200, 100};
    MakeSprite(s, {0, 0, 0});
    auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_EQ(frame->At(90 - 23, 160), kRed);
    EXPECT_EQ(frame->At(90 - 27, 160), kBlack);
    EXPECT_EQ(frame->At(90, 160 + 10), kRed);
    EXPECT_EQ(frame->At(90, 160 + 14), kBlack);
}

TEST_F(RenderDrawTest, TextureCacheStaysWithinItsBudget) {
    MakeCamera();
    auto* r = MakeSprite(Sprite::Load("fixture_red"), {0, 0, 0});
    Frame();
    TextureCache cache(render().sdlRenderer(), app->GetService<ArtLibrary>(), 3 * 64 * 64 * 4);
    const Sprite sprite = r->sprite();
    for (int size = 40; size <= 400; size += 40) {
        cache.NextFrame();
        EXPECT_TRUE(cache.ForSprite(sprite, static_cast<float>(size), static_cast<float>(size)));
    }
    EXPECT_LE(cache.count(), 2u); // the last one alone is already larger than the budget
    // Within one frame nothing is thrown away, whatever the budget says: it may still be drawn.
    cache.NextFrame();
    const Texture a = cache.ForSprite(sprite, 300, 300);
    const Texture b = cache.ForSprite(sprite, 200, 200);
    EXPECT_TRUE(a && b);
    EXPECT_EQ(cache.ForSprite(sprite, 300, 300).handle, a.handle);
}

} // namespace
