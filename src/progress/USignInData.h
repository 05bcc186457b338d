#pragma once
// Sign-in state carried in the stored record. Its day is kept as text; the moment read from it is cached
// and not stored.
#include "framework/JsonData.h"

#include "engine/DateTime.h"

#include <optional>
#include <string>
#include <vector>

class USignInItemData {
public:
    std::string itemId;
    int count = 0;
    int rewardIndex = -1;
};
DATA_RECORD(USignInItemData, itemId, count, rewardIndex)

class USignInData {
public:
    int daySigned = 0;
    int signedCnt = 0;
    std::string dayStr;
    std::vector<USignInItemData> items;

    // The unset moment while no day is written.
    engine::DateTime day() const {
        if (dayStr.empty()) return {};
        if (!_day) _day = engine::DateTime::Parse(dayStr).value_or(engine::DateTime{});
        return *_day;
    }
    void SetDay(engine::DateTime value) {
        _day = value;
        dayStr = value.ToIsoString();
    }

private:
    mutable std::optional<engine::DateTime> _day;
};
DATA_RECORD(USignInData, daySigned, signedCnt, dayStr, items)
