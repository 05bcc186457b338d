/*
 * Runs the program with different arguments and input and checks what comes back: exit code,
 * standard output and standard error, or the picture it wrote. Most of the weight is on the drive
 * command, which reads one JSON command per line and prints one JSON answer per line, so a test
 * can match answers to commands by index. Each test has a save folder of its own, removed before
 * and after. The seed and the starting time are fixed, which makes frame counts and clock readings
 * exact.
 */
#include "fixtures/Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace {

using nlohmann::json;

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests do not share saved data. The folder is
        // only cleared here, not created; it exists once a run of the program has made it.
        saveDir = std::filesystem::temp_directory_path() /
                  ("ninefold-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(saveDir);
    }
    void TearDown() override { std::filesystem::remove_all(saveDir); }

    // The extra options go last, so a bare --mode ends the command line with no value after it,
    // which is one of the refused cases.
    std::string Drive(const std::string& extra = "") const {
        return "drive --save-dir " + saveDir.string() + " --seed 3 --now 2026-12-23T10:00:00 " + extra;
    }
    static std::vector<json> Answers(const ProgramResult& r) {
        std::vector<json> out;
        // Parsing throws on a line that is not JSON, so stray text on standard output fails the
        // test that reads the answers.
        for (const auto& l : r.Lines()) out.push_back(json::parse(l));
        return out;
    }

    std::filesystem::path saveDir;
};

TEST_F(CommandLineTest, EverySubcommandHasHelpAndUnknownOnesFailWithTheUsage) {
    for (const char* sub : {"play", "drive", "screenshot", "check-data"}) {
        const ProgramResult r = RunProgram(std::string(sub) + " --help");
        EXPECT_EQ(r.exitCode, 0) << sub;
        EXPECT_NE(r.out.find("--save-dir"), std::string::npos) << sub;
    }
    const ProgramResult unknown = RunProgram("dance");
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE((unknown.out + unknown.err).find("play"), std::string::npos) << "the usage lists the subcommands";

    const ProgramResult badFlag = RunProgram("drive --frobnicate");
    EXPECT_NE(badFlag.exitCode, 0);
    EXPECT_NE(badFlag.err.find("frobnicate"), std::string::npos);

    EXPECT_NE(RunProgram("drive --now yesterday").exitCode, 0);
}

