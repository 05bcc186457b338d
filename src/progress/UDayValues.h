/*
 * Keeps one number per day in a plain list searched from the front, so a day that was never set
 * reads as 0 and setting it again overwrites its entry.
 */
#pragma once
// A small map from a day to a number.
#include "progress/DateTimeJson.h"

#include "framework/JsonData.h"

#include "engine/DateTime.h"

#include <vector>

class UDayValue {
public:
    int value = 0;
    engine::DateTime day;
};
DATA_RECORD(UDayValue, value, day)

class UDayValues {
public:
    std::vector<UDayValue> values;

    // Days match by DateTime equality with nothing trimmed here, so pass the same form of the day
    // to Get and Set.
    int Get(engine::DateTime day) const {
        for (const UDayValue& v : values)
            if (v.day == day) return v.value;
        return 0;
    }
    void Set(engine::DateTime day, int value) {
        for (UDayValue& v : values)
            if (v.day == day) {
                v.value = value;
                return;
            }
        values.push_back(UDayValue{value, day});
    }
    int operator[](engine::DateTime day) const { return Get(day); }
};
DATA_RECORD(UDayValues, values)
