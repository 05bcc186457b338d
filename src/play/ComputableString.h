#pragma once
// A text that is either a literal or an arithmetic template such as "{0} * 2 + 10": the parameters'
// texts replace {0}, {1}..., the result is evaluated and its number written back as text (24 for 7).
// The computed values and the difficulty bands all evaluate through here.
//
// A template that cannot be evaluated (malformed, a missing parameter, division by zero) gives an empty
// text and a log line; reading a number from it then fails, and each caller falls back as it says.
#include "play/ComputableStringType.h"

#include "framework/JsonData.h"

#include "engine/ExpressionResult.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

class ComputableString {
public:
    using Params = std::vector<std::string>;

    ComputableStringType type = ComputableStringType::Number;
    std::string value;

    // Empty for an empty value; `value` itself for a Number; the evaluated template for an Expression.
    std::string GetValue(const Params& param) const;

    // As GetValue; empty for a null `s`.
    static std::string GetValueString(const ComputableString* s, const Params& param);
    // Always evaluates `s` as a template.
    static std::string GetValueString(const std::string& s, const Params& param);

    // {n} replaced by param[n]; "{{" and "}}" stand for single braces. Nothing when a placeholder is
    // malformed or names a parameter that is not given.
    static std::optional<std::string> Format(std::string_view templateText, const Params& param);
    // The template formatted with `param` and evaluated, or the reason it cannot be (the template shown
    // shortened).
    static engine::ExpressionResult Evaluate(std::string_view templateText, const Params& param);
    // What is wrong with `templateText` as a template of `paramCount` parameters whatever their values
    // (any number of them when not given): nothing when it evaluates for some small values. A template
    // that fails for every value it is tried with ("2 * (", "{1}" with one parameter, "{0} / 0") is
    // broken; one that only fails for some ("1 / ({0} - 1)") is not, since that depends on the level.
    static std::optional<std::string> TemplateProblem(std::string_view templateText,
                                                      std::optional<size_t> paramCount);
    // `text` as a message shows it: whole when short, else its start and its length, so that a runaway
    // template does not flood the log.
    static std::string Shorten(std::string_view text);
    // `v` in plain decimal with the fewest digits that read back as `v` ("24", "3.5", "100000"; no
    // exponent, and an integer has no fraction).
    static std::string NumberText(double v);

    // The whole of `text` as a T; nothing when it is not one ("3.5" is no int).
    template <class T>
    static std::optional<T> ParseNumber(std::string_view text) {
        static_assert(std::is_arithmetic_v<T>);
        T out{};
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
        return out;
    }

    // An Expression must be a template that can be evaluated (any number of parameters).
    void Validate(const nlohmann::json& json) const;
};
DATA_RECORD(ComputableString, type, value)
