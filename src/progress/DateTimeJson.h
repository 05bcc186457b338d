#pragma once
// Moments go into saved records as their plain tick count: exact to the tick, and the unset moment is 0.
// Any number outside the years 1-9999 (a damaged record) reads as the nearest edge.
#include "engine/DateTime.h"

#include <nlohmann/json.hpp>

#include <cstdint>

NLOHMANN_JSON_NAMESPACE_BEGIN
template <>
struct adl_serializer<engine::DateTime> {
    static void to_json(json& j, const engine::DateTime& d) { j = d.ticks; }
    static void from_json(const json& j, engine::DateTime& d) {
        using engine::DateTime;
        // A damaged record can hold a number no tick count can be (past 63 bits, or one written as a
        // fraction or with an exponent): it reads as the nearest edge too, instead of being converted out
        // of its range.
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            const auto last = static_cast<uint64_t>(DateTime::kMaxTicks);
            d = DateTime::FromTicks(u > last ? DateTime::kMaxTicks : static_cast<int64_t>(u));
        } else if (j.is_number_float()) {
            const double t = j.get<double>();
            const auto last = static_cast<double>(DateTime::kMaxTicks);
            d = DateTime::FromTicks(t <= 0 ? DateTime::kMinTicks : t >= last ? DateTime::kMaxTicks : static_cast<int64_t>(t));
        } else {
            d = DateTime::FromTicks(j.get<int64_t>());
        }
    }
};
NLOHMANN_JSON_NAMESPACE_END