TEST_F(CommandLineTest, TheLauncherOptionsTakeAModeByNameAndRefuseOthers) {
    struct Case {
        const char* options;
        bool accepted;
    };
    const Case cases[] = {
        {"", true},
        {"--extra", true},
        {"--mode normal", true},
        {"--mode infinity --extra", true},
        {"--mode Infinity", true},
        {"--mode sideways", false},
        {"--mode", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramResult r = RunProgram(Drive(c.options), "{\"cmd\":\"state\"}\n");
        EXPECT_EQ(r.exitCode == 0, c.accepted) << r.err;
        // One command goes in, so an accepted run prints one answer. A refused option must stop
        // the program before it answers anything.
        EXPECT_EQ(r.Lines().size(), c.accepted ? 1u : 0u) << r.out;
        if (!c.accepted) {
            EXPECT_NE(r.err.find("--mode"), std::string::npos) << r.err;
        }
    }
    for (const char* sub : {"play", "screenshot"}) {
        const ProgramResult help = RunProgram(std::string(sub) + " --help");
        EXPECT_NE(help.out.find("--extra"), std::string::npos) << sub;
        EXPECT_NE(help.out.find("--mode"), std::string::npos) << sub;
    }
}

TEST_F(CommandLineTest, DriverAnswersEveryLineAndKeepsGoingAfterErrors) {
    const ProgramResult r = RunProgram(Drive(), "not json\n"
                                                "{\"cmd\":\"dance\"}\n"
                                                "{\"cmd\":\"advance\",\"seconds\":\"soon\"}\n"
                                                "{\"cmd\":\"advance\",\"seconds\":1}\n"
                                                "{\"cmd\":\"clock\",\"add\":3600}\n"
                                                "{\"cmd\":\"advance\",\"seconds\":0.5,\"fps\":30}\n"
                                                "{\"cmd\":\"state\"}\n"
                                                "{\"cmd\":\"record\",\"key\":\"nothing here\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto a = Answers(r);
    ASSERT_EQ(a.size(), 8u) << r.out;
    // Text that is not JSON, an unknown command and a string where a number belongs: each gets an
    // error answer, and the lines after it still run.
    for (int i : {0, 1, 2}) {
        EXPECT_FALSE(a[i]["ok"].get<bool>()) << a[i];
        EXPECT_FALSE(a[i]["error"].get<std::string>().empty());
    }
    EXPECT_NE(a[1]["error"].get<std::string>().find("dance"), std::string::npos);
    EXPECT_EQ(a[3]["frames"], 60);
    EXPECT_EQ(a[5]["frames"], 15);
    // The two advances give 1 x 60 and 0.5 x 30 frames, 75 in total; the refused advance before
    // them added none. The clock stands at 10:00:00 plus 1.5 s plus 3600 s, and the half second is
    // dropped in print.
    EXPECT_EQ(a[6]["frame"], 75);
    EXPECT_EQ(a[6]["now"], "2026-12-23T11:00:01") << "1.5 s of frames plus the hour added";
    EXPECT_TRUE(a[7]["ok"].get<bool>());
    EXPECT_TRUE(a[7]["record"].is_null());
    EXPECT_TRUE(r.err.find("{\"ok\"") == std::string::npos) << "answers never go to standard error";
}

TEST_F(CommandLineTest, TheClockRefusesImpossibleDatesAndStopsAtTheLastYear) {
    struct Case {
        const char* text;
        const char* why; // a piece of the reason given
    };
    const Case cases[] = {
        {"0000-06-01T10:00:00", "no year 0"},
        {"2024-02-31T10:00:00", "2024-02 has no day 31"},
        {"2026-12-23T10:00:60", "second 60"},
        {"2026-12-23T10:00:00x", "unexpected text after the time: \"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ProgramResult r = RunProgram(Drive(), "{\"cmd\":\"clock\",\"now\":\"" + std::string(c.text) + "\"}\n"
                                                    "{\"cmd\":\"advance\",\"seconds\":0.1}\n"
                                                    "{\"cmd\":\"state\"}\n");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const auto a = Answers(r);
        ASSERT_EQ(a.size(), 3u) << r.out;
        EXPECT_FALSE(a[0]["ok"].get<bool>()) << a[0];
        EXPECT_NE(a[0].value("error", "").find(c.why), std::string::npos) << a[0];
        // The 0.1 s advance in between is too short to change the printed second, so another
        // reading would mean that the refused date had been taken over in part.
        EXPECT_EQ(a[2]["now"], "2026-12-23T10:00:00") << "a refused date leaves the clock where it was";

        const ProgramResult refused = RunProgram("drive --now " + std::string(c.text), "{\"cmd\":\"state\"}\n");
        EXPECT_NE(refused.exitCode, 0);
        EXPECT_NE(refused.err.find(c.text), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find(c.why), std::string::npos) << refused.err;
        // A state command was waiting on standard input, so empty output shows that the date is
        // checked before input is answered.
        EXPECT_TRUE(refused.out.empty()) << "nothing runs on a refused date: " << refused.out;
    }

    const ProgramResult r = RunProgram(Drive(), "{\"cmd\":\"clock\",\"add\":1e13}\n"
                                                "{\"cmd\":\"advance\",\"seconds\":0.1}\n"
                                                "{\"cmd\":\"state\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto a = Answers(r);
    ASSERT_EQ(a.size(), 3u) << r.out;
    EXPECT_EQ(a[2]["now"], "9999-12-31T23:59:59") << "ten trillion seconds on stops at the last year";
}

TEST_F(CommandLineTest, ScreenshotRendersTheTestPatternWithoutADisplay) {
    const std::filesystem::path png = saveDir / "pattern.png";
    const ProgramResult r = RunProgram("screenshot --save-dir " + saveDir.string() + " --debug-scene test-pattern " +
                                       png.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converts to a format whose bytes lie in the order R, G, B, A on any machine, which the pixel
    // lookup below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, which may include padding. Without padding a row is 720 x 4 =
        // 2880 bytes, so pixel (5, 1275) starts at 1275 x 2880 + 20 = 3672020.
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The corner markers: red at the lower left, blue at the upper right (rows count from the top).
    EXPECT_EQ(pixel(5, 1275), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(715, 5), (std::array<int, 3>{0, 0, 255}));
    SDL_FreeSurface(s);

    EXPECT_NE(RunProgram("screenshot --debug-scene no-such-scene " + png.string()).exitCode, 0);
}

TEST_F(CommandLineTest, DriverWritesScreenshots) {
    const std::filesystem::path png = saveDir / "frame.png";
    const ProgramResult r = RunProgram(Drive(), "{\"cmd\":\"advance\",\"seconds\":0.1}\n"
                                                "{\"cmd\":\"screenshot\",\"path\":\"" + png.string() + "\"}\n"
                                                "{\"cmd\":\"screenshot\"}\n");
    const auto a = Answers(r);
    ASSERT_EQ(a.size(), 3u) << r.out;
    EXPECT_TRUE(a[1]["ok"].get<bool>()) << a[1];
    EXPECT_TRUE(std::filesystem::exists(png));
    // A screenshot without a path is refused with an answer like other bad commands, and the run
    // goes on to its end.
    EXPECT_FALSE(a[2]["ok"].get<bool>());
}

TEST_F(CommandLineTest, PlayOpensTheWindowAndClosesAfterItsTime) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (make test runs this under Xvfb)";
    // Asks SDL for the X11 driver by name, so that a driver without a window can't stand in for
    // it. The program ends by itself after 0.3 s; nothing here closes it.
    const ProgramResult r = RunProgram("play --save-dir " + saveDir.string() + " --seconds 0.3", "", "SDL_VIDEODRIVER=x11");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("window"), std::string::npos) << r.err;
}

} // namespace
