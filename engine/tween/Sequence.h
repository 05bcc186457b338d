#pragma once
// A timeline of tweens and callbacks played as one tween. The sequence owns what it holds and drives it
// alone: a nested tween's own delay becomes part of its place on the timeline, its endless loops count
// as one, and its start value is read when the playhead first reaches it, so a tween placed after
// another on the same value starts where that one ended.
//
// Build the whole timeline in the frame the sequence is made; once it has started, or once it is itself
// inside another sequence, it takes nothing more.
//
// Callbacks on the timeline fire whenever the playhead passes them while playing, backwards too (yoyo
// loops), never on jumps: Complete() lands on the end without them. Incremental loops restart, since a
// timeline of unrelated values has no single (end - start) to shift by.
#include "engine/tween/Tween.h"

#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Sequence final : public Tween {
public:
    Sequence();
    ~Sequence() override;

    // At the current end of the timeline.
    Sequence& Append(Tween& tween);
    // Alongside the last thing appended, joined or inserted (tween, interval or callback).
    Sequence& Join(Tween& tween);
    // At `position` seconds from the timeline's start, whatever is already there.
    Sequence& Insert(double position, Tween& tween);
    Sequence& AppendInterval(double seconds);
    // Pushes everything placed so far later by `seconds`.
    Sequence& PrependInterval(double seconds);
    Sequence& AppendCallback(Callback f);
    Sequence& InsertCallback(double position, Callback f);

    operator Ref<Sequence>() { return Ref<Sequence>(this); }

protected:
    void Startup() override {}
    void Render(double cycleTime, int cycle, Drive how) override;
    void Replayed() override;
    void Killed() override;

private:
    struct Item {
        double start = 0;
        double span = 0; // all of the tween's loops
        std::unique_ptr<Tween> tween;
        Callback callback;
    };

    bool Accepting(const char* what);
    void Place(double position, Tween& tween);
    void Add(Item item);
    double TimelineAt(double cycleTime, int cycle) const;
    // Moves the playhead to `timeline`, bringing every item it passes up to date in timeline order
    // (in reverse order when moving back).
    void DriveTo(double timeline, Drive how);

    std::vector<Item> items_; // by start; equal starts in the order they were added
    double lastStart_ = 0;
    // Before the first advance, so that callbacks at 0 fire on it.
    double playhead_ = -std::numeric_limits<double>::infinity();
    int renderedCycle_ = -1;
};

} // namespace engine
