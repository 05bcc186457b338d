/*
 * Pairs a level with a value and converts the pair to and from a JSON object.
 */
#pragma once
// One row of a value-by-level table.
#include <nlohmann/json.hpp>

template <class T>
struct GameLvValuePair {
    int lv = 0;
    T value{};
};

using LvIntPair = GameLvValuePair<int>;
using LvFloatPair = GameLvValuePair<float>;
using LvDoublePair = GameLvValuePair<double>;

template <class T>
void to_json(nlohmann::json& j, const GameLvValuePair<T>& p) {
    j = nlohmann::json{{"lv", p.lv}, {"value", p.value}};
}

template <class T>
void from_json(const nlohmann::json& j, GameLvValuePair<T>& p) {
    const GameLvValuePair<T> defaults;
    // A missing key takes the default, so a row without lv gets level 0; a value of the wrong type
    // throws.
    p.lv = j.value("lv", defaults.lv);
    p.value = j.value("value", defaults.value);
}
