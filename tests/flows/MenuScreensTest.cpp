// The main menu and the level map rendered by the program on the 720 x 1280 design screen: each comes
// out at full size, with its main pieces where they belong.
#include "fixtures/Program.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

struct Probe {
    int x, y; // pixels, rows from the top
    std::function<bool(Rgb)> looks;
    const char* what;
};

bool Green(Rgb c) { return c[1] > 170 && c[0] < 190 && c[2] < 120; }
bool Orange(Rgb c) { return c[0] > 200 && c[1] > 100 && c[1] < 200 && c[2] < 110; }
bool PanelWhite(Rgb c) { return c[0] > 215 && c[1] > 215 && c[2] > 230; }
bool Blue(Rgb c) { return c[2] > 150 && c[2] > c[0] + 60; }
bool GreyTile(Rgb c) { return c[0] > 70 && c[0] < 170 && c[2] > c[0] && c[2] - c[0] < 50; }

TEST(MenuScreensTest, TheMenuAndTheLevelMapRenderAtFullSize) {
    struct Case {
        std::string scene;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases{
        {"menu",
         {{360, 790, Green, "the start button"},
          {230, 655, Orange, "the level ribbon"},
          {80, 1010, Blue, "the level map button"}}},
        {"map",
         {{360, 210, Orange, "the title ribbon"},
          {80, 425, Blue, "the first level's cell"},
          {280, 570, GreyTile, "a locked cell"},
          {250, 1150, PanelWhite, "the panel between the arrows"}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const auto png = dir / (c.scene + ".png");
        const ProgramResult r = RunProgram("screenshot --save-dir " + (dir / "save").string() + " --scene " +
                                           c.scene + " --advance 0.6 " + png.string());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 720);
        EXPECT_EQ(s->h, 1280);
        auto at = [s](int x, int y) {
            const auto* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            return Rgb{px[0], px[1], px[2]};
        };
        std::set<Rgb> colours;
        for (int y = 0; y < s->h; y += 16)
            for (int x = 0; x < s->w; x += 16) colours.insert(at(x, y));
        EXPECT_GT(colours.size(), 200u) << "a screen with pictures, not a blank one";
        for (const Probe& p : c.probes) {
            const Rgb rgb = at(p.x, p.y);
            EXPECT_TRUE(p.looks(rgb)) << p.what << " at (" << p.x << ", " << p.y << "): " << rgb[0] << ", " << rgb[1]
                                      << ", " << rgb[2];
        }
        SDL_FreeSurface(s);
    }
}

} // namespace
