#pragma once
// Text in the game's Chinese font: found at start (data/fonts/ first, for a build that brings its own,
// then the font of the last start while the font system is unchanged, then fontconfig), opened with
// SDL2_ttf at any pixel size, lines measured and rasterised once, white, so any colour is a tint of the
// same texture. SDL_ttf keeps its own cache of glyphs per size; rendered
// lines are kept in the drawing device's texture cache.
#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/render/FontMissingError.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextureCache;

class FontService final : public Service {
public:
    // The Debian package named when no font is found.
    static constexpr const char* kFontPackage = "fonts-wqy-microhei";

    explicit FontService(Application& app);
    ~FontService() override;

    // Finds and opens the font; throws FontMissingError naming the package to install when there is no
    // font that covers Chinese. The setting "font.family" asks for one family only. Safe to call again.
    void Start();
    bool started() const { return ttfStarted_ && !path_.empty(); }
    const std::filesystem::path& fontPath() const { return path_; }
    const std::string& family() const { return family_; }
    int faceIndex() const { return faceIndex_; }

    // The font at `pixelSize` (its line height in pixels, roughly); null before Start.
    TTF_Font* Font(int pixelSize);
    // The size of a line in pixels: its advance width and the font's line height.
    Vector2 Measure(const std::string& utf8, int pixelSize);
    // The line rasterised in white; empty for empty text or before Start.
    Texture Line(TextureCache& textures, const std::string& utf8, int pixelSize);
    // Draws an upright line whose box has its lower-left corner at `lowerLeft` (screen pixels).
    void DrawLine(Painter& painter, TextureCache& textures, const std::string& utf8, int pixelSize, Vector2 lowerLeft,
                  Color color);

private:
    void StartTtf();

    Application& app_;
    std::filesystem::path path_;
    int faceIndex_ = 0;
    std::string family_;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
};

} // namespace engine
