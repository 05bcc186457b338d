#include "engine/render/FontService.h"

#include "engine/DataFile.h"
#include "engine/DataIndex.h"
#include "engine/Log.h"
#include "engine/PlatformFolders.h"
#include "engine/render/FontLocator.h"
#include "engine/render/RememberedFont.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int kMaxPixelSize = 512;

// A font shipped with the data overrides the system's; the index says whether there is one (the folder
// is optional, and inside a package it cannot be listed).
std::optional<FontLocator::Found> FromDataFolder(Application& app, const std::filesystem::path& folder) {
    const auto files = app.GetService<DataIndex>().Files(folder, {".ttf", ".otf", ".ttc"});
    if (!files || files->empty()) return std::nullopt;
    return FontLocator::Found{files->front(), 0, files->front().stem().string()};
}

// Through the engine's reader, so a bundled font inside a package opens too.
TTF_Font* OpenFont(const std::filesystem::path& path, int pixelSize, long faceIndex) {
    SDL_RWops* rw = DataFile::Open(path);
    if (!rw) {
        TTF_SetError("%s", SDL_GetError());
        return nullptr;
    }
    return TTF_OpenFontIndexRW(rw, 1, pixelSize, faceIndex);
}

// Where the font found last is remembered: beside the art in the cache folder, nowhere when the
// application keeps no cache.
std::filesystem::path MemoryFile(const Application& app) {
    const auto& dir = app.options().cacheDir;
    if (!dir) return PlatformFolders::CacheDir() / "font.txt";
    if (dir->empty()) return {};
    return *dir / "font.txt";
}

// What a search asks for, as the remembered answer is keyed.
std::string Query(const std::vector<std::string>& families, bool allowAnyChinese) {
    std::string q = allowAnyChinese ? "any-chinese" : "only";
    for (const auto& f : families) q += "|" + f;
    return q;
}

} // namespace

FontService::FontService(Application& app) : app_(app) {}

FontService::~FontService() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

void FontService::Start() {
    if (started()) return;
    const std::string only = app_.Setting("font.family");
    std::optional<FontLocator::Found> found;
    if (only.empty()) found = FromDataFolder(app_, app_.options().dataDir / "fonts");
    TTF_Font* probe = nullptr;
    if (!found) {
        const std::vector<std::string> families = only.empty() ? FontLocator::PreferredFamilies()
                                                               : std::vector<std::string>{only};
        const bool anyChinese = only.empty();
        const std::string query = Query(families, anyChinese);
        const RememberedFont memory(MemoryFile(app_), RememberedFont::SystemPlaces());
        // The font of the last start, while the font system is as it was then: no catalogue to load.
        if (auto remembered = memory.Recall(query)) {
            StartTtf();
            probe = OpenFont(remembered->path, 24, remembered->faceIndex);
            if (probe) {
                found = std::move(remembered);
                Log::Debug("text: font remembered from the last start");
            }
        }
        if (!found) {
            found = FontLocator::Find(families, anyChinese);
            if (found) memory.Remember(query, *found);
        }
    }
    if (!found) {
        const std::string wanted = only.empty() ? "Noto Sans CJK or WenQuanYi Micro Hei" : "'" + only + "'";
        const std::string message = "no font that can show Chinese text was found (looked for " + wanted +
                                    " through fontconfig); install the package " + kFontPackage +
                                    " (sudo apt-get install " + kFontPackage + ")";
        Log::Error("text: {}", message);
        throw FontMissingError(message);
    }
    StartTtf();
    // Open one size now, so a font file that cannot be read fails at start and not at the first text.
    if (!probe) probe = OpenFont(found->path, 24, found->faceIndex);
    if (!probe) {
        throw FontMissingError("the font " + found->path.string() + " cannot be opened (" + TTF_GetError() +
                               "); reinstall the package " + kFontPackage);
    }
    path_ = found->path;
    faceIndex_ = found->faceIndex;
    family_ = found->family;
    fonts_[24] = probe;
    Log::Info("text: font '{}' from {}", family_, path_.string());
}

void FontService::StartTtf() {
    if (ttfStarted_) return;
    if (TTF_Init() != 0) throw FontMissingError(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    ttfStarted_ = true;
}

TTF_Font* FontService::Font(int pixelSize) {
    if (!started()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* f = OpenFont(path_, pixelSize, faceIndex_);
    if (!f) {
        Log::Warn("text: {} at {} px cannot be opened: {}", path_.string(), pixelSize, TTF_GetError());
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

Vector2 FontService::Measure(const std::string& utf8, int pixelSize) {
    TTF_Font* f = Font(pixelSize);
    if (!f) return {};
    int w = 0, h = 0;
    // Empty text skips the measuring and gets width 0 with the full line height, so a blank line
    // still takes up room.
    if (!utf8.empty() && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(f))};
}

Texture FontService::Line(TextureCache& textures, const std::string& utf8, int pixelSize) {
    if (utf8.empty()) return {};
    TTF_Font* f = Font(pixelSize);
    if (!f) return {};
    // Colour is not part of the key, because the tint is applied when drawing. The size ends at
    // the second colon, so "text:24:1" cannot be mistaken for another size.
    const std::string key = "text:" + std::to_string(pixelSize) + ":" + utf8;
    return textures.Get(key, [f, &utf8] {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) Log::Warn("text: line cannot be rendered: {}", TTF_GetError());
        return s;
    });
}

void FontService::DrawLine(Painter& painter, TextureCache& textures, const std::string& utf8, int pixelSize,
                           Vector2 lowerLeft, Color color) {
    const Texture t = Line(textures, utf8, pixelSize);
    if (!t) return;
    // The box takes the texture's own size, so the line is drawn unscaled.
    const Rect box{lowerLeft.x, lowerLeft.y, static_cast<float>(t.width), static_cast<float>(t.height)};
    painter.DrawQuad(t, Painter::RectCorners(box), color);
}

} // namespace engine
