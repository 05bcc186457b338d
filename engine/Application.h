#pragma once
// One running instance of the game: its world, frame clocks, wall clock, random generator, routines and
// services. Exactly one exists at a time; statics of the game (AppStatic) reset when a new one starts.
#include "engine/DateTime.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/TimeState.h"
#include "engine/WallClock.h"
#include "engine/World.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

namespace engine {

struct ApplicationOptions {
    // Seeds the shared generator; without one it is seeded from the device clock.
    std::optional<uint32_t> seed;
    // A simulated wall clock starting here; without one (and without `simulatedClock`) the device clock.
    std::optional<DateTime> startTime;
    bool simulatedClock = false;
    // Data of the build (tables/, art/, sounds/) and the player's save folder.
    std::filesystem::path dataDir = "data";
    // The table files; empty means dataDir/tables.
    std::filesystem::path tablesDir;
    // The list of the data's files made at build time (DataIndex); empty means dataDir/index.txt, which
    // is where a package carries it.
    std::filesystem::path dataIndex;
    // Empty: the platform's folder (PlatformFolders).
    std::filesystem::path saveDir;
    // Where work derived from the data is kept between runs (rasterised art); nothing: the platform's
    // cache folder; an empty path: nothing is kept.
    std::optional<std::filesystem::path> cacheDir;
    // No window and no audio device.
    bool headless = true;
    // Named settings of the run (`--set key=value`), such as the address of the time endpoint.
    std::map<std::string, std::string> settings;
};

// Where in the frame a hook runs; see the frame order in the engine notes.
enum class FramePhase { FrameStart, AfterTick, Animate, AfterLateTick, Render };

// A long-lived helper owned by the application (tweens, storage, input...), made on first use.
// Services hear about pause and quit after the objects have.
class Service {
public:
    virtual ~Service() = default;
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
};

class Application {
public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool Exists();

    const ApplicationOptions& options() const { return options_; }
    // A setting's value, or `fallback` when it was not given.
    std::string Setting(const std::string& key, const std::string& fallback = "") const {
        auto it = options_.settings.find(key);
        return it == options_.settings.end() ? fallback : it->second;
    }
    std::filesystem::path tablesDir() const {
        return options_.tablesDir.empty() ? options_.dataDir / "tables" : options_.tablesDir;
    }
    World& world() { return world_; }
    RoutineScheduler& routines() { return routines_; }
    Rng& random() { return random_; }
    WallClock& clock() { return clock_; }
    const TimeState& time() const { return time_; }
    void SetTimeScale(double s) { time_.timeScale = s < 0 ? 0 : s; }

    // One frame whose raw interval was `rawSeconds`.
    void Step(double rawSeconds);

    // Asks for the next frame at the full frame rate: something on screen changed in this frame. A
    // frame where nothing asks lets a real-time loop sleep until input or a timer wants it.
    void KeepAwake() { awake_ = true; }
    bool awake() const { return awake_; }
    // What the real-time loop does while it waits at most `seconds` for the next frame: returns early
    // when input arrives. Without one, it just sleeps.
    void SetIdleWait(std::function<void(double seconds)> wait) { idleWait_ = std::move(wait); }
    void IdleWait(double seconds);

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Delivered at once outside a frame, at the end of the frame inside one.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Quit hooks, then every object is destroyed. The application stays usable only for reading.
    void Quit();
    bool hasQuit() const { return quit_; }
    // Asks a running frame loop to stop after the current frame.
    void RequestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

    template <class S>
    S& GetService() {
        const std::type_index key(typeid(S));
        for (auto& [k, s] : services_)
            if (k == key) return static_cast<S&>(*s);
        auto made = std::make_unique<S>(*this);
        S& ref = *made;
        services_.emplace_back(key, std::move(made));
        return ref;
    }
    template <class S>
    S* FindService() {
        const std::type_index key(typeid(S));
        for (auto& [k, s] : services_)
            if (k == key) return static_cast<S*>(s.get());
        return nullptr;
    }

private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    void RunHooks(FramePhase phase);

    ApplicationOptions options_;
    TimeState time_;
    WallClock clock_;
    Rng random_;
    RoutineScheduler routines_;
    World world_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
    std::function<void(double)> idleWait_;
    bool awake_ = false;
    bool inFrame_ = false;
    bool paused_ = false;
    std::optional<bool> pendingPause_;
    bool quit_ = false;
    bool stopRequested_ = false;
};

} // namespace engine
