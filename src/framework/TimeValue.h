#pragma once
// A value stamped with a moment. Stored as {"key": <ticks>, "value": ...}.
#include "engine/DateTime.h"

#include <nlohmann/json.hpp>

template <class T>
struct TimeValue {
    engine::DateTime key;
    T value{};
};

template <class T>
void to_json(nlohmann::json& j, const TimeValue<T>& v) {
    j = nlohmann::json{{"key", v.key.ticks}, {"value", v.value}};
}

template <class T>
void from_json(const nlohmann::json& j, TimeValue<T>& v) {
    const TimeValue<T> defaults;
    v.key = engine::DateTime::FromTicks(j.value("key", defaults.key.ticks));
    v.value = j.value("value", defaults.value);
}
