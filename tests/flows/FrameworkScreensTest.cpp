// The framework's messages and the shared dialog pieces, rendered by the program as a player would see
// them on the 720 x 1280 design screen: each shows up where it should, over the game's background.
#include "fixtures/Program.h"
#include "fixtures/ShotImage.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>


#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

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
        {"ad-mask", {{360, 200, Veiled, "the scene under the mask"}, {360, 1100, Veiled, "the whole screen masked"}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const auto png = dir / (c.scene + ".png");
        const ProgramResult r = RunProgram("screenshot --save-dir " + (dir / "save").string() + " --debug-scene " +
                                           c.scene + " --advance 0.5 " + png.string());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const ShotImage shot(png);
        ASSERT_TRUE(shot.ok()) << shot.error();
        EXPECT_EQ(shot.width(), 720);
        EXPECT_EQ(shot.height(), 1280);
        shot.ExpectProbes(c.probes);
    }
}

} // namespace
