#pragma once
// A countdown whose start and end live in the player record (time keys "ST_" + key and "ET_" + key), so
// that it survives a restart. The level's time limit is one ("StageCountDown").
//
// The record is reached through SetStore, which the player record installs once it is loaded; until then
// (and in tests that do not care) the moments live in memory for the run. "Now" is the device clock.
#include "engine/AppStatic.h"
#include "engine/DateTime.h"

#include <functional>
#include <map>
#include <string>

class TimeSaved {
public:
    // The unset moment (ticks 0) for a key that was never written.
    using Reader = std::function<engine::DateTime(const std::string& key)>;
    using Writer = std::function<void(const std::string& key, engine::DateTime value)>;

    static void SetStore(Reader reader, Writer writer);

    explicit TimeSaved(std::string key);

    const std::string& key() const { return _key; }
    // The stored start, or now when unset.
    engine::DateTime StartTime() const;
    void SetStartTime(engine::DateTime value);
    // The stored end, or now when unset. Setting an end that leaves nothing to run restarts the start.
    engine::DateTime EndTime() const;
    void SetEndTime(engine::DateTime value);
    // Whole seconds from now to EndTime while now lies in [StartTime, EndTime); otherwise 0.
    int RemainingTime() const;

    static std::string StartKey(const std::string& key) { return "ST_" + key; }
    static std::string EndKey(const std::string& key) { return "ET_" + key; }

private:
    struct Store {
        Reader reader;
        Writer writer;
        std::map<std::string, engine::DateTime> memory;
    };
    static engine::DateTime Read(const std::string& key);
    static void Write(const std::string& key, engine::DateTime value);
    inline static engine::AppStatic<Store> store_;

    std::string _key;
    engine::DateTime _startTime;
    engine::DateTime _endTime;
};
