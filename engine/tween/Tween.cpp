/*
 * Turns elapsed time into a position over all loops, and that into a cycle and a time within it.
 * Advance uses up the delay and gives the rest to MoveTo, which runs Startup once, renders and
 * fires callbacks; Complete and Rewind go through the same MoveTo with a different Drive. Startup,
 * Render and the callbacks can kill the tween or move it again, so MoveTo asks Continues after
 * each of them before it touches more state. Nothing here clears killed_, so a killed tween stays
 * dead.
 */
#include "engine/tween/Tween.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

Tween::Tween(Object* target, double duration)
    : target_(target), hasTarget_(target != nullptr), duration_(std::max(0.0, duration)) {}

Tween::~Tween() = default;

Tween& Tween::SetDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease, double overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (parent_) {
        // The sequence measured this tween when it took it in; a new count would tear its timeline.
        Log::Warn("tween: loops of a tween inside a sequence cannot change");
        return *this;
    }
    loops_ = count == 0 ? 1 : (count < 0 ? -1 : count);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetIndependentTime(bool independent) {
    independent_ = independent;
    return *this;
}

Tween& Tween::SetTimeScale(double scale) {
    timeScale_ = std::max(0.0, scale);
    return *this;
}

Tween& Tween::SetLate(bool late) {
    late_ = late;
    return *this;
}

Tween& Tween::OnStart(Callback f) {
    onStart_ = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(Callback f) {
    onUpdate_ = std::move(f);
    return *this;
}
Tween& Tween::OnStepComplete(Callback f) {
    onStepComplete_ = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(Callback f) {
    onComplete_ = std::move(f);
    return *this;
}
Tween& Tween::OnKill(Callback f) {
    onKill_ = std::move(f);
    return *this;
}
Tween& Tween::OnRewind(Callback f) {
    onRewind_ = std::move(f);
    return *this;
}

void Tween::Fire(const Callback& f) {
    if (!f) return;
    // A copy, so that a callback may replace itself; a failing callback must not stop every tween.
    const Callback call = f;
    try {
        call();
    } catch (const std::exception& ex) {
        Log::Error("tween callback failed: {}", ex.what());
    } catch (...) {
        Log::Error("tween callback failed");
    }
}

int Tween::CycleCount() const {
    // A count of -1 reaches callers only when the duration is above 0, so MoveTo can divide by it
    // for endless loops.
    if (loops_ < 0) return duration_ > 0 ? -1 : 1;
    return loops_;
}

double Tween::CycleFraction(double cycleTime, int cycle) const {
    double f = duration_ > 0 ? std::clamp(cycleTime / duration_, 0.0, 1.0) : 1.0;
    if (loopType_ == LoopType::Yoyo && cycle % 2 == 1) f = 1 - f;
    return f;
}

double Tween::Eased(double f) const {
    if (f <= 0) return 0;
    if (f >= 1) return 1;
    return EaseValue(ease_, f, overshoot_);
}

bool Tween::Continues(uint64_t serial) {
    if (killed_ || serial != moveSerial_) return false;
    if (!TargetAlive()) {
        Die();
        return false;
    }
    return true;
}

bool Tween::MoveTo(double position, Drive how) {
    // Every move takes a new serial. If a callback starts another move, the outer one finds its
    // number outdated in Continues and stops, leaving the inner result in place.
    const uint64_t serial = ++moveSerial_;
    if (!Continues(serial)) return false;
    if (!startupDone_) {
        // Set before the call, so a move made from within Startup does not run it a second time.
        startupDone_ = true;
        Startup();
        if (!Continues(serial)) return false;
    }
    // A quiet move leaves startFired_ alone, so OnStart is still due on the next move that plays
    // or jumps.
    if (!startFired_ && how != Drive::Quiet) {
        startFired_ = true;
        Fire(onStart_);
        if (!Continues(serial)) return false;
    }

    const int loops = CycleCount();
    if (position < 0) position = 0;
    bool atEnd = false;
    if (loops >= 0) {
        const double span = duration_ * loops;
        // Steps adding up to a hair under 0.5 finish a 0.5 s tween now, and the position is set to
        // exactly 0.5.
        if (position + kTimeSlack >= span) {
            position = span;
            atEnd = true;
        }
    }
    // The end belongs to the last cycle at full time, not to a further cycle at 0: with 3 loops of
    // 2 s, position 6 is cycle 2 at time 2, while position 5 is cycle 2 at time 1.
    int cycle = loops >= 0 ? loops - 1 : 0;
    double cycleTime = duration_;
    if (!atEnd) {
        cycle = duration_ > 0 ? static_cast<int>(std::floor((position + kTimeSlack) / duration_)) : 0;
        // The slack can enter a cycle slightly early, which makes the difference negative; the
        // clamp turns that into 0.
        cycleTime = std::clamp(position - cycle * duration_, 0.0, duration_);
    }
    position_ = position;

    // Cycles passed on the way end exactly, so a restart loop jumps from the true end back to the start
    // and an incremental one carries on from it.
    for (int c = completedLoops_; c < cycle; ++c) {
        Render(duration_, c, how);
        if (!Continues(serial)) return false;
        // Counted before the callback, so CompletedLoops() is right inside it and a move made from
        // there does not pass this cycle again.
        completedLoops_ = c + 1;
        if (how == Drive::Play) {
            Fire(onStepComplete_);
            if (!Continues(serial)) return false;
        }
    }
    // After a move back, the cycles ahead have to be passed, and reported, once more.
    if (cycle < completedLoops_ && !atEnd) completedLoops_ = cycle;

    Render(cycleTime, cycle, how);
    if (!Continues(serial)) return false;
    if (how != Drive::Quiet) {
        Fire(onUpdate_);
        if (!Continues(serial)) return false;
    }
    if (!atEnd) {
        complete_ = false;
        return true;
    }
    // Already at the end before this move, so completion is not announced twice; a move that stops
    // short of the end clears the flag.
    if (complete_) return true;
    complete_ = true;
    completedLoops_ = loops;
    if (how != Drive::Quiet) {
        // The loop above stops before the last cycle, whose step is reported here. A jump skips
        // the steps of the earlier cycles but still reports this one.
        Fire(onStepComplete_);
        if (!Continues(serial)) return false;
        Fire(onComplete_);
        if (!Continues(serial)) return false;
    }
    return true;
}

void Tween::Advance(double dt) {
    if (killed_) return;
    if (!TargetAlive()) {
        Die();
        return;
    }
    if (!playing_ || complete_) return;
    // Scaled before the delay is counted, so the time scale stretches the delay as well.
    dt *= timeScale_;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ + kTimeSlack < delay_) return;
        // What the frame had left after the delay counts towards the tween.
        dt = std::max(0.0, delayElapsed_ - delay_);
        // With a delay of 0.25 and 0.24 already waited, a step of 0.02 leaves 0.01 for the tween;
        // fixing the count at the delay keeps later frames out of this branch.
        delayElapsed_ = delay_;
    }
    if (!MoveTo(position_ + dt, Drive::Play)) return;
    if (complete_ && autoKill_) Die();
}

