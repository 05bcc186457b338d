#pragma once
// Keeps the running routines of one application and resumes them at their frame step.
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

class RoutineEntry {
public:
    uint64_t id = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    Ref<Component> ownerRef;

    WaitKind kind = WaitKind::None;
    double seconds = 0;
    double startTime = 0;
    uint64_t waitFrame = 0;
    std::function<bool()> predicate;

    bool running = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the body up to its first wait, inside this call.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return byId_.size(); }

    // Real seconds until the first routine's wait is over at the time scale `timeScale`: zero for one
    // that waits for the next frame or a condition, infinity without any.
    double SecondsToNextDue(double timeScale) const;

    // Frame step: resumes every routine whose wait is over.
    void ResumeDue();

    // Records the wait a routine is about to suspend on.
    void Suspend(RoutineEntry& entry, const WaitAwaiter& wait, std::coroutine_handle<> leaf);

private:
    void Resume(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    bool Due(const RoutineEntry& entry) const;
    void Compact();

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::unordered_map<uint64_t, RoutineEntry*> byId_;
    uint64_t nextId_ = 1;
    bool resuming_ = false;
};

} // namespace engine
