#include "engine/Expression.h"

#include <muParser.h>

#include <cmath>
#include <deque>
#include <exception>
#include <vector>

namespace engine {
namespace {

// muParser asks this factory for storage whenever it meets a name nobody defined. Handing out a slot and
// remembering the name lets an unknown variable be reported by name, where the parser alone would only
// say "unexpected token".
struct UnknownNames {
    std::deque<double> slots;
    std::vector<std::string> names;
};

double* CollectUnknown(const mu::char_type* name, void* user) {
    auto* unknown = static_cast<UnknownNames*>(user);
    unknown->names.emplace_back(name);
    return &unknown->slots.emplace_back(0.0);
}

} // namespace

ExpressionResult Expression::Evaluate(std::string_view text, const Variables& variables) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return ExpressionResult::Error("the expression is empty");
    try {
        mu::Parser parser;
        // The parser reads variables through pointers; these copies outlive every use of it.
        std::deque<double> values;
        for (const auto& [name, value] : variables) {
            try {
                parser.DefineVar(name, &values.emplace_back(value));
            } catch (const mu::Parser::exception_type& e) {
                return ExpressionResult::Error("bad variable name \"" + name + "\": " + e.GetMsg());
            }
        }
        UnknownNames unknown;
        parser.SetVarFactory(CollectUnknown, &unknown);
        parser.SetExpr(std::string(text));

        int count = 0;
        const double* results = parser.Eval(count);
        if (!unknown.names.empty())
            return ExpressionResult::Error("unknown variable \"" + unknown.names.front() + "\"");
        if (count != 1)
            return ExpressionResult::Error("the expression gives " + std::to_string(count) + " values, not one");
        const double value = results[0];
        if (!std::isfinite(value))
            return ExpressionResult::Error("the result is not a finite number (division by zero or overflow)");
        return ExpressionResult::Value(value);
    } catch (const mu::Parser::exception_type& e) {
        return ExpressionResult::Error(e.GetMsg().empty() ? "malformed expression" : e.GetMsg());
    } catch (const std::exception& e) {
        return ExpressionResult::Error(std::string("the expression could not be evaluated: ") + e.what());
    }
}

} // namespace engine
