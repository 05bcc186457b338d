#pragma once
// A number that is fixed, computed from an expression of the level ("{0}"), or looked up in a table by
// level. The kinds (GameIntValue, GameFloatValue, GameDoubleValue) add the table.
#include "play/ComputableString.h"
#include "play/GameLvValuePair.h"
#include "play/GameValueGetMethod.h"

#include <string>
#include <vector>

template <class T>
class GameValue {
public:
    GameValueGetMethod getMethod = GameValueGetMethod::Fixed;
    T fixedValue{};
    std::string expression;

    // An Expression must be a template of the level alone ("{0}") that can be evaluated; a table that
    // holds a broken one is refused when it is read, where the file and the place are still known.
    void Validate(const nlohmann::json& json) const {
        if (getMethod != GameValueGetMethod::Expression) return;
        if (const auto problem = ComputableString::TemplateProblem(expression, 1))
            JsonData::FailField(json, "expression",
                                "the expression \"" + ComputableString::Shorten(expression) +
                                    "\" cannot be evaluated for a level: " + *problem);
    }

protected:
    // Fixed: fixedValue. Expression: the evaluated expression read as a T, 0 when it is not one (3.5 for
    // an int). DependLv: the first row for `lv`, 0 without one.
    T Compute(int lv, const std::vector<GameLvValuePair<T>>& pairs) const {
        switch (getMethod) {
        case GameValueGetMethod::Fixed: return fixedValue;
        case GameValueGetMethod::Expression:
            return ComputableString::ParseNumber<T>(ComputableString::GetValueString(expression, {std::to_string(lv)}))
                .value_or(T{});
        case GameValueGetMethod::DependLv:
            for (const auto& p : pairs)
                if (p.lv == lv) return p.value;
            return T{};
        }
        return T{};
    }
};
