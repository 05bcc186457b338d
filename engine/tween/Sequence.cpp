/*
 * Keeps tweens and callbacks in a list sorted by start time and plays them by moving one playhead
 * over it. Place takes a tween over from the manager and fixes its start and span; after that
 * Render maps the cycle time to a timeline position and DriveTo calls MoveTo on the nested tweens
 * directly, bypassing their own Advance. They are therefore not killed on completion and can be
 * driven back again. User callbacks may change the sequence in the middle of a move, so DriveTo
 * checks for that after every one it fires and every tween it moves.
 */
#include "engine/tween/Sequence.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() : Tween(nullptr, 0) { SetEase(Ease::Linear); }

Sequence::~Sequence() = default;

bool Sequence::Accepting(const char* what) {
    if (startupDone_ || killed_ || parent_) {
        Log::Warn("sequence: {} ignored, the sequence has started, is nested or was killed", what);
        return false;
    }
    return true;
}

void Sequence::Add(Item item) {
    const auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](double s, const Item& i) { return s < i.start; });
    SetCycleDuration(std::max(Duration(), item.start + item.span));
    items_.insert(at, std::move(item));
}

void Sequence::Place(double position, Tween& tween) {
    if (!Accepting("adding a tween")) return;
    for (const Tween* t = this; t; t = t->parent_)
        if (t == &tween) {
            Log::Warn("sequence: a sequence cannot hold itself");
            return;
        }
    if (tween.parent_ || tween.killed_ || tween.startupDone_) {
        Log::Warn("sequence: a tween that is nested, killed or already playing cannot be added");
        return;
    }
    auto* manager = Application::Current().FindService<TweenManager>();
    std::unique_ptr<Tween> owned = manager ? manager->Adopt(tween) : nullptr;
    if (!owned) {
        Log::Warn("sequence: the tween was not made through the tween manager");
        return;
    }
    tween.parent_ = this;
    // Must come before the span is measured: an endless count makes CycleCount -1 for a tween with
    // a length, and the span would be negative.
    if (tween.loops_ < 0) tween.loops_ = 1;
    Item item;
    // At position 2, a 1 s tween with delay 0.5 and 3 loops gets start 2.5 and span 3, so the
    // timeline reaches at least 5.5.
    item.start = position + tween.delay_;
    tween.delay_ = 0;
    item.span = tween.duration_ * tween.CycleCount();
    item.tween = std::move(owned);
    // The position without the delay, so a joined tween lines up with where this one was placed,
    // not with where it begins to move.
    lastStart_ = position;
    Add(std::move(item));
}

