#include "engine/render/RenderService.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontService.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/WindowPause.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cmath>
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

// The off-screen pictures of the cameras with screen effects and the grid that puts them on the screen.
// Two pictures at most: with several such cameras each pass reads one and writes the other.
struct RenderService::EffectPass {
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    std::array<SDL_Texture*, 2> targets{};
    int width = 0;
    int height = 0;
    // Set once the device has refused off-screen drawing; effects are then skipped until the next Open.
    bool refused = false;
    std::vector<Vector2> points;
    std::vector<Vector2> texels;
    std::vector<SDL_Vertex> vertices;

    EffectPass(SDL_Renderer* r, bool isSoftware) : renderer(r), software(isSoftware) {}
    ~EffectPass() { Release(); }
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    bool held() const { return targets[0] || targets[1]; }

    void Release() {
        for (SDL_Texture*& t : targets) {
            if (t) SDL_DestroyTexture(t);
            t = nullptr;
        }
        width = height = 0;
    }

    void Refuse(const char* what) {
        Log::Warn("render: screen effects are drawn without their effect: {} ({})", what, SDL_GetError());
        refused = true;
        Release();
    }

    bool Ensure(int count, int w, int h) {
        if (refused) return false;
        if (!SDL_RenderTargetSupported(renderer)) {
            Refuse("the renderer cannot draw into textures");
            return false;
        }
        if (w != width || h != height) Release();
        // On software the picture has one more column and row than the screen (see Triangle); they hold
        // what the camera drew just past the right and lower edges.
        const int extra = software ? 1 : 0;
        for (int i = 0; i < count && i < static_cast<int>(targets.size()); ++i) {
            SDL_Texture*& t = targets[static_cast<size_t>(i)];
            if (t) continue;
            t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w + extra,
                                  h + extra);
            if (!t) {
                Refuse("no off-screen texture");
                return false;
            }
            // The picture replaces what is below; it is opaque wherever a camera cleared it.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            // Software drawing samples the nearest pixel anyway; on a graphics card smoothing keeps bent
            // lines from breaking into steps.
            SDL_SetTextureScaleMode(t, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        width = w;
        height = h;
        return true;
    }

    // One triangle of the grid: `at` in screen pixels (top-left origin), `texel` the picture point in
    // texels of the screen's size (top-left origin).
    void Triangle(const std::array<Vector2, 3>& at, const std::array<Vector2, 3>& texel) {
        const float texW = static_cast<float>(width + (software ? 1 : 0));
        const float texH = static_cast<float>(height + (software ? 1 : 0));
        std::array<SDL_FPoint, 3> uv;
        if (software) {
            // SDL 2's software triangles cut every texture coordinate down to a whole texel and then take
            // one off the largest column and row of each triangle before sampling under the pixel
            // centres. Whole texels with that one added back (half a texel in, so the cut keeps them)
            // make a picture that is not moved come through pixel for pixel; the picture's extra column
            // and row (see Ensure) leave room for the right and lower edges.
            std::array<int, 3> x{}, y{};
            for (size_t i = 0; i < 3; ++i) {
                x[i] = static_cast<int>(std::floor(texel[i].x + 0.5f));
                y[i] = static_cast<int>(std::floor(texel[i].y + 0.5f));
            }
            const auto [minX, maxX] = std::minmax({x[0], x[1], x[2]});
            const auto [minY, maxY] = std::minmax({y[0], y[1], y[2]});
            for (size_t i = 0; i < 3; ++i) {
                const int tx = x[i] + (maxX > minX && x[i] == maxX ? 1 : 0);
                const int ty = y[i] + (maxY > minY && y[i] == maxY ? 1 : 0);
                uv[i] = {std::min((static_cast<float>(tx) + 0.5f) / texW, 1.0f),
                         std::min((static_cast<float>(ty) + 0.5f) / texH, 1.0f)};
            }
        } else {
            for (size_t i = 0; i < 3; ++i) uv[i] = {texel[i].x / texW, texel[i].y / texH};
        }
        for (size_t i = 0; i < 3; ++i) {
            SDL_Vertex v;
            v.position = {at[i].x, at[i].y};
            v.color = {255, 255, 255, 255};
            v.tex_coord = uv[i];
            vertices.push_back(v);
        }
    }

    // Draws `picture` over the whole current target, each grid vertex showing the picture point the
    // effects send it to.
    void Draw(SDL_Texture* picture, const std::vector<ScreenEffect*>& effects, Vector2 screen, double time) {
        int c = 1, r = 1;
        for (const ScreenEffect* e : effects) {
            c = std::max(c, e->gridColumns());
            r = std::max(r, e->gridRows());
        }
        // Grid lines on whole pixels, so that every cell covers whole pixels on every back-end.
        const size_t stride = static_cast<size_t>(c + 1);
        points.resize(stride * static_cast<size_t>(r + 1));
        texels.resize(points.size());
        for (int j = 0; j <= r; ++j)
            for (int i = 0; i <= c; ++i) {
                const float px = std::round(screen.x * static_cast<float>(i) / static_cast<float>(c));
                const float py = std::round(screen.y * static_cast<float>(j) / static_cast<float>(r));
                const Vector2 at{px / screen.x, py / screen.y};
                // Chained passes: the last effect picks the point of the earlier one's picture, and so on
                // back to the camera's own picture.
                Vector2 from = at;
                for (auto it = effects.rbegin(); it != effects.rend(); ++it) from = (*it)->Displace(from, time);
                if (!std::isfinite(from.x) || !std::isfinite(from.y)) from = at;
                // Beyond the picture its nearest edge shows. Rows run downwards in textures.
                const size_t k = static_cast<size_t>(j) * stride + static_cast<size_t>(i);
                points[k] = {px, screen.y - py};
                texels[k] = {std::clamp(from.x, 0.0f, 1.0f) * screen.x,
                             std::clamp(1 - from.y, 0.0f, 1.0f) * screen.y};
            }
        vertices.clear();
        vertices.reserve(static_cast<size_t>(c * r * 6));
        // First every cell's lower-right triangle, then every upper-left one: SDL 2's software renderer
        // turns two consecutive triangles that make a rectangle into a plain copy, which maps texture
        // coordinates differently from its triangles.
        for (const bool upper : {false, true})
            for (int j = 0; j < r; ++j)
                for (int i = 0; i < c; ++i) {
                    const size_t a = static_cast<size_t>(j) * stride + static_cast<size_t>(i);
                    const size_t b = a + 1, d = a + stride, e = d + 1;
                    const std::array<size_t, 3> t = upper ? std::array<size_t, 3>{a, e, d}
                                                          : std::array<size_t, 3>{a, b, e};
                    Triangle({points[t[0]], points[t[1]], points[t[2]]},
                             {texels[t[0]], texels[t[1]], texels[t[2]]});
                }
        SDL_RenderGeometry(renderer, picture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }
};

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
    // A window of a given size in desktop points, not shrunk to the desktop (for measuring).
    if (!app.Setting("render.window-width").empty() && !app.Setting("render.window-height").empty()) {
        config.windowWidth = SizeSetting(app, "render.window-width", 450);
        config.windowHeight = SizeSetting(app, "render.window-height", 800);
    }
    logPresents_ = !app.Setting("render.log-presents").empty() && app.Setting("render.log-presents") != "0";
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
    if (window_) app_.SetIdleWait(nullptr);
    effects_.reset();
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
    if (renderer_) {
        textures_ = std::make_unique<TextureCache>(renderer_, app_.GetService<ArtLibrary>());
        // A window may have fallen back to software drawing too.
        SDL_RendererInfo info;
        const bool software =
            SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        effects_ = std::make_unique<EffectPass>(renderer_, software);
    }
    // A new device has none of the last picture.
    stale_ = true;
    lastCommands_.clear();
    if (window_)
        app_.SetIdleWait([](double seconds) {
            // Input ends the wait; the event stays queued for the frame that follows.
            SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::ceil(seconds * 1000))));
        });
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
    // Background, minimise, hide and focus become the application's pause and resume.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID == SDL_GetWindowID(window_))
        app_.GetService<WindowPause>().Handle(event);
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) app_.RequestStop();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
        // The desktop lost (part of) the picture: it is drawn again, though nothing in it changed.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) stale_ = true;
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

