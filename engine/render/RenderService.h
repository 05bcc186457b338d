#pragma once
// Draws the world at the render step of every frame: gathers the renderers that are on, sorts them
// (sorting layer, order in layer, then tree order; a sorting group sorts its subtree as one unit) and
// draws them for each camera, in depth order, through the one drawing path. The back-end is chosen when
// the service starts: the "render.backend" setting (none, software, window) if given, else none for a
// headless run and a window otherwise; "render.width" and "render.height" size the screen of the software
// surface and of no drawing (720 x 1280 by default), "render.window-width" and "render.window-height" the
// window (in desktop points; by default 450 x 800 shrunk to fit the desktop). Open switches the back-end later.
//
// A camera with screen effects on (ScreenEffect) draws into an off-screen texture, which then reaches the
// screen through the effects' grid; the texture exists only while some effect is on.
#include "engine/Application.h"
#include "engine/Vector2.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderConfig.h"
#include "engine/render/SdlVideo.h"
#include "engine/render/TextureCache.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Camera;
class Renderer;

class RenderService final : public Service {
public:
    explicit RenderService(Application& app);
    ~RenderService() override;

    // Closes the current back-end and opens the one `config` asks for. When that fails the reason is
    // logged, nothing is drawn (back-end None) and the result is false.
    bool Open(const RenderConfig& config);
    RenderBackend backend() const { return backend_; }
    const RenderConfig& config() const { return config_; }

    // Resizes the software surface or the no-drawing screen (a window is resized by its user).
    void SetScreenSize(int width, int height);

    // Draws the current world now, as the render step does, without presenting it. The render step
    // itself draws and presents only a frame that differs from the last one presented (what is drawn,
    // the screen's size, a window exposed again); an unchanged frame leaves the picture there is.
    void DrawFrame();
    // Draws the current world and writes it as a PNG. False (and logged) without anything to draw on or
    // when the file cannot be written.
    bool Screenshot(const std::filesystem::path& path);

    // The renderers that are on, in drawing order; those of overlay groups (canvases) come last and are
    // drawn once after every camera.
    static std::vector<Renderer*> DrawOrder(const World& world);

    // The window back-end reads the event queue each frame (quit asks the application to stop; resizes
    // change the screen) unless an input layer takes the queue over and hands window events to
    // HandleEvent.
    void SetPumpsEvents(bool pumps) { pumpsEvents_ = pumps; }
    // True when the event was the window's business.
    bool HandleEvent(const SDL_Event& event);
    // A point of a window event (desktop points, top-left origin) as a screen point (drawable pixels,
    // bottom-left origin, as the cameras use). Without a window, points are taken as pixels.
    Vector2 WindowPointToScreen(float x, float y) const;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    TextureCache* textures() const { return textures_.get(); }
    // Off: the render step draws nothing (frames of logic only, as before a screenshot); on by default.
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }
    // Frames drawn, by the render step or on request (screenshots).
    uint64_t framesDrawn() const { return frames_; }
    // Frames the render step put on the screen (presented to the window, or into the software surface).
    uint64_t presents() const { return presents_; }
    // Of the quads of the last drawn frame, those copied and those drawn as triangles.
    int lastCopies() const { return lastCopies_; }
    // The drawing steps of the last drawn frame.
    const std::vector<Painter::Command>& lastCommands() const { return lastCommands_; }
    int lastMeshes() const { return lastMeshes_; }
    // Quads of the last drawn frame.
    int lastQuadCount() const { return lastQuads_; }
    // Camera pictures of the last drawn frame that went through screen effects; 0 when they were drawn
    // straight to the screen.
    int lastEffectPasses() const { return lastEffectPasses_; }
    // True while off-screen textures for screen effects are held.
    bool holdsEffectTargets() const;

private:
    bool OpenSoftware();
    bool OpenWindow();
    void Close();
    void SyncScreenSize();
    void PumpEvents();
    void RenderStep();
    // Draws when `force` or when the frame differs from the last one drawn; true when it drew.
    bool Draw(bool force);
    // With "render.log-presents" set: the first present and the presents of each second on stderr.
    void LogPresents();
    SDL_Surface* ReadFrame();
    struct EffectPass;
    bool BeginEffects(int targets, int width, int height);
    void ReleaseEffectTargets();

    Application& app_;
    RenderConfig config_;
    RenderBackend backend_ = RenderBackend::None;
    std::unique_ptr<SdlVideo> video_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    bool pumpsEvents_ = true;
    int renderHook_ = 0;
    int eventHook_ = 0;
    uint64_t frames_ = 0;
    uint64_t presents_ = 0;
    int lastCopies_ = 0;
    int lastMeshes_ = 0;
    std::vector<Painter::Command> lastCommands_;
    Vector2 lastScreen_;
    // The last picture is not on the screen as its steps say; the next frame is drawn whatever it holds.
    bool stale_ = true;
    bool drawing_ = true;
    bool logPresents_ = false;
    bool firstPresentLogged_ = false;
    uint64_t loggedPresents_ = 0;
    std::chrono::steady_clock::time_point loggedSince_;
    int lastQuads_ = 0;
    int lastEffectPasses_ = 0;
    std::unique_ptr<EffectPass> effects_;
};

} // namespace engine
