/*
 * Checks the shipped SVG art and the cache that keeps rasterised pixels between runs. The first
 * two tests draw the files of the data folder directly through SDL_image and look at the pixels.
 * The ArtCacheTest fixture writes a small picture of its own into a temporary art folder instead,
 * and each Start begins a new application on the same two folders, so a hit after it has to come
 * from an entry on disk. Draw and EntryFile must ask for the same size, because the size is part
 * of what identifies an entry.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TempDir.h"

#include "engine/render/ArtCache.h"
#include "engine/render/ArtLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kArtDir = std::filesystem::path(NINEFOLD_DATA_DIR) / "art";

// Lets unique_ptr own SDL surfaces, so that an early return or a failed ASSERT does not leak them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rasterises an SVG at size x size (aspect kept) into 8-bit RGBA, byte order R, G, B, A.
Surface Rasterise(const std::filesystem::path& file, int size) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    // The reason for a failure stays in SDL's error text, which the tests print through
    // IMG_GetError, so null is enough to report it.
    if (rw == nullptr) return nullptr;
    Surface loaded(IMG_LoadSizedSVG_RW(rw, size, size));
    // IMG_LoadSizedSVG_RW does not close the stream, so it is closed here whether the load worked
    // or not.
    SDL_RWclose(rw);
    if (!loaded) return nullptr;
    // RGBA32 fixes the byte order whatever the machine's endianness, and PixelAt relies on it; the
    // surface as loaded may have another format.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::array<std::uint8_t, 4> PixelAt(const SDL_Surface& surface, int x, int y) {
    // Rows are stepped by pitch and not by width, since SDL may pad the end of a row. A pixel
    // takes 4 bytes, so x = 3 begins at byte 12 of its row. Nothing is checked here: x and y must
    // lie inside the surface.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(ArtTest, EverySvgRasterisesToVisiblePixelsAt64) {
    // An ASSERT, because iterating over a missing folder would throw.
    ASSERT_TRUE(std::filesystem::is_directory(kArtDir)) << kArtDir;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kArtDir)) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        Surface surface = Rasterise(entry.path(), 64);
        ASSERT_TRUE(surface) << name << ": " << IMG_GetError();
        EXPECT_GT(surface->w, 0) << name;
        EXPECT_GT(surface->h, 0) << name;
        int visible = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (PixelAt(*surface, x, y)[3] > 0) ++visible;
        EXPECT_GT(visible, 0) << name << " is fully transparent";
    }
    // Without this, a folder holding no SVG files would pass with nothing tested.
    EXPECT_GT(files, 0) << "no SVG files in " << kArtDir;
}

TEST(ArtTest, TheFourBlockColoursDifferClearly) {
    const std::vector<std::string> colours = {"blue", "green", "orange", "pink"};
    std::vector<std::array<std::uint8_t, 4>> centres;
    for (const auto& colour : colours) {
        Surface surface = Rasterise(kArtDir / ("block_" + colour + ".svg"), 64);
        ASSERT_TRUE(surface) << colour << ": " << IMG_GetError();
        centres.push_back(PixelAt(*surface, surface->w / 2, surface->h / 2));
        EXPECT_EQ(centres.back()[3], 255) << colour << " block is not opaque at its centre";
    }
    // The Rec. 709 weights: green counts most and blue least, so on the 0 to 255 scale pure green
    // gives about 182 and pure blue about 18.
    auto luma = [](const std::array<std::uint8_t, 4>& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; };
    // j starts after i, so the four colours are compared as 6 distinct pairs and none with itself.
    for (std::size_t i = 0; i < centres.size(); ++i) {
        for (std::size_t j = i + 1; j < centres.size(); ++j) {
            const double dr = centres[i][0] - centres[j][0];
            const double dg = centres[i][1] - centres[j][1];
            const double db = centres[i][2] - centres[j][2];
            EXPECT_GT(std::sqrt(dr * dr + dg * dg + db * db), 60.0) << colours[i] << " vs " << colours[j];
            // Players who cannot tell the hues apart still see a step in lightness.
            EXPECT_GT(std::abs(luma(centres[i]) - luma(centres[j])), 20.0) << colours[i] << " vs " << colours[j];
        }
    }
}

// --- Rasterised art kept between runs ------------------------------------------------------------------

namespace {

// Red above blue, so that rows in the wrong order or swapped colour channels would change the
// bytes compared.
const char* kRedSquare = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                         "<rect width='8' height='4' fill='#ff0000'/><rect y='4' width='8' height='4' fill='#0000ff'/></svg>";

// Copies row by row without the padding, whose bytes mean nothing, so that two pictures of one
// size compare equal exactly when their pixels do.
std::string Pixels(SDL_Surface* s) {
    Surface rgba(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
    std::string out;
    for (int y = 0; y < rgba->h; ++y)
        out.append(static_cast<const char*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    return out;
}

} // namespace

class ArtCacheTest : public AppFixture {
protected:
    void SetUp() override {
        std::ofstream(art / "square.svg") << kRedSquare;
        Start();
    }
    // A new run on the same folders: nothing in memory, only what the cache folder holds.
    void Start() {
        auto o = DefaultOptions();
        o.cacheDir = cache.path();
        StartApp(o);
        app->GetService<engine::ArtLibrary>().SetFolder(art.path());
    }
    engine::ArtCache& artCache() { return app->GetService<engine::ArtCache>(); }
    // The square at 24 x 20, and what the cache did for it.
    std::string Draw(engine::ArtCache::Counts& counts) {
        const auto* entry = app->GetService<engine::ArtLibrary>().Find("square");
        if (!entry) return {};
        Surface s(artCache().Rasterise(*entry, 24, 20));
        counts = artCache().counts();
        // The entry is written when the next frame starts.
        Frame();
        return s ? Pixels(s.get()) : std::string();
    }
    std::filesystem::path EntryFile() {
        return artCache().EntryFile(*app->GetService<engine::ArtLibrary>().Find("square"), 24, 20);
    }

    TempDir art;
    TempDir cache;
};

TEST_F(ArtCacheTest, AWarmStartCopiesTheSamePixelsInsteadOfRasterising) {
    engine::ArtCache::Counts counts;
    const std::string cold = Draw(counts);
    // The 8 x 8 square is scaled to fit the shorter side: 20 x 20 pixels of 4 bytes, 1600 bytes in
    // all.
    ASSERT_EQ(cold.size(), 20u * 20u * 4u) << "the square keeps its proportions inside 24 x 20";
    EXPECT_EQ(counts.misses, 1);
    EXPECT_EQ(counts.hits, 0);
    const std::filesystem::path entry = EntryFile();
    EXPECT_TRUE(std::filesystem::is_regular_file(entry));
    EXPECT_EQ(entry.parent_path(), cache / "art");

    Start();
    EXPECT_EQ(Draw(counts), cold);
    EXPECT_EQ(counts.hits, 1);
    EXPECT_EQ(counts.misses, 0);

    // An edited file is another key: the old entry is never served for it.
    std::ofstream(art / "square.svg") << std::string(kRedSquare).replace(std::string(kRedSquare).find("#ff0000"), 7, "#00ff00");
    Start();
    const std::string edited = Draw(counts);
    EXPECT_EQ(counts.misses, 1);
    EXPECT_EQ(counts.hits, 0);
    EXPECT_NE(edited, cold);
    EXPECT_NE(EntryFile(), entry);
}

// The frame that needs the art does not wait for the disk: the entry is written as the next frame
// starts, or when the application ends before another frame.
TEST_F(ArtCacheTest, AnEntryIsWrittenAfterTheFrameThatRasterisedIt) {
    const auto* entry = app->GetService<engine::ArtLibrary>().Find("square");
    ASSERT_TRUE(entry);
    Surface first(artCache().Rasterise(*entry, 24, 20));
    ASSERT_TRUE(first);
    EXPECT_FALSE(std::filesystem::exists(EntryFile()));
    EXPECT_EQ(artCache().pendingCount(), 1u);
    Frame();
    EXPECT_TRUE(std::filesystem::is_regular_file(EntryFile()));
    EXPECT_EQ(artCache().pendingCount(), 0u);

    // Another size is another entry, so the file already written for 24 x 20 cannot stand in for
    // this one.
    Surface other(artCache().Rasterise(*entry, 30, 30));
    ASSERT_TRUE(other);
    const std::filesystem::path otherFile = artCache().EntryFile(*entry, 30, 30);
    EXPECT_FALSE(std::filesystem::exists(otherFile));
    // A new run ends this one without another frame: what was rasterised is kept all the same.
    Start();
    EXPECT_TRUE(std::filesystem::is_regular_file(otherFile));
    engine::ArtCache::Counts counts;
    EXPECT_EQ(Draw(counts).size(), 20u * 20u * 4u);
    EXPECT_EQ(counts.hits, 1);
}

TEST_F(ArtCacheTest, AnEntryThatIsNotSoundIsIgnoredAndWrittenAgain) {
    engine::ArtCache::Counts counts;
    const std::string fresh = Draw(counts);
    const std::filesystem::path entry = EntryFile();
    std::string good;
    {
        std::ifstream in(entry, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(good.size(), 32u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // Flipping one bit keeps the length and the header as they were, so only a check of the
    // content can find this damage.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
    std::string otherSize = good;
    otherSize[28] = static_cast<char>(otherSize[28] + 1); // the height asked for
    std::string hugePicture = good;
    hugePicture[35] = '\x7f'; // the picture's own width, far past anything the file holds
    std::string otherMagic = good;
    otherMagic[7] = '9';
    const std::vector<Case> cases = {
        {"cut short", good.substr(0, good.size() - 5)},
        {"a pixel changed", flipped},
        {"the header names another size", otherSize},
        {"another layout", otherMagic},
        {"a picture size the file cannot hold", hugePicture},
        {"longer than its pixels", good + "x"},
        {"empty", ""},
    };
    // Each case takes two runs: the first must reject the damaged entry and still draw the right
    // pixels, and the second must score a hit, which shows that a good entry has replaced the
    // damaged one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << c.bytes;
        Start();
        EXPECT_EQ(Draw(counts), fresh);
        EXPECT_EQ(counts.rejected, 1);
        EXPECT_EQ(counts.hits, 0);
        // Rewritten whole: the next run is served from it.
        Start();
        EXPECT_EQ(Draw(counts), fresh);
        EXPECT_EQ(counts.hits, 1);
    }
}

TEST_F(ArtCacheTest, AnEmptyCacheFolderKeepsNothing) {
    auto o = DefaultOptions();
    // With no cache folder named, the picture is still drawn but no count moves. The temporary
    // folder can be checked for emptiness because SetUp started a run on it without drawing
    // anything.
    o.cacheDir = std::filesystem::path();
    StartApp(o);
    app->GetService<engine::ArtLibrary>().SetFolder(art.path());
    engine::ArtCache::Counts counts;
    EXPECT_EQ(Draw(counts).size(), 20u * 20u * 4u);
    EXPECT_EQ(counts.misses + counts.hits + counts.rejected, 0);
    EXPECT_TRUE(std::filesystem::is_empty(cache.path()));
}
