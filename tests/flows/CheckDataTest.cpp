/*
 * Runs the program's check-data command and compares its exit code and printed lines with what is
 * expected. One test takes the shipped tables, one a folder of broken copies, and one a folder
 * where a needed table is missing and another is a directory. Paths are built from
 * NINEFOLD_DATA_DIR, so whole lines, file path included, can be compared.
 */
#include "fixtures/Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(CheckDataTest, TheShippedTablesPass) {
    const ProgramResult r = RunProgram("check-data");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // The leading comma and blank matter: without them a count such as 10 problem(s) would match
    // too.
    EXPECT_NE(r.out.find(", 0 problem(s)"), std::string::npos) << r.out;
}

TEST(CheckDataTest, BrokenCopiesAreAllReportedFileByFileAndFailTheRun) {
    const std::filesystem::path dir =
        std::filesystem::path(NINEFOLD_DATA_DIR).parent_path() / "tests" / "fixtures" / "broken-tables";
    const ProgramResult r = RunProgram("check-data --data-dir " + dir.string());
    EXPECT_NE(r.exitCode, 0);
    const std::vector<std::string> lines = r.Lines();
    const std::string stages = (dir / "StageDataService.json").string();
    const std::string pieces = (dir / "BlockGroupDataService.json").string();
    const std::string extras = (dir / "ExtraStageDataService.json").string();

    // Several problems in one file, in reading order, each on its own line.
    const std::vector<std::string> expected{
        stages + ": /stageDatas/1/data: a level must hold 81 cells, but holds 80",
        stages + ": /stageDatas/2/step: must be a whole number, but is 2.5",
        stages + ": /stageDatas/2/data/40/block/type: must be one of the values 0 to 6, but is 9",
        pieces + ": /groups/9/data: must hold row x column = 2 x 2 values, but holds 3",
        pieces + ": /groups/22/row: type must be number, but is boolean",
    };
    for (const std::string& line : expected) EXPECT_TRUE(HasLine(lines, line)) << line << "\nin:\n" << r.out;
    // Step 2 comes after step 1 in the file, so its line must come later in the output as well.
    EXPECT_LT(std::find(lines.begin(), lines.end(), expected[0]), std::find(lines.begin(), lines.end(), expected[2]));

    // A file that does not parse is one problem; the tables after it are still checked.
    const auto parse = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        // Searching from position 0 tests for a prefix; the rest of the message is the JSON
        // parser's wording and is left open.
        return l.rfind(extras + ": (document): parse error at line 2", 0) == 0;
    });
    EXPECT_NE(parse, lines.end()) << r.out;

    // No file is an empty table, not a problem.
    EXPECT_TRUE(HasLine(lines, (dir / "StageHintDataService.json").string() + ": no table file (the table is empty)"))
        << r.out;
    // Three problems in the stage file, two in the piece file and one parse error make 6; the
    // missing hint file adds nothing.
    EXPECT_TRUE(HasLine(lines, "check-data: 0 table(s) loaded, 6 problem(s)")) << r.out;
}

TEST(CheckDataTest, AMissingPieceTableAndAFolderInPlaceOfATableAreProblems) {
    const std::filesystem::path dir = std::filesystem::path(NINEFOLD_DATA_DIR).parent_path() / "tests" / "fixtures" /
                                      "broken" / "table-is-a-folder";
    const ProgramResult r = RunProgram("check-data --data-dir " + dir.string());
    EXPECT_NE(r.exitCode, 0);
    const std::vector<std::string> lines = r.Lines();
    // The last entry is wrapped in std::string because the elements of the braced list must share
    // one type. The missing piece table and the folder make the 2 problems.
    for (const std::string& line : {
             (dir / "BlockGroupDataService.json").string() +
                 ": no table file, and the game cannot play without this table",
             (dir / "StageDataService.json").string() + ": (document): is a folder, not a table file",
             // Any other table may be missing.
             (dir / "ExtraStageDataService.json").string() + ": no table file (the table is empty)",
             std::string("check-data: 0 table(s) loaded, 2 problem(s)"),
         })
        EXPECT_TRUE(HasLine(lines, line)) << line << "\nin:\n" << r.out;
}
