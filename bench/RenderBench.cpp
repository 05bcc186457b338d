// One frame of a drag on the level board at 720 x 1280 on the software renderer, against the bare
// reference: the same pictures, each copied by plain SDL at its texture's size onto a cleared screen.
// The ratio of the two is the cost of the engine's frame over the drawing it cannot avoid.
#include "DevBoard.h"
#include "GameResources.h"

#include "board/BlockGroup.h"
#include "board/GameField.h"
#include "engine/Application.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/FontService.h"
#include "engine/render/RenderService.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr double kStep = 1.0 / 60.0;

// Level 1 on the development board, a tray piece picked up and lifted over the board.
class DragScene {
public:
    // Failures are kept in ok_ and error_, so callers must test ok() before they use the scene.
    // Both service pointers are set before the first early return.
    DragScene() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-bench-XXXXXX").string();
        // mkdtemp writes the final name into the pattern itself. If it fails, saveDir_ stays empty
        // and the destructor removes nothing.
        if (mkdtemp(pattern.data())) saveDir_ = pattern;
        engine::ApplicationOptions options;
        options.seed = 1;
        options.simulatedClock = true;
        options.dataDir = NINEFOLD_DATA_DIR;
        options.saveDir = saveDir_;
        options.settings["render.backend"] = "software";
        options.settings["render.width"] = "720";
        options.settings["render.height"] = "1280";
        app_ = std::make_unique<engine::Application>(options);
        RegisterGameResources();
        render_ = &app_->GetService<engine::RenderService>();
        input_ = &app_->GetService<engine::InputService>();
        try {
            app_->GetService<engine::FontService>().Start();
        } catch (const std::exception&) {
            // Without the font only the overlay's text is missing from the frame.
        }
        std::string error;
        ok_ = DevBoard::Build(1, {}, error) != nullptr;
        if (!ok_) {
            error_ = error;
            return;
        }
        // 45 steps give the level 0.75 s of simulated time before its offered pieces are read.
        Frames(45);
        GameField* field = GameField::inst.Get().Get();
        const auto offered = field ? field->OfferedGroups() : std::vector<BlockGroup*>{};
        const engine::Camera* camera = engine::Camera::main();
        if (offered.empty() || !camera) {
            ok_ = false;
            error_ = "no piece on offer";
            return;
        }
        // The finger goes down at the piece's own position, converted from world to screen
        // coordinates, since input works in the latter.
        const engine::Vector3 at = camera->WorldToScreenPoint(offered.front()->transform().position());
        finger_ = {at.x, at.y};
        // The press is followed by 30 moves of 12, which carry the finger up by 360 over half a
        // simulated second.
        input_->Press(finger_);
        // Up over the board, where the piece's lift has settled.
        for (int i = 0; i < 30; ++i) Move(0, 12);
    }
    // The application goes first, so that its save directory is not removed while it is still
    // running. The error_code overload reports a failed removal without throwing from the
    // destructor.
    ~DragScene() {
        app_.reset();
        std::error_code ec;
        if (!saveDir_.empty()) std::filesystem::remove_all(saveDir_, ec);
    }
    DragScene(const DragScene&) = delete;
    DragScene& operator=(const DragScene&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    engine::RenderService& render() { return *render_; }

    // Moves are relative and add up in finger_. Each call runs exactly one frame, so one benchmark
    // iteration is one frame.
    void Move(float dx, float dy) {
        finger_ = {finger_.x + dx, finger_.y + dy};
        input_->Move(finger_);
        app_->Step(kStep);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Step(kStep);
    }

private:
    std::filesystem::path saveDir_;
    std::unique_ptr<engine::Application> app_;
    // Both pointers are borrowed from app_ and must not be used once it is reset.
    engine::RenderService* render_ = nullptr;
    engine::InputService* input_ = nullptr;
    engine::Vector2 finger_;
    bool ok_ = false;
    std::string error_;
};

void BM_DragFrame720x1280Software(benchmark::State& state) {
    DragScene scene;
    if (!scene.ok()) {
        state.SkipWithError(scene.error().c_str());
        return;
    }
    // The sign flips before each move, so the finger goes to -4, back to 0, to -4 again, and never
    // drifts off its place.
    float dx = 4;
    // Read after the scene is built, so that the setup frames are left out of the count.
    const uint64_t drawnBefore = scene.render().framesDrawn();
    for (auto _ : state) {
        // Side to side, so every frame moves the piece and is drawn.
        dx = -dx;
        scene.Move(dx, 0);
    }
    state.counters["quads"] = scene.render().lastQuadCount();
    state.counters["copies"] = scene.render().lastCopies();
    state.counters["meshes"] = scene.render().lastMeshes();
    // Averaged over the iterations: 1 means that each move led to one drawn frame, and a lower
    // value shows skipped ones. The three counters above describe the last frame alone.
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(scene.render().framesDrawn() - drawnBefore),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragFrame720x1280Software)->Unit(benchmark::kMillisecond);

void BM_BareCopyOfTheDragFrame720x1280Software(benchmark::State& state) {
    DragScene scene;
    if (!scene.ok()) {
        state.SkipWithError(scene.error().c_str());
        return;
    }
    // One more drag frame, so that the commands taken below belong to a moving piece.
    scene.Move(4, 0);
    SDL_Renderer* renderer = scene.render().sdlRenderer();
    const auto commands = scene.render().lastCommands();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    for (const auto& c : commands) {
        if (c.clear) continue;
        // SDL keeps tint, alpha and blend mode on the texture, so setting them once outside the
        // timed loop is enough. Values left by the engine's drawing would otherwise carry over
        // into the plain copies.
        SDL_SetTextureColorMod(c.texture.handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture.handle, 255);
        SDL_SetTextureBlendMode(c.texture.handle, SDL_BLENDMODE_BLEND);
    }
    int copies = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        copies = 0;
        for (const auto& c : commands) {
            if (c.clear) continue;
            // Corner heights count upward and SDL's downward, hence the flip: with h at 1280, a
            // corner at 1200 lands at row 80. The size comes from the texture, so nothing is
            // scaled.
            const SDL_Rect dst{static_cast<int>(std::lround(c.corners[0].x)),
                               static_cast<int>(std::lround(static_cast<float>(h) - c.corners[3].y)),
                               c.texture.width, c.texture.height};
            SDL_RenderCopy(renderer, c.texture.handle, nullptr, &dst);
            ++copies;
        }
        // Without the flush the loop could time only the queueing of the copies and leave out the
        // drawing.
        SDL_RenderFlush(renderer);
    }
    state.counters["copies"] = copies;
}
BENCHMARK(BM_BareCopyOfTheDragFrame720x1280Software)->Unit(benchmark::kMillisecond);

} // namespace
