#pragma once
// A ranking carried in the stored record. A new record has no ranking list at all, which is not the same
// as an empty one, so the list is optional and written as null while absent.
#include "progress/DateTimeJson.h"

#include "framework/JsonData.h"

#include "engine/DateTime.h"

#include <optional>
#include <string>
#include <vector>

class URankData {
public:
    std::string name;
    float stage = 0;
    bool isMine = false;
};
DATA_RECORD(URankData, name, stage, isMine)

class URank {
public:
    std::optional<std::vector<URankData>> datas;
    engine::DateTime latestUpdateTime;
    engine::DateTime latestInsertAiTime;
};

inline void to_json(nlohmann::json& j, const URank& r) {
    j = nlohmann::json::object();
    j["datas"] = r.datas ? nlohmann::json(*r.datas) : nlohmann::json(nullptr);
    j["latestUpdateTime"] = r.latestUpdateTime;
    j["latestInsertAiTime"] = r.latestInsertAiTime;
}

inline void from_json(const nlohmann::json& j, URank& r) {
    const URank defaults;
    r = defaults;
    if (auto it = j.find("datas"); it != j.end() && !it->is_null()) r.datas = it->get<std::vector<URankData>>();
    r.latestUpdateTime = j.value("latestUpdateTime", defaults.latestUpdateTime);
    r.latestInsertAiTime = j.value("latestInsertAiTime", defaults.latestInsertAiTime);
}
