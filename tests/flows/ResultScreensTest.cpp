// The level's result and the reward dialog rendered by the program on the 720 x 1280 design screen, once
// their animations have played: the stars a win lit, the buttons of a win and of a loss, the entries given.
#include "fixtures/Program.h"
#include "fixtures/ShotImage.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first test renders finished dialogs to PNG files and probes single points by colour; the
// second feeds the same command wrong options and expects an error and no file. The colour
// predicates are loose ranges, and the checks depend on some of them excluding each other. Both
// tests give the program a save directory inside their own TempDir.
bool Gold(Rgb c) { return c[0] > 230 && c[1] > 150 && c[2] < 130; }
// Red must stay below 200 here and above 230 in Gold, so one point cannot count as both a lit star
// and an empty slot.
bool Grey(Rgb c) { return c[0] > 110 && c[0] < 200 && c[2] >= c[0] && c[2] - c[0] < 50 && c[1] < 200; }
bool Green(Rgb c) { return c[1] > 170 && c[0] < 190 && c[2] < 120; }
bool Blue(Rgb c) { return c[2] > 150 && c[2] > c[0] + 60; }
bool Teal(Rgb c) { return c[1] > 130 && c[2] > 100 && c[0] < 100 && c[1] > c[0] + 60; }
bool PanelWhite(Rgb c) { return c[0] > 215 && c[1] > 215 && c[2] > 230; }

TEST(ResultScreensTest, AWinALossAndARewardRenderFinished) {
    struct Case {
        const char* name;
        std::string options;
        std::vector<Probe> probes;
    };
    // With two stars won, the first two places must be gold and the third grey. The reward list is
    // made of KIND:COUNT pairs, and only its first two entries have a probe.
    const std::vector<Case> cases{
        {"win", "--dialog PassBorderUI --result win --stars 2",
         {{200, 462, Gold, "the first star, lit"},
          {360, 424, Gold, "the second star, lit"},
          {520, 462, Grey, "the third star's empty slot"},
          {280, 956, Green, "the next-level button"}}},
        {"loss", "--dialog PassBorderUI --result loss",
         {{360, 424, Grey, "no star lit"},
          {160, 956, Blue, "the back button"},
          {560, 956, Green, "the retry button"}}},
        {"reward", "--dialog RewardBorder --rewards 0:200,1:3,12:30",
         {{150, 586, Gold, "the gold"},
          {329, 586, Teal, "the rotate item"},
          {300, 836, Green, "the confirm button"},
          {110, 440, PanelWhite, "the panel beside the light"}}},
        {"reward-default", "--dialog RewardBorder",
         {{326, 600, Gold, "a gift of gold, not an empty dialog"}, {300, 836, Green, "the confirm button"}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto png = dir / (std::string(c.name) + ".png");
        // Three seconds are advanced before the shot so that the stars and entries have finished
        // their animations; an earlier shot could catch them half shown.
        const ProgramResult r = RunProgram("screenshot --save-dir " + (dir / "save").string() + " " + c.options +
                                           " --advance 3 " + png.string());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const ShotImage shot(png);
        ASSERT_TRUE(shot.ok()) << shot.error();
        EXPECT_EQ(shot.width(), 720);
        EXPECT_EQ(shot.height(), 1280);
        shot.ExpectProbes(c.probes);
    }
}

TEST(ResultScreensTest, TheResultAndRewardOptionsGoOnlyWithTheirDialogs) {
    struct Case {
        const char* options;
        const char* error;
    };
    // The first two cases pair an option with the wrong dialog. In the last two the dialog is
    // right but the value is not: 0-1 has no colon, and 16:1 is well formed but names an item type
    // that does not exist.
    const Case cases[] = {
        {"--dialog PauseBorderUI --result win", "--result goes with --dialog PassBorderUI"},
        {"--dialog PauseBorderUI --rewards 0:1", "--rewards goes with --dialog RewardBorder"},
        {"--dialog RewardBorder --rewards 0-1", "is not KIND:COUNT"},
        {"--dialog RewardBorder --rewards 16:1", "no item type 16"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The cases share one file name, so a picture written by one would also fail the existence
        // check of those after it.
        const auto png = dir / "shot.png";
        const ProgramResult r =
            RunProgram("screenshot --save-dir " + (dir / "save").string() + " " + c.options + " " + png.string());
        EXPECT_NE(r.exitCode, 0);
        // The expected text only has to occur somewhere in the error output, so wording around it
        // may change freely.
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(png)) << "no picture is written";
    }
}

} // namespace