void Tween::Die() {
    if (killed_) return;
    // Set first, so a Kill called from OnKill returns at once and OnKill fires only once.
    killed_ = true;
    playing_ = false;
    Killed();
    Fire(onKill_);
}

void Tween::Complete() {
    if (killed_ || parent_ || complete_ || CycleCount() < 0) return;
    if (!TargetAlive()) {
        Die();
        return;
    }
    delayElapsed_ = delay_;
    if (!MoveTo(duration_ * CycleCount(), Drive::Jump)) return;
    if (complete_ && autoKill_) Die();
}

void Tween::Kill(bool complete) {
    if (killed_ || parent_) return;
    if (complete) Complete();
    // Complete may already have ended the tween through autoKill_, in which case this does
    // nothing; otherwise it kills a tween that would have been kept.
    Die();
}

void Tween::ResetForReplay() {
    startFired_ = false;
    Replayed();
}

void Tween::Rewind() {
    if (killed_ || parent_) return;
    // Read before the move below, which resets some of these values.
    const bool moved = position_ > 0 || completedLoops_ > 0 || complete_ || delayElapsed_ > 0;
    // A tween that never started has read no start value, so there is nothing to put back.
    if (startupDone_) {
        MoveTo(0, Drive::Quiet);
        if (killed_) return;
    }
    ++moveSerial_; // a rewind from inside a callback ends the move that called it
    position_ = 0;
    completedLoops_ = 0;
    complete_ = false;
    delayElapsed_ = 0;
    playing_ = false;
    // startupDone_ stays set, so a replay runs from the start values first read instead of reading
    // them again.
    ResetForReplay();
    if (moved) Fire(onRewind_);
}

void Tween::Restart() {
    if (killed_ || parent_) return;
    Rewind();
    // Rewind leaves the tween paused with its delay not yet waited, so the delay runs again. If
    // OnRewind killed the tween, Play does nothing.
    Play();
}

void Tween::Pause() {
    if (!parent_) playing_ = false;
}

void Tween::Play() {
    if (!killed_ && !parent_) playing_ = true;
}

} // namespace engine
