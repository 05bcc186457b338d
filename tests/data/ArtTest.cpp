/*
 * Checks the SVG art under the test data directory by rendering it with SDL_image and reading back
 * pixels. One test walks the directory and wants at least one visible pixel from each SVG; the
 * other compares the centre pixels of the four block pictures, both as colours and as lightness.
 * Both go through Rasterise, which fixes the pixel layout, and PixelAt, which relies on that
 * layout.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kArtDir = std::filesystem::path(NINEFOLD_DATA_DIR) / "art";

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rasterises an SVG at size x size (aspect kept) into 8-bit RGBA, byte order R, G, B, A.
Surface Rasterise(const std::filesystem::path& file, int size) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) return nullptr;
    Surface loaded(IMG_LoadSizedSVG_RW(rw, size, size));
    // SDL_image leaves the stream open after loading, so it is closed here, ahead of the null
    // check, and a failed load releases it too.
    SDL_RWclose(rw);
    if (!loaded) return nullptr;
    // The conversion makes a new surface and the loaded one is freed on return. RGBA32 names a
    // byte order rather than a packed integer, so PixelAt finds red first on any machine.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::array<std::uint8_t, 4> PixelAt(const SDL_Surface& surface, int x, int y) {
    // Rows are pitch bytes apart, which may be more than w * 4 because of padding. Neither x nor y
    // is checked against the surface.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(ArtTest, EverySvgRasterisesToVisiblePixelsAt64) {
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
    // Rec. 709 weights applied straight to the 8-bit channels, so the result runs from 0 to 255
    // and green counts most.
    auto luma = [](const std::array<std::uint8_t, 4>& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; };
    for (std::size_t i = 0; i < centres.size(); ++i) {
        // Starting at i + 1 compares each pair once and no colour with itself: six pairs for four
        // colours.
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
