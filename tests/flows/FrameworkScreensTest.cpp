// The framework's messages and the shared dialog pieces, rendered by the program as a player would see
// them on the 720 x 1280 design screen: each shows up where it should, over the game's background.
#include "fixtures/Program.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

struct Probe {
    int x, y; // pixels, rows from the top
    std::function<bool(Rgb)> looks;
    const char* what;
};

bool Orange(Rgb c) { return c[0] > 200 && c[1] > 100 && c[1] < 200 && c[2] < 110; }
bool Navy(Rgb c) { return c[0] < 60 && c[1] < 60 && c[2] < 100 && c[2] > c[0]; }
bool PanelWhite(Rgb c) { return c[0] > 215 && c[1] > 215 && c[2] > 230; }
bool Green(Rgb c) { return c[1] > 170 && c[0] < 170 && c[2] < 110; }
bool Grey(Rgb c) { return c[0] > 120 && c[0] < 200 && std::abs(c[0] - c[1]) < 25 && c[2] >= c[0]; }
// The background's violet, undimmed, and dimmed by a dialog's veil.
bool Background(Rgb c) { return c[2] > 110 && c[2] > c[0] + 50; }
bool Veiled(Rgb c) { return c[0] < 40 && c[1] < 40 && c[2] < 80 && c[2] > c[0]; }

TEST(FrameworkScreensTest, MessagesAndTheSampleDialogRenderWhereTheyBelong) {
    struct Case {
        std::string scene;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases{
        {"single-message", {{120, 610, Orange, "the ribbon"}, {360, 200, Background, "the scene above it"}}},
        {"toast", {{120, 620, Navy, "the toast's box"}, {360, 200, Background, "the scene above it"}}},
        {"sample-dialog",
         {{360, 700, PanelWhite, "the panel"},
          {220, 830, Grey, "the cancel button"},
          {500, 830, Green, "the confirm button"},
          {360, 200, Veiled, "the scene under the veil"}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const auto png = dir / (c.scene + ".png");
        const ProgramResult r = RunProgram("screenshot --save-dir " + (dir / "save").string() + " --debug-scene " +
                                           c.scene + " --advance 0.5 " + png.string());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 720);
        EXPECT_EQ(s->h, 1280);
        for (const Probe& p : c.probes) {
            const auto* px = static_cast<const uint8_t*>(s->pixels) + p.y * s->pitch + p.x * 4;
            const Rgb rgb{px[0], px[1], px[2]};
            EXPECT_TRUE(p.looks(rgb)) << p.what << " at (" << p.x << ", " << p.y << "): " << rgb[0] << ", "
                                      << rgb[1] << ", " << rgb[2];
        }
        SDL_FreeSurface(s);
    }
}

} // namespace
