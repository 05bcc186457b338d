#include "engine/render/RenderService.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontService.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <compare>
#include <limits>

namespace engine {
namespace {

constexpr int kDefaultWindowWidth = 450;
constexpr int kDefaultWindowHeight = 800;

// One level of a renderer's sort key: the unit it belongs to at that level (the outermost sorting group
// first, the renderer itself last).
struct SortStep {
    int layer;
    int order;
    int64_t tree;
    auto operator<=>(const SortStep&) const = default;
};

struct Gathered {
    Renderer* renderer;
    std::vector<SortStep> key;
};

void Gather(const GameObject& object, std::vector<SortStep>& groups, int64_t& tree, std::vector<Gathered>& out) {
    if (!object.activeSelf()) return;
    const int64_t here = tree++;
    bool grouped = false;
    for (const auto& c : object.Components()) {
        if (auto* g = dynamic_cast<SortingGroup*>(c.get()); g && g->isActiveAndEnabled()) {
            // Overlay groups sort after every layer, as they are drawn over everything.
            const int layer = g->drawsOverScreen() ? std::numeric_limits<int>::max() : g->sortingLayerIndex();
            groups.push_back({layer, g->sortingOrder(), here * 64});
            grouped = true;
            break;
        }
    }
    int64_t slot = 0;
    for (const auto& c : object.Components()) {
        auto* r = dynamic_cast<Renderer*>(c.get());
        if (!r || !r->isActiveAndEnabled()) continue;
        Gathered g{r, groups};
        // Two renderers on one object sort by their place on it.
        g.key.push_back({r->sortingLayerIndex(), r->sortingOrder(), here * 64 + std::min<int64_t>(slot++, 63)});
        out.push_back(std::move(g));
    }
    for (size_t i = 0; i < object.childCount(); ++i) Gather(*object.GetChild(i), groups, tree, out);
    if (grouped) groups.pop_back();
}

int SizeSetting(const Application& app, const std::string& key, int fallback) {
    const std::string text = app.Setting(key);
    if (text.empty()) return fallback;
    try {
        const int v = std::stoi(text);
        if (v > 0 && v <= 16384) return v;
    } catch (const std::exception&) {
    }
    Log::Warn("render: {}={} is not a size in pixels; using {}", key, text, fallback);
    return fallback;
}

std::string RenderBackendName(RenderBackend b) {
    switch (b) {
    case RenderBackend::None: return "none";
    case RenderBackend::Software: return "software";
    case RenderBackend::Window: return "window";
    }
    return "?";
}

} // namespace

std::vector<Renderer*> RenderService::DrawOrder(const World& world) {
    std::vector<Gathered> all;
    std::vector<SortStep> groups;
    int64_t tree = 0;
    for (const auto& root : world.Roots()) Gather(*root, groups, tree, all);
    std::stable_sort(all.begin(), all.end(), [](const Gathered& a, const Gathered& b) { return a.key < b.key; });
    std::vector<Renderer*> out;
    out.reserve(all.size());
    for (const auto& g : all) out.push_back(g.renderer);
    return out;
}

RenderService::RenderService(Application& app) : app_(app) {
    RenderConfig config;
    const std::string wanted = app.Setting("render.backend");
    if (wanted == "software") config.backend = RenderBackend::Software;
    else if (wanted == "window") config.backend = RenderBackend::Window;
    else if (wanted == "none") config.backend = RenderBackend::None;
    else {
        if (!wanted.empty()) Log::Warn("render: unknown render.backend '{}'; choosing by the run", wanted);
        config.backend = app.options().headless ? RenderBackend::None : RenderBackend::Window;
    }
    config.width = SizeSetting(app, "render.width", config.width);
    config.height = SizeSetting(app, "render.height", config.height);
    Open(config);
    eventHook_ = app_.AddFrameHook(FramePhase::FrameStart, [this] { PumpEvents(); });
    renderHook_ = app_.AddFrameHook(FramePhase::Render, [this] { RenderStep(); });
}

RenderService::~RenderService() {
    app_.RemoveFrameHook(eventHook_);
    app_.RemoveFrameHook(renderHook_);
    Close();
}

void RenderService::Close() {
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    video_.reset();
    backend_ = RenderBackend::None;
}

bool RenderService::Open(const RenderConfig& config) {
    Close();
    config_ = config;
    config_.width = std::max(1, config_.width);
    config_.height = std::max(1, config_.height);
    bool ok = true;
    if (config_.backend == RenderBackend::Software) ok = OpenSoftware();
    else if (config_.backend == RenderBackend::Window) ok = OpenWindow();
    if (!ok) Close();
    else backend_ = config_.backend;
    if (renderer_) textures_ = std::make_unique<TextureCache>(renderer_, app_.GetService<ArtLibrary>());
    SyncScreenSize();
    Log::Debug("render: back-end {} at {} x {}", RenderBackendName(backend_), Screen::width(), Screen::height());
    return ok;
}

bool RenderService::OpenSoftware() {
    // No display needed: SDL's software renderer draws into plain memory, and nothing of SDL's video
    // subsystem is involved.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error("render: no {} x {} surface: {}", config_.width, config_.height, SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error("render: no software renderer: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool RenderService::OpenWindow() {
    video_ = std::make_unique<SdlVideo>(config_.videoDriver);
    if (!video_->ok()) {
        Log::Error("render: no video ({}); nothing will be shown", video_->error());
        return false;
    }
    int w = config_.windowWidth > 0 ? config_.windowWidth : kDefaultWindowWidth;
    int h = config_.windowHeight > 0 ? config_.windowHeight : kDefaultWindowHeight;
    SDL_Rect usable;
    if (config_.windowWidth <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // Leave room for the title bar; keep the portrait proportions.
        const int fit = usable.h * 9 / 10;
        if (h > fit) {
            w = w * fit / h;
            h = fit;
        }
    }
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error("render: no window on '{}': {}", video_->driver(), SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (config_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) {
        Log::Info("render: no accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error("render: no renderer for the window: {}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        Log::Info("render: window {} x {} on '{}' with the '{}' renderer", w, h, video_->driver(), info.name);
    return true;
}

void RenderService::SetScreenSize(int width, int height) {
    if (backend_ == RenderBackend::Window) return;
    RenderConfig c = config_;
    c.width = width;
    c.height = height;
    if (backend_ == RenderBackend::Software) Open(c);
    else {
        config_ = c;
        SyncScreenSize();
    }
}

void RenderService::SyncScreenSize() {
    int w = config_.width, h = config_.height;
    if (window_ && renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != Screen::width() || h != Screen::height()) Screen::SetSize(w, h);
}

bool RenderService::HandleEvent(const SDL_Event& event) {
    if (!window_) return false;
    if (event.type == SDL_QUIT) {
        app_.RequestStop();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) app_.RequestStop();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
        return true;
    }
    return false;
}

Vector2 RenderService::WindowPointToScreen(float x, float y) const {
    const float h = static_cast<float>(Screen::height());
    if (!window_) return {x, h - y};
    int points = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    // On high-DPI desktops a point is several pixels.
    const float kx = points > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(points) : 1.0f;
    const float ky = pointsHigh > 0 ? h / static_cast<float>(pointsHigh) : 1.0f;
    return {x * kx, h - y * ky};
}

void RenderService::PumpEvents() {
    if (!window_ || !pumpsEvents_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void RenderService::DrawFrame() {
    if (!renderer_) return;
    SyncScreenSize();
    textures_->NextFrame();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Painter painter(renderer_, screen);
    const auto cameras = Camera::allCameras();
    if (cameras.empty()) painter.Clear(Color::black());
    const auto order = cameras.empty() ? std::vector<Renderer*>{} : DrawOrder(app_.world());
    for (Camera* camera : cameras) {
        if (camera->clearFlags() == Camera::Clear::SolidColor) painter.Clear(camera->backgroundColor());
        DrawContext context{painter, *camera, *textures_, app_.FindService<FontService>()};
        for (Renderer* r : order)
            if (!r->drawsOverScreen() && camera->DrawsLayer(r->sortingLayerIndex())) r->Draw(context);
    }
    if (!cameras.empty()) {
        // Overlay graphics place themselves in screen pixels; the camera of the context is not theirs.
        DrawContext context{painter, *cameras.back(), *textures_, app_.FindService<FontService>()};
        for (Renderer* r : order)
            if (r->drawsOverScreen()) r->Draw(context);
    }
    lastQuads_ = painter.quadCount();
    ++frames_;
}

void RenderService::RenderStep() {
    if (backend_ == RenderBackend::None) return;
    DrawFrame();
    if (window_) SDL_RenderPresent(renderer_);
    // The software renderer draws straight into the surface, which then holds the frame.
    else SDL_RenderFlush(renderer_);
}

SDL_Surface* RenderService::ReadFrame() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool RenderService::Screenshot(const std::filesystem::path& path) {
    if (!renderer_) {
        Log::Error("render: no screenshot without a drawing back-end (render.backend is none)");
        return false;
    }
    DrawFrame();
    SDL_RenderFlush(renderer_);
    SDL_Surface* frame = ReadFrame();
    if (!frame) {
        Log::Error("render: the frame cannot be read back: {}", SDL_GetError());
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const bool ok = IMG_SavePNG(frame, path.string().c_str()) == 0;
    if (!ok) Log::Error("render: screenshot {} not written: {}", path.string(), IMG_GetError());
    SDL_FreeSurface(frame);
    return ok;
}

} // namespace engine