Sequence& Sequence::Append(Tween& tween) {
    Place(Duration(), tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(double position, Tween& tween) {
    Place(std::max(0.0, position), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (!Accepting("AppendInterval")) return *this;
    // The start of the gap, so a Join after an interval plays during it.
    lastStart_ = Duration();
    SetCycleDuration(Duration() + std::max(0.0, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
    if (!Accepting("PrependInterval")) return *this;
    const double d = std::max(0.0, seconds);
    // The same shift for every item keeps the list sorted.
    for (Item& i : items_) i.start += d;
    lastStart_ += d;
    SetCycleDuration(Duration() + d);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback f) { return InsertCallback(Duration(), std::move(f)); }

Sequence& Sequence::InsertCallback(double position, Callback f) {
    if (!Accepting("adding a callback")) return *this;
    Item item;
    item.start = std::max(0.0, position);
    // DriveTo takes an item without a callback for a tween and dereferences it, so an empty
    // function is replaced by one that does nothing.
    item.callback = f ? std::move(f) : Callback([] {});
    lastStart_ = item.start;
    Add(std::move(item));
    return *this;
}

double Sequence::TimelineAt(double cycleTime, int cycle) const {
    const double d = Duration();
    const bool backwards = loopType() == LoopType::Yoyo && cycle % 2 == 1;
    // Linear is the usual case; reading the clock directly keeps nested boundaries on exact frames.
    if (ease() == Ease::Linear) return backwards ? d - cycleTime : cycleTime;
    // CycleFraction already reverses odd yoyo cycles, so `backwards` is not applied again here.
    const double f = CycleFraction(cycleTime, cycle);
    if (f <= 0) return 0;
    if (f >= 1) return d;
    return d * EaseValue(ease(), f, overshoot());
}

void Sequence::Render(double cycleTime, int cycle, Drive how) {
    if (renderedCycle_ >= 0 && cycle != renderedCycle_ && loopType() != LoopType::Yoyo) {
        // A new restart cycle: everything goes back to its start without a sound, then plays again.
        DriveTo(0, Drive::Quiet);
        // Minus infinity rather than 0, so that callbacks at 0 count as passed again in the new
        // cycle.
        playhead_ = -std::numeric_limits<double>::infinity();
    }
    renderedCycle_ = cycle;
    DriveTo(TimelineAt(cycleTime, cycle), how);
}

void Sequence::DriveTo(double timeline, Drive how) {
    // Jump becomes Quiet for nested tweens: completing the sequence fires its own callbacks but
    // none of theirs.
    const Drive inner = how == Drive::Play ? Drive::Play : Drive::Quiet;
    const double from = playhead_;
    // Stored before anything is called, so a callback that moves the sequence starts from the new
    // playhead and its result is not overwritten on return.
    playhead_ = timeline;
    const uint64_t serial = moveSerial_;
    // A callback may kill, rewind or complete the sequence; whatever it did wins.
    auto interrupted = [&] { return killed_ || moveSerial_ != serial; };

    if (timeline >= from) {
        for (size_t k = 0; k < items_.size(); ++k) {
            Item& item = items_[k];
            if (item.callback) {
                // The start of the range is excluded and its end included: a callback at 1.0 fires
                // on the move from 0.9 to 1.0 and not again on the move from 1.0 to 1.1.
                if (how == Drive::Play && from + kTimeSlack < item.start && item.start <= timeline + kTimeSlack) {
                    Fire(item.callback);
                    if (interrupted()) return;
                }
                continue;
            }
            Tween& t = *item.tween;
            if (t.killed_ || timeline + kTimeSlack < item.start) continue;
            // A step past the item's end still lands exactly on it: start 2.5, span 3 and timeline
            // 6 give 3, not 3.5.
            const double local = std::clamp(timeline - item.start, 0.0, item.span);
            // A finished tween is not shown again, so it cannot overwrite a later tween on the
            // same value. One that has not started still moves, even to 0, to read its start.
            if (t.startupDone_ && t.position_ == local) continue;
            t.MoveTo(local, inner);
            if (interrupted()) return;
        }
        return;
    }
    // Going back, later items are undone first, so where two tweens share a value the earlier one
    // writes last.
    for (size_t k = items_.size(); k-- > 0;) {
        Item& item = items_[k];
        if (item.callback) {
            // Here `from` is excluded, so a callback at the very end that fired going forwards
            // does not fire again as a yoyo turns round.
            if (how == Drive::Play && timeline - kTimeSlack <= item.start && item.start < from - kTimeSlack) {
                Fire(item.callback);
                if (interrupted()) return;
            }
            continue;
        }
        Tween& t = *item.tween;
        // Never reached: its start value is unknown and nothing of it shows yet.
        if (t.killed_ || !t.startupDone_) continue;
        const double local = std::clamp(timeline - item.start, 0.0, item.span);
        if (t.position_ == local) continue;
        t.MoveTo(local, inner);
        if (interrupted()) return;
    }
}

void Sequence::Replayed() {
    playhead_ = -std::numeric_limits<double>::infinity();
    renderedCycle_ = -1;
    // Nested tweens keep the start values they have read; only their OnStart becomes due again.
    for (Item& i : items_)
        if (i.tween) i.tween->ResetForReplay();
}

void Sequence::Killed() {
    // What a sequence holds goes with it, quietly: the sequence's own OnKill speaks for all of it.
    for (Item& i : items_)
        if (i.tween && !i.tween->killed_) {
            i.tween->killed_ = true;
            i.tween->playing_ = false;
            // Called directly instead of through Die, which would fire the nested OnKill; a nested
            // sequence still passes the kill on to its own items.
            i.tween->Killed();
        }
}

} // namespace engine
