/*
 * Drives coroutines from the frame loop, with one entry per started routine. Start runs the body
 * to its first wait; awaiting a wait records its kind, start time and frame in the entry through
 * Suspend. ResumeDue later tests each recorded wait and resumes the entry's leaf, the innermost
 * coroutine of a chain of awaited routines. When the root ends or a stop was requested, Finish
 * destroys the coroutine, and the emptied entry stays listed until Compact removes it.
 */
#include "engine/RoutineScheduler.h"

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Fixed steps such as 1/60 s do not add up exactly; without this slack a wait of 0.5 s would resume a
// frame late at 60 frames per second.
constexpr double kTimeSlack = 1e-9;

} // namespace

// Returning the parent's handle continues it at once, in the same frame, with the leaf moved back
// to it. A root has no parent, so control returns to Resume, which then finds the root done. The
// finished child's frame is still owned by its Routine object.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.entry) p.entry->leaf = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

// The child shares its parent's entry, so its waits are recorded there. If A awaits B and B awaits
// C, the leaf is C until C ends.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineEntry* e = parent.promise().entry;
    handle_.promise().entry = e;
    handle_.promise().parent = parent;
    if (e) e->leaf = handle_;
    return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    if (RoutineEntry* e = h.promise().entry) Application::Current().routines().Suspend(*e, *this, h);
}

bool RoutineHandle::IsRunning() const {
    return Application::Exists() && Application::Current().routines().IsRunning(*this);
}

RoutineScheduler::~RoutineScheduler() {
    // Destroying a root frame also destroys the Routine objects living in it, and with them the
    // frames of nested routines.
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry& e = *entry;
    e.id = nextId_++;
    e.root = h;
    e.leaf = h;
    e.owner = &owner;
    e.ownerRef = &owner;
    // Must be set before Resume, since the body's first wait finds its entry through the promise.
    h.promise().entry = &e;
    // The entry is held by pointer, so its address survives growth of the vector; byId_ and the
    // promises rely on that.
    entries_.push_back(std::move(entry));
    byId_[e.id] = &e;
    const RoutineHandle handle(e.id);
    Resume(e);
    return handle;
}

void RoutineScheduler::Suspend(RoutineEntry& e, const WaitAwaiter& wait, std::coroutine_handle<> leaf) {
    const auto& t = Application::Current().time();
    e.kind = wait.kind;
    e.seconds = wait.seconds;
    e.predicate = wait.predicate;
    // Due must subtract from the same clock that is chosen here.
    e.startTime = wait.kind == WaitKind::Realtime ? t.unscaledTime : t.time;
    e.waitFrame = t.frameCount;
    e.leaf = leaf;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    // While this is set, Stop and StopAll only leave a request, because a coroutine must not be
    // destroyed while it is executing. The body goes on to its next suspension and is finished
    // below.
    e.running = true;
    e.kind = WaitKind::None;
    e.leaf.resume();
    e.running = false;
    if (e.root.done()) {
        if (auto err = e.root.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                // The raw owner pointer may dangle after the body has run, so ownerRef is tested
                // before it is followed.
                Log::Error("routine of '{}' failed: {}", e.ownerRef ? e.owner->name() : "(destroyed)", ex.what());
            } catch (...) {
                Log::Error("routine of '{}' failed", e.ownerRef ? e.owner->name() : "(destroyed)");
            }
        }
        Finish(e);
    } else if (e.stopRequested) {
        Finish(e);
    }
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    if (!e.root) return;
    // The entry is cleared before the frame is destroyed: destructors of the body's locals may
    // call Stop, which then finds nothing to finish.
    Routine::Handle root = std::exchange(e.root, {});
    byId_.erase(e.id);
    root.destroy();
}

bool RoutineScheduler::Due(const RoutineEntry& e) const {
    const auto& t = Application::Current().time();
    // A wait begun in frame 10 is first tested in frame 11, so even Wait(0) takes a frame.
    if (e.waitFrame >= t.frameCount) return false;
    switch (e.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Scaled: return t.time - e.startTime + kTimeSlack >= e.seconds;
    case WaitKind::Realtime: return t.unscaledTime - e.startTime + kTimeSlack >= e.seconds;
    case WaitKind::Until: return !e.predicate || e.predicate();
    case WaitKind::None: return false;
    }
    return false;
}

double RoutineScheduler::SecondsToNextDue(double timeScale) const {
    const auto& t = Application::Current().time();
    double next = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (!e->root || e->running) continue;
        switch (e->kind) {
        case WaitKind::NextFrame:
        case WaitKind::Until: return 0;
        case WaitKind::Scaled:
            // With 0.3 scaled seconds left and a time scale of 0.5, this gives 0.6 real seconds.
            // At scale zero, scaled waits cannot end and are left out.
            if (timeScale > 0) next = std::min(next, (e->seconds - (t.time - e->startTime)) / timeScale);
            break;
        case WaitKind::Realtime: next = std::min(next, e->seconds - (t.unscaledTime - e->startTime)); break;
        case WaitKind::None: break;
        }
    }
    return std::max(next, 0.0);
}

void RoutineScheduler::ResumeDue() {
    resuming_ = true;
    // Routines started during the loop are appended past n; Start has already run their first
    // part, so they wait for a later pass.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = entries_[i].get();
        if (!e->root || e->running) continue;
        if (!e->ownerRef) {
            Finish(*e);
            continue;
        }
        if (Due(*e)) Resume(*e);
    }
    resuming_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const auto& e) { return !e->root && !e->running; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.Id());
    if (it == byId_.end()) return;
    RoutineEntry& e = *it->second;
    if (e.running) e.stopRequested = true;
    else Finish(e);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->root && e->owner == &owner) {
            if (e->running) e->stopRequested = true;
            else Finish(*e);
        }
}

// A routine with a pending stop request already reads as not running, though its body may still be
// executing.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = byId_.find(handle.Id());
    return it != byId_.end() && !it->second->stopRequested;
}

} // namespace engine
