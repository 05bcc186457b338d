// The main menu and the level map rendered by the program on the 720 x 1280 design screen: each comes
// out at full size, with its main pieces where they belong.
#include "fixtures/Program.h"
#include "fixtures/ShotImage.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>


#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The test has the program write each scene to a PNG, loads the picture back and checks its size,
// its variety of colours and a few points that belong to known pieces. A probe names a point, a
// colour predicate and the text to report. The predicates accept broad ranges of red, green and
// blue instead of exact values, so slight shading does not fail a probe.
bool Green(Rgb c) { return c[1] > 170 && c[0] < 190 && c[2] < 120; }
bool Orange(Rgb c) { return c[0] > 200 && c[1] > 100 && c[1] < 200 && c[2] < 110; }
bool PanelWhite(Rgb c) { return c[0] > 215 && c[1] > 215 && c[2] > 230; }
bool Blue(Rgb c) { return c[2] > 150 && c[2] > c[0] + 60; }
// Blue may exceed red by less than 50 here, while Blue asks for more than 60, so a locked cell can
// never pass as an open one.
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
        // A failed run ends the whole test, since there is no picture to load, and the scenes
        // after it are not tried.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const ShotImage shot(png);
        ASSERT_TRUE(shot.ok()) << shot.error();
        EXPECT_EQ(shot.width(), 720);
        EXPECT_EQ(shot.height(), 1280);
        EXPECT_GT(shot.ColoursOnGrid(16), 200u) << "a screen with pictures, not a blank one";
        shot.ExpectProbes(c.probes);
    }
}

} // namespace
