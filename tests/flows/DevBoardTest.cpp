/*
 * Checks the screenshot and drive commands with a level and pieces chosen on the command line,
 * from the picture size of a good run to the error text for bad arguments. Each test works in a
 * fresh folder that is created before it and deleted after it.
 */
#include "fixtures/Program.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>

namespace {

class DevBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("ninefold-devboard-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(DevBoardTest, ScreenshotOfALevelIsTheDesignScreen) {
    const std::filesystem::path png = dir / "level5.png";
    const ProgramResult r =
        RunProgram("screenshot --save-dir " + (dir / "save").string() + " --dev-level 5 " + png.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_FreeSurface(s);
}

TEST_F(DevBoardTest, UnknownLevelsAndPiecesStopWithTheirName) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Each row breaks one rule: a level not in the table, level zero, an unknown piece, an entry
    // that is not a number, and four pieces where three is the limit. In the lists with one bad
    // entry the first piece is valid, so the message must pick out the bad one.
    const Case cases[] = {
        {"--dev-level 999", "no level 999"},
        {"--dev-level 0", "no level 0"},
        {"--dev-level 5 --dev-pieces 1,999", "no piece 999"},
        {"--dev-level 5 --dev-pieces 1,x", "'x' is not a piece id"},
        {"--dev-level 5 --dev-pieces 1,2,3,4", "one to three pieces"},
    };
    // The cases share one path, so a picture written by any of them would show up in the check.
    const std::string png = (dir / "never.png").string();
    for (const Case& c : cases) {
        const ProgramResult r = RunProgram("screenshot --save-dir " + (dir / "save").string() + " " + c.args + " " + png);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(png)) << c.args;
    }
    const ProgramResult drive = RunProgram("drive --save-dir " + (dir / "save").string() + " --dev-level 999", "");
    EXPECT_NE(drive.exitCode, 0);
    EXPECT_NE(drive.err.find("no level 999"), std::string::npos) << drive.err;
    EXPECT_TRUE(drive.out.empty()) << "no answers on a scene that was never built: " << drive.out;
}

} // namespace
