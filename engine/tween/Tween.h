#pragma once
// The clock every tween shares: delay, cycles and loops, play state, callbacks and control. Each kind
// of tween (values, vibrations, paths, sequences) only says how to read its start and how to show one
// point of a cycle; this class decides when, so that all kinds agree on timings to the frame.
//
// Tweens are Objects owned by the TweenManager. Keep a Ref<Tween> (a Tween converts to one), never the
// reference the shortcuts return: the manager frees a tween after it is killed or completes, and from
// then on the Ref reads as null.
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <cstdint>
#include <functional>

namespace engine {

class Sequence;
class TweenManager;

class Tween : public Object {
public:
    using Callback = std::function<void()>;

    ~Tween() override;

    // Options. Set them in the frame the tween is made: it first advances in the next frame.
    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease, double overshoot = kDefaultOvershoot);
    // 0 counts as 1; -1 loops for ever (and counts as 1 inside a sequence).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end becomes start + the given value, read when the start is.
    Tween& SetRelative(bool relative = true);
    // Off keeps a finished tween around so that it can be rewound or restarted.
    Tween& SetAutoKill(bool autoKill);
    // Real time: goes on at time scale 0 (pause screens).
    Tween& SetIndependentTime(bool independent = true);
    Tween& SetTimeScale(double scale);
    // Advances after LateTick instead of after Tick, for tweens that follow what LateTick placed.
    Tween& SetLate(bool late = true);

    // Callbacks; setting one again replaces it. OnStart fires at the first advance after the delay
    // (again after a rewind); OnComplete never fires for endless loops.
    Tween& OnStart(Callback f);
    Tween& OnUpdate(Callback f);
    Tween& OnStepComplete(Callback f);
    Tween& OnComplete(Callback f);
    Tween& OnKill(Callback f);
    Tween& OnRewind(Callback f);

    // Control. A tween inside a sequence is driven by the sequence alone and ignores these.
    // Jumps to the end and fires OnComplete (nothing for endless loops).
    void Complete();
    // Stops where it is; only OnKill fires, after OnComplete when `complete` is set.
    void Kill(bool complete = false);
    // Back to the start values, paused; OnRewind fires if the tween had moved.
    void Rewind();
    void Restart();
    void Pause();
    void Play();

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsSequenced() const { return parent_ != nullptr; }
    // Seconds played since the delay ended, over all loops so far.
    double Elapsed() const { return position_; }
    int CompletedLoops() const { return completedLoops_; }
    // One cycle, without the delay.
    double Duration() const { return duration_; }
    int Loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    double delay() const { return delay_; }
    // What the tween animates; null for tweens made without one and once the target is destroyed.
    Object* Target() const { return target_.Get(); }

    operator Ref<Tween>() { return Ref<Tween>(this); }

protected:
    // How a move of the playhead treats callbacks: Play fires everything it passes; Jump (Complete)
    // fires only start and completion; Quiet (rewinds, restarts of a loop) fires nothing.
    enum class Drive { Play, Jump, Quiet };

    // Fixed steps such as 1/60 s do not add up exactly; without this slack a 0.5 s tween would finish
    // a frame late at 60 frames per second. The routine scheduler allows its waits the same margin.
    static constexpr double kTimeSlack = 1e-9;

    Tween(Object* target, double duration);

    // Reads the start values. Runs once, at the first advance after the delay (or when the enclosing
    // sequence first reaches the tween), never at creation.
    virtual void Startup() = 0;
    // Shows the point `cycleTime` seconds (0..Duration) into cycle `cycle`.
    virtual void Render(double cycleTime, int cycle, Drive how) = 0;
    // The tween went back to its beginning and will play afresh.
    virtual void Replayed() {}
    // The tween was killed; sequences kill what they hold.
    virtual void Killed() {}

    // cycleTime / duration, played backwards on the odd cycles of a yoyo.
    double CycleFraction(double cycleTime, int cycle) const;
    // The ease at f, with both ends exact so that a tween lands precisely on its end value.
    double Eased(double f) const;
    bool relative() const { return relative_; }
    double overshoot() const { return overshoot_; }
    void SetCycleDuration(double seconds) { duration_ = seconds; }

    static void Fire(const Callback& f);

private:
    friend class Sequence;
    friend class TweenManager;

    // -1 for endless; a tween of no length cannot loop for ever and plays once.
    int CycleCount() const;
    bool TargetAlive() const { return !hasTarget_ || target_.Get() != nullptr; }
    // False when the move must stop: the tween died, its target is gone (it is then killed), or a
    // callback moved the playhead itself.
    bool Continues(uint64_t serial);
    bool MoveTo(double position, Drive how);
    void Advance(double dt);
    void Die();
    void ResetForReplay();

    Ref<Object> target_;
    bool hasTarget_ = false;
    Sequence* parent_ = nullptr;
    uint64_t createdFrame_ = 0;

    double duration_ = 0;
    double delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    double overshoot_ = kDefaultOvershoot;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    bool autoKill_ = true;
    bool independent_ = false;
    double timeScale_ = 1;
    bool late_ = false;

    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_, onRewind_;

    double delayElapsed_ = 0;
    double position_ = 0;
    int completedLoops_ = 0;
    uint64_t moveSerial_ = 0;
    bool startupDone_ = false;
    bool startFired_ = false;
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
};

} // namespace engine
