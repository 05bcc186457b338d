/*
 * Owns the one running application instance and drives it frame by frame. Construction registers
 * the instance and raises the generation number, which tells per-application statics to start
 * over. Step then advances time first and passes control through the world, the routines and the
 * hooks of each phase in a fixed order. Pause changes made inside a frame wait for its end, and
 * after Quit a further Step does nothing.
 */
#include "engine/Application.h"

#include "engine/AppStatic.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

Application* g_current = nullptr;
// Grows with each instance and is never reset, so a number is not reused by a later application.
uint64_t g_generation = 0;

uint32_t DefaultSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

uint64_t ApplicationGeneration() { return g_generation; }

Application::Application(ApplicationOptions options)
    : options_(std::move(options)),
      clock_(options_.startTime, options_.simulatedClock),
      random_(options_.seed.value_or(DefaultSeed())) {
    // Throwing here does not run this class's destructor, so the instance already running stays
    // registered.
    if (g_current) throw std::logic_error("an Application is already running");
    Log::Init();
    g_current = this;
    ++g_generation;
}

// The world goes first, while its objects can still reach the services. Services then go in
// reverse order of the list, and g_current is cleared last so that Current() works throughout.
Application::~Application() {
    world_.DestroyAll();
    while (!services_.empty()) services_.pop_back();
    g_current = nullptr;
}

Application& Application::Current() {
    if (!g_current) throw std::logic_error("no Application is running");
    return *g_current;
}

bool Application::Exists() { return g_current != nullptr; }

int Application::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void Application::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Application::RunHooks(FramePhase phase) {
    // Hooks may add or remove hooks; take the ones present when the phase began.
    std::vector<int> ids;
    for (const auto& h : hooks_)
        if (h.phase == phase) ids.push_back(h.id);
    // Each id is looked up again, so a hook removed by an earlier one is skipped, and one added
    // now waits for the phase's next run.
    for (int id : ids)
        for (auto& h : hooks_)
            if (h.id == id) {
                // The call uses a copy because the hook may remove itself or make hooks_
                // reallocate. The loop must then break, as its iterators may no longer be valid.
                auto fn = h.fn;
                fn();
                break;
            }
}

void Application::Step(double rawSeconds) {
    if (quit_) return;
    if (rawSeconds < 0) rawSeconds = 0;
    inFrame_ = true;
    awake_ = false;

    // 1. Time.
    ++time_.frameCount;
    time_.unscaledDeltaTime = rawSeconds;
    // The cap applies before the scale, and only to scaled time. At scale 0.5 a 0.02 s frame below
    // the cap adds 0.01 to time and 0.02 to unscaledTime.
    time_.deltaTime = std::min(rawSeconds, TimeState::kMaximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += rawSeconds;
    clock_.Advance(rawSeconds);

    world_.ProcessSceneLoad();
    RunHooks(FramePhase::FrameStart);
    // 2. First.
    world_.RunFirst();
    // 3. Tick, then the normal tweens.
    world_.RunTick();
    RunHooks(FramePhase::AfterTick);
    // 4. Routines.
    routines_.ResumeDue();
    // 5. Animation controllers.
    RunHooks(FramePhase::Animate);
    // 6. LateTick, then late tweens.
    world_.RunLateTick();
    RunHooks(FramePhase::AfterLateTick);
    // 7. Deferred destruction.
    world_.ProcessDestroys(time_.time);
    // 8. Render; a pause noticed during the frame is delivered last.
    RunHooks(FramePhase::Render);

    inFrame_ = false;
    // inFrame_ is already false here; otherwise SetPaused would only store the request again. Of
    // several requests in one frame, the last wins.
    if (pendingPause_) {
        const bool p = *pendingPause_;
        pendingPause_.reset();
        SetPaused(p);
    }
}

void Application::IdleWait(double seconds) {
    // Written as a negation so that NaN returns too, as zero and negative waits do.
    if (!(seconds > 0)) return;
    if (idleWait_) idleWait_(seconds);
    else std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void Application::SetPaused(bool paused) {
    if (inFrame_) {
        pendingPause_ = paused;
        return;
    }
    paused_ = paused;
    world_.DeliverPause(paused);
    // Indexing stays valid if a callback adds a service and the list reallocates.
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnApplicationPause(paused);
}

// Objects and services hear of the quit before the world is destroyed. Called within a frame, it
// does not cut that Step short, since quit_ is tested only at its start.
void Application::Quit() {
    if (quit_) return;
    world_.DeliverQuit();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnApplicationQuit();
    world_.DestroyAll();
    quit_ = true;
    stopRequested_ = true;
}

double Time::time() { return Application::Current().time().time; }
double Time::unscaledTime() { return Application::Current().time().unscaledTime; }
double Time::deltaTime() { return Application::Current().time().deltaTime; }
double Time::unscaledDeltaTime() { return Application::Current().time().unscaledDeltaTime; }
double Time::timeScale() { return Application::Current().time().timeScale; }
void Time::SetTimeScale(double scale) { Application::Current().SetTimeScale(scale); }
uint64_t Time::frameCount() { return Application::Current().time().frameCount; }

} // namespace engine