bool RenderService::holdsEffectTargets() const { return effects_ && effects_->held(); }

void RenderService::ReleaseEffectTargets() {
    if (effects_) effects_->Release();
}

bool RenderService::BeginEffects(int targets, int width, int height) {
    if (!effects_ || !effects_->Ensure(targets, width, height)) return false;
    if (SDL_SetRenderTarget(renderer_, effects_->targets[0]) != 0) {
        effects_->Refuse("the off-screen texture cannot be drawn into");
        SDL_SetRenderTarget(renderer_, nullptr);
        return false;
    }
    // Nothing of an earlier frame is kept off screen, so a camera that does not clear starts from black.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return true;
}

void RenderService::DrawFrame() { Draw(true); }

bool RenderService::Draw(bool force) {
    if (!renderer_) return false;
    SyncScreenSize();
    textures_->NextFrame();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Painter painter(renderer_, screen);
    const auto cameras = Camera::allCameras();

    std::vector<std::vector<ScreenEffect*>> effects(cameras.size());
    int effectCameras = 0;
    size_t lastEffectCamera = 0;
    for (size_t i = 0; i < cameras.size(); ++i) {
        effects[i] = ScreenEffect::On(*cameras[i]);
        if (effects[i].empty()) continue;
        ++effectCameras;
        lastEffectCamera = i;
    }
    const double time = Time::time();
    bool offScreen = false;
    if (effectCameras > 0) {
        offScreen = BeginEffects(std::min(effectCameras, 2), Screen::width(), Screen::height());
        if (offScreen)
            for (const auto& list : effects)
                for (ScreenEffect* e : list) e->PrepareFrame(time, screen);
    } else {
        ReleaseEffectTargets();
    }
    // Screen effects move with time, so their frames are always drawn, as they go.
    const bool effectsDrawn = offScreen;
    int passes = 0;
    size_t picture = 0;

    if (cameras.empty()) painter.Clear(Color::black());
    const auto order = cameras.empty() ? std::vector<Renderer*>{} : DrawOrder(app_.world());
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera* camera = cameras[i];
        if (camera->clearFlags() == Camera::Clear::SolidColor) painter.Clear(camera->backgroundColor());
        DrawContext context{painter, *camera, *textures_, app_.FindService<FontService>()};
        for (Renderer* r : order)
            if (!r->drawsOverScreen() && r->DrawnBy(*camera)) r->Draw(context);
        if (!offScreen || effects[i].empty()) continue;
        // The last bent picture goes to the screen, where later cameras and the overlays draw over it.
        const bool toScreen = i == lastEffectCamera;
        painter.Flush();
        SDL_SetRenderTarget(renderer_, toScreen ? nullptr : effects_->targets[1 - picture]);
        effects_->Draw(effects_->targets[picture], effects[i], screen, time);
        picture = 1 - picture;
        ++passes;
        if (toScreen) offScreen = false;
    }
    if (!cameras.empty()) {
        // Overlay graphics place themselves in screen pixels; the camera of the context is not theirs.
        DrawContext context{painter, *cameras.back(), *textures_, app_.FindService<FontService>()};
        for (Renderer* r : order)
            if (r->drawsOverScreen()) r->Draw(context);
    }
    lastQuads_ = painter.quadCount();
    lastEffectPasses_ = passes;
    // The same steps on the same screen make the same picture, which is already there.
    if (!force && !effectsDrawn && !stale_ && screen == lastScreen_ && painter.commands() == lastCommands_)
        return false;
    painter.Flush();
    lastCopies_ = painter.copies();
    lastMeshes_ = painter.meshes();
    lastCommands_ = painter.TakeCommands();
    lastScreen_ = screen;
    // What an effect drew off screen is not in the steps; a later frame without it draws in full.
    stale_ = effectsDrawn;
    ++frames_;
    return true;
}

