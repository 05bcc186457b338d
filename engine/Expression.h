#pragma once
// Arithmetic over text, evaluated by muParser: numbers, + - * / ^, parentheses, muParser's functions
// (min, max, sqrt...) and named variables given by the caller, e.g. the level number in a difficulty
// formula: Evaluate("10 + n * 2", {{"n", 5}}). Whatever is wrong with the text comes back as an error
// result with the reason; nothing throws.
#include "engine/ExpressionResult.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Expression {
public:
    using Variables = std::map<std::string, double, std::less<>>;

    // An error for an empty or malformed text, an unknown or badly named variable, more than one value
    // ("1, 2") and a result that is not a finite number (division by zero, overflow).
    static ExpressionResult Evaluate(std::string_view text, const Variables& variables = {});
};

} // namespace engine
