/*
 * Checks that a font lookup saved to disk is handed back only while its surroundings are as they
 * were when it was saved. Each case builds a temporary font system, remembers a face, makes one
 * change and asks again. Remembering and recalling use separate objects, so the answer has to come
 * from the entry file and not from memory.
 */
#include "engine/render/RememberedFont.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using engine::FontLocator;
using engine::RememberedFont;

namespace {

namespace fs = std::filesystem;

// A font folder, a configuration file and a font "file" (only its size and time matter here).
struct FontSystem {
    // Declared first because the paths below are built from it, and members are initialised in
    // order of declaration.
    TempDir dir;
    fs::path fonts = dir / "fonts";
    fs::path config = dir / "fonts.conf";
    fs::path font = dir / "fonts" / "face.ttc";
    fs::path entry = dir / "cache" / "font.txt";

    FontSystem() {
        fs::create_directories(fonts);
        std::ofstream(config) << "<fontconfig/>";
        std::ofstream(font) << "font bytes";
    }
    // The last watched place does not exist at first, so that its later appearance can be tested
    // as a change.
    RememberedFont Memory() const { return RememberedFont(entry, {fonts, config, dir / "not-there"}); }
    FontLocator::Found Face() const { return {font, 2, "Face Sans"}; }
};

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RememberedFontTest, TheFontIsRecalledUntilTheFontSystemOrTheFileChanges) {
    struct Case {
        const char* what;
        std::function<void(FontSystem&)> change;
        bool recalled;
    };
    const Case cases[] = {
        {"nothing changed", [](FontSystem&) {}, true},
        {"a font installed in a watched folder", [](FontSystem& s) { std::ofstream(s.fonts / "new.ttf") << "x"; }, false},
        {"the configuration rewritten", [](FontSystem& s) { std::ofstream(s.config) << "<fontconfig><dir/></fontconfig>"; }, false},
        {"the configuration removed", [](FontSystem& s) { fs::remove(s.config); }, false},
        {"a watched place appearing", [](FontSystem& s) { fs::create_directories(s.dir / "not-there"); }, false},
        {"the font file replaced by another size", [](FontSystem& s) { std::ofstream(s.font) << "other, longer font bytes"; }, false},
        {"the font file removed", [](FontSystem& s) { fs::remove(s.font); }, false},
        {"the entry cut short", [](FontSystem& s) {
             // The whole text is read before the file is opened for writing, which empties it.
             const std::string text = Read(s.entry);
             std::ofstream(s.entry, std::ios::trunc) << text.substr(0, text.size() / 2);
         }, false},
        {"the entry of another layout", [](FontSystem& s) {
             std::string text = Read(s.entry);
             // A single altered digit must be enough to have the entry rejected, even though the
             // rest of it is intact.
             text[text.find('1')] = '9';
             std::ofstream(s.entry, std::ios::trunc) << text;
         }, false},
        {"the entry removed", [](FontSystem& s) { fs::remove(s.entry); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FontSystem s;
        s.Memory().Remember("any-chinese|Face Sans", s.Face());
        // Without this check, a failed write would let every case that expects nothing pass for
        // the wrong reason.
        ASSERT_TRUE(fs::is_regular_file(s.entry));
        c.change(s);
        const auto got = s.Memory().Recall("any-chinese|Face Sans");
        ASSERT_EQ(got.has_value(), c.recalled);
        if (got) {
            EXPECT_EQ(got->path, s.font);
            EXPECT_EQ(got->faceIndex, 2);
            EXPECT_EQ(got->family, "Face Sans");
        }
    }
}

TEST(RememberedFontTest, AnotherQueryOrNoFileRecallsNothing) {
    FontSystem s;
    s.Memory().Remember("any-chinese|Face Sans", s.Face());
    EXPECT_FALSE(s.Memory().Recall("only|Other Sans"));
    // The same entry still answers its own query, so the miss above came from the differing key
    // and did not discard the entry.
    EXPECT_TRUE(s.Memory().Recall("any-chinese|Face Sans"));
    // No folder to keep it in: nothing is written or recalled.
    const RememberedFont none({}, {s.fonts});
    none.Remember("q", s.Face());
    EXPECT_FALSE(none.Recall("q"));
}

} // namespace
