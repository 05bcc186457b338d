/*
 * Reads a countdown's two moments once, at construction, then answers from those copies while the
 * setters also write to the store. All countdowns share one store, which uses its map only where
 * no reader or writer is installed. SetStore neither refreshes existing objects nor moves the
 * map's entries, so it belongs before construction.
 */
#include "framework/TimeSaved.h"

#include "engine/WallClock.h"

#include <climits>
#include <utility>

void TimeSaved::SetStore(Reader reader, Writer writer) {
    Store& s = store_.Get();
    s.reader = std::move(reader);
    s.writer = std::move(writer);
}

engine::DateTime TimeSaved::Read(const std::string& key) {
    Store& s = store_.Get();
    if (s.reader) return s.reader(key);
    const auto it = s.memory.find(key);
    return it == s.memory.end() ? engine::DateTime{} : it->second;
}

void TimeSaved::Write(const std::string& key, engine::DateTime value) {
    Store& s = store_.Get();
    if (s.writer) s.writer(key, value);
    else s.memory[key] = value;
}

TimeSaved::TimeSaved(std::string key)
    : _key(std::move(key)), _startTime(Read(StartKey(_key))), _endTime(Read(EndKey(_key))) {}

engine::DateTime TimeSaved::StartTime() const { return _startTime.ticks == 0 ? engine::Clock::Now() : _startTime; }

void TimeSaved::SetStartTime(engine::DateTime value) {
    _startTime = value;
    Write(StartKey(_key), value);
}

engine::DateTime TimeSaved::EndTime() const { return _endTime.ticks == 0 ? engine::Clock::Now() : _endTime; }

void TimeSaved::SetEndTime(engine::DateTime value) {
    _endTime = value;
    Write(EndKey(_key), value);
    // Checks the new end against the current start. A start still ahead of now also gives 0, so it
    // is pulled back to now and the countdown runs at once.
    if (RemainingTime() == 0) SetStartTime(engine::Clock::Now());
}

int TimeSaved::RemainingTime() const {
    const engine::DateTime now = engine::Clock::Now();
    // The start counts as running: a countdown set up this frame (start = now) has its whole time left.
    if (now < StartTime() || now >= EndTime()) return 0;
    const double left = EndTime().SecondsSince(now);
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}
