/*
 * Feeds tagged strings to RichText::Parse with a base colour and size, and compares the styled
 * runs that come back field by field. Tags nest: an inner colour replaces the outer one until it
 * closes, while bold and italic add up. A tag that cannot be used stays in the text as ordinary
 * characters. Strip is checked at the end as the way to get the bare text.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// One expected run. Bold and italic default to false, so most cases name just the text, colour and
// size.
struct Piece {
    std::string text;
    Color color;
    float size;
    bool bold = false;
    bool italic = false;
};

TEST(UiRichTextTest, SplitsTextIntoStyledRuns) {
    const Color base{0.2f, 0.3f, 0.4f, 0.5f};
    // The tag gives full red, yet the alpha is 0.5, because a colour from a tag is multiplied by
    // the base alpha.
    const Color red{1, 0, 0, 0.5f};
    struct Case {
        std::string text;
        std::vector<Piece> expected;
    };
    const std::vector<Case> cases = {
        {"plain", {{"plain", base, 30}}},
        {"a<color=#FF0000>b</color>c", {{"a", base, 30}, {"b", red, 30}, {"c", base, 30}}},
        {"<color=red>x</color>", {{"x", red, 30}}},
        {"<color=Orange>x</color>", {{"x", {1, 165 / 255.0f, 0, 0.5f}, 30}}},
        // The tag's alpha is faded with the text's.
        {"<color=#00FF0080>g</color>", {{"g", {0, 1, 0, 128 / 255.0f * 0.5f}, 30}}},
        {"<b>B<i>BI</i></b><size=50>S</size>",
         {{"B", base, 30, true}, {"BI", base, 30, true, true}, {"S", base, 50}}},
        {"<color=red>r<color=#0000FF>b</color>r</color>",
         {{"r", red, 30}, {"b", {0, 0, 1, 0.5f}, 30}, {"r", red, 30}}},
        {"<size=40><color=red>t</color></size>", {{"t", red, 40}}},
        // Not closed, closed out of order, closing nothing, or not a tag we know: as written.
        {"<color=red>open", {{"<color=red>open", base, 30}}},
        {"a<b>b", {{"a<b>b", base, 30}}},
        {"x</b>y", {{"x</b>y", base, 30}}},
        // Closed in the wrong order: the outer pair holds, the inner tag was never closed.
        {"<b><i>x</b></i>", {{"<i>x", base, 30, true}, {"</i>", base, 30}}},
        {"<u>x</u> <color=nope>y</color>", {{"<u>x</u> <color=nope>y</color>", base, 30}}},
        {"<size=0>z</size>", {{"<size=0>z</size>", base, 30}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", base, 30}}},
        // The outer pair still works around an unclosed inner tag.
        {"<color=red><b>x</color>", {{"<b>x", red, 30}}},
    };
    for (const Case& c : cases) {
        const auto runs = RichText::Parse(c.text, base, 30);
        // An assert, since the loop below indexes the expected pieces by the number of runs; a
        // mismatch ends the test at this case.
        ASSERT_EQ(runs.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            const Piece& e = c.expected[i];
            EXPECT_EQ(runs[i].text, e.text) << c.text << " run " << i;
            // One step of a hex colour byte is about 0.0039, so this tolerance still tells
            // neighbouring byte values apart.
            EXPECT_NEAR(runs[i].color.r, e.color.r, 1e-3f) << c.text << " run " << i;
            EXPECT_NEAR(runs[i].color.g, e.color.g, 1e-3f) << c.text << " run " << i;
            EXPECT_NEAR(runs[i].color.b, e.color.b, 1e-3f) << c.text << " run " << i;
            EXPECT_NEAR(runs[i].color.a, e.color.a, 1e-3f) << c.text << " run " << i;
            EXPECT_EQ(runs[i].size, e.size) << c.text << " run " << i;
            EXPECT_EQ(runs[i].bold, e.bold) << c.text << " run " << i;
            EXPECT_EQ(runs[i].italic, e.italic) << c.text << " run " << i;
        }
    }
    // The spaces around the tag pair belong to the text and stay.
    EXPECT_EQ(RichText::Strip("分数 <color=#FFD700>120</color> 分"), "分数 120 分");
}

} // namespace
