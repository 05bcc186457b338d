#include "fixtures/RenderFixture.h"

#include "engine/Log.h"
#include "engine/render/FontService.h"
#include "engine/render/RememberedFont.h"
#include "fixtures/TempDir.h"
#include "engine/render/TextRenderer.h"

#include <fstream>
#include <string>

using namespace engine;

namespace {

class RenderTextTest : public RenderFixture {
protected:
    FontService& fonts() { return app->GetService<FontService>(); }

    TextRenderer* MakeText(const std::string& text, Vector3 at, float size, Color color = {}) {
        auto* o = GameObject::Create("Text");
        o->transform().SetLocalPosition(at);
        auto* t = o->AddComponent<TextRenderer>();
        t->SetText(text);
        t->SetFontSize(size);
        t->SetColor(color);
        return t;
    }

    // Pixels of the box that are not the background.
    static int Inked(const FrameImage& f, int x0, int y0, int x1, int y1, Pixel background) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!f.At(x, y).Near(background, 8)) ++n;
        return n;
    }
};

TEST_F(RenderTextTest, FindsAChineseFontAtStart) {
    fonts().Start();
    EXPECT_TRUE(fonts().started());
    EXPECT_TRUE(std::filesystem::is_regular_file(fonts().fontPath())) << fonts().fontPath();
    // Chinese has width, and more of it is wider.
    const Vector2 two = fonts().Measure("九宫", 32);
    const Vector2 four = fonts().Measure("九宫消除", 32);
    EXPECT_GT(two.x, 40);
    EXPECT_GT(four.x, two.x * 1.8f);
    EXPECT_GE(two.y, 32);
    EXPECT_GT(fonts().Measure("九宫", 64).x, two.x * 1.8f);
}

TEST_F(RenderTextTest, WithoutAChineseFontStartStopsNamingThePackage) {
    auto options = RenderOptions();
    options.settings["font.family"] = "No Such Family 7f3e";
    Restart(options);
    try {
        fonts().Start();
        FAIL() << "started without the font";
    } catch (const FontMissingError& e) {
        EXPECT_NE(std::string(e.what()).find("fonts-wqy-microhei"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fonts().started());
    EXPECT_TRUE(LogCapture::Contains("fonts-wqy-microhei"));
}

TEST_F(RenderTextTest, ALineOfChineseLeavesInkWhereItIsDrawnAndNowhereElse) {
    fonts().Start();
    MakeCamera();
    // 40 design pixels tall at (0, 2): 10 screen pixels tall around (90, 210).
    MakeText("九宫消除 测试", {0, 2, 0}, 40, {1, 0, 0, 1});
    auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    const Pixel black{0, 0, 0, 255};
    const Vector2 size = fonts().Measure("九宫消除 测试", 10);
    const int half = static_cast<int>(size.x / 2) + 2;
    EXPECT_GT(Inked(*frame, 90 - half, 203, 90 + half, 217, black), 60);
    // The left and right ends are inked too: the whole line is there, centred.
    EXPECT_GT(Inked(*frame, 90 - half, 203, 90 - half + 12, 217, black), 5);
    EXPECT_GT(Inked(*frame, 90 + half - 12, 203, 90 + half, 217, black), 5);
    // Nothing above, below or beside it.
    EXPECT_EQ(Inked(*frame, 0, 0, kWidth, 195, black), 0);
    EXPECT_EQ(Inked(*frame, 0, 225, kWidth, kHeight, black), 0);
    EXPECT_EQ(Inked(*frame, 0, 195, 90 - half - 4, 225, black), 0);
    // Ink takes the text's colour: red, never green or blue.
    int red = 0;
    for (int y = 203; y < 217; ++y)
        for (int x = 90 - half; x < 90 + half; ++x) {
            const Pixel p = frame->At(x, y);
            EXPECT_LE(p.g, 2);
            EXPECT_LE(p.b, 2);
            if (p.r > 200) ++red;
        }
    EXPECT_GT(red, 10);
}

// A start remembers the font it found in the cache folder; the next start opens what is remembered
// while it is unchanged, and asks fontconfig again when the remembered file changed or is no font.
TEST_F(RenderTextTest, TheFontFoundIsRememberedAndAChangedFileFallsBackToTheCatalogue) {
    TempDir cache;
    auto options = RenderOptions();
    options.cacheDir = cache.path();
    Restart(options);
    fonts().Start();
    const std::filesystem::path system = fonts().fontPath();
    ASSERT_TRUE(std::filesystem::is_regular_file(cache / "font.txt"));

    // What the service asks for: any Chinese font, its preferred families first.
    std::string query = "any-chinese";
    for (const auto& f : FontLocator::PreferredFamilies()) query += "|" + f;
    const RememberedFont memory(cache / "font.txt", RememberedFont::SystemPlaces());

    // A copy of the font, remembered as the last start's answer: opened without the catalogue.
    const std::filesystem::path copy = cache / "copy-of-the-font";
    std::filesystem::copy_file(system, copy);
    memory.Remember(query, {copy, fonts().faceIndex(), fonts().family()});
    Restart(options);
    fonts().Start();
    EXPECT_EQ(fonts().fontPath(), copy);
    EXPECT_GT(fonts().Measure("九宫", 32).x, 40);

    // The remembered file changed (an upgrade rewrote it): fontconfig is asked, and its answer kept.
    std::ofstream(copy, std::ios::app) << "more bytes";
    Restart(options);
    fonts().Start();
    EXPECT_EQ(fonts().fontPath(), system);
    Restart(options);
    fonts().Start();
    EXPECT_EQ(fonts().fontPath(), system);

    // A remembered file that is not a font at all, though unchanged since: fontconfig again.
    const std::filesystem::path notAFont = cache / "not-a-font.ttc";
    std::ofstream(notAFont) << "not a font";
    memory.Remember(query, {notAFont, 0, "Broken"});
    Restart(options);
    fonts().Start();
    EXPECT_EQ(fonts().fontPath(), system);
    EXPECT_TRUE(fonts().started());
}

TEST_F(RenderTextTest, TextDrawsNothingUntilTheFontServiceHasStarted) {
    MakeCamera();
    MakeText("九宫", {0, 0, 0}, 80);
    auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    EXPECT_EQ(Inked(*frame, 0, 0, kWidth, kHeight, {0, 0, 0, 255}), 0);
    EXPECT_EQ(render().lastQuadCount(), 0);
}

TEST_F(RenderTextTest, ScaledTextIsRasterisedAtItsScreenSize) {
    fonts().Start();
    MakeCamera();
    TextRenderer* t = MakeText("测试", {0, 0, 0}, 40);
    t->transform().SetLocalScale({3, 3, 1});
    auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    // 30 screen pixels tall: ink spreads well beyond what a 10-pixel line would cover.
    const Pixel black{0, 0, 0, 255};
    EXPECT_GT(Inked(*frame, 60, 145, 120, 151, black), 10);
    EXPECT_GT(Inked(*frame, 60, 169, 120, 175, black), 10);
    // Drawn again unchanged, the line comes from the cache.
    const size_t textures = render().textures()->count();
    Frames(3);
    EXPECT_EQ(render().textures()->count(), textures);
}

} // namespace