void RenderService::RenderStep() {
    if (backend_ == RenderBackend::None || !drawing_) return;
    if (!Draw(false)) {
        LogPresents();
        return;
    }
    if (window_) SDL_RenderPresent(renderer_);
    // The software renderer draws straight into the surface, which then holds the frame.
    else SDL_RenderFlush(renderer_);
    ++presents_;
    app_.KeepAwake();
    LogPresents();
}

void RenderService::LogPresents() {
    if (!logPresents_) return;
    using clock = std::chrono::steady_clock;
    const auto now = clock::now();
    if (presents_ > 0 && !firstPresentLogged_) {
        firstPresentLogged_ = true;
        std::fprintf(stderr, "ninefold: first frame presented\n");
        loggedSince_ = now;
        loggedPresents_ = presents_;
    }
    if (!firstPresentLogged_) return;
    const double seconds = std::chrono::duration<double>(now - loggedSince_).count();
    if (seconds < 1) return;
    std::fprintf(stderr, "ninefold: %.2f presents/s\n", static_cast<double>(presents_ - loggedPresents_) / seconds);
    loggedSince_ = now;
    loggedPresents_ = presents_;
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
    Draw(true);
    SDL_RenderFlush(renderer_);
    // A window's picture drawn for the file is not the one on the desktop until a frame presents it.
    if (window_) stale_ = true;
    SDL_Surface* frame = ReadFrame();
    if (!frame) {
        Log::Error("render: the frame cannot be read back: {}", SDL_GetError());
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    SDL_RWops* out = SDL_RWFromFile(path.string().c_str(), "wb");
    bool ok = out && IMG_SavePNG_RW(frame, out, 0) == 0;
    // The last bytes may still be buffered: a full disk only shows when the file is closed.
    if (out && SDL_RWclose(out) != 0) ok = false;
    if (!ok) Log::Error("render: screenshot {} not written: {}", path.string(), SDL_GetError());
    SDL_FreeSurface(frame);
    return ok;
}

} // namespace engine
