#pragma once
// Moments go into saved records as their plain tick count: exact to the tick, and the unset moment is 0.
// A count outside the years 1-9999 (a damaged record) reads as the nearest edge.
#include "engine/DateTime.h"

#include <nlohmann/json.hpp>

#include <cstdint>

NLOHMANN_JSON_NAMESPACE_BEGIN
template <>
struct adl_serializer<engine::DateTime> {
    static void to_json(json& j, const engine::DateTime& d) { j = d.ticks; }
    static void from_json(const json& j, engine::DateTime& d) { d = engine::DateTime::FromTicks(j.get<int64_t>()); }
};
NLOHMANN_JSON_NAMESPACE_END
