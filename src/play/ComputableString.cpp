#include "play/ComputableString.h"

#include "engine/Expression.h"
#include "engine/Log.h"

#include <algorithm>
#include <array>

std::string ComputableString::GetValue(const Params& param) const {
    if (value.empty()) return {};
    // A Number is returned unparsed, so a text that is no number comes through unnoticed here.
    if (type == ComputableStringType::Number) return value;
    return GetValueString(value, param);
}

std::string ComputableString::GetValueString(const ComputableString* s, const Params& param) {
    return s ? s->GetValue(param) : std::string();
}

std::string ComputableString::GetValueString(const std::string& s, const Params& param) {
    const engine::ExpressionResult result = Evaluate(s, param);
    if (!result) {
        engine::Log::Warn("expression \"{}\": {}", Shorten(s), result.error());
        return {};
    }
    return NumberText(result.value());
}

engine::ExpressionResult ComputableString::Evaluate(std::string_view templateText, const Params& param) {
    const auto text = Format(templateText, param);
    if (!text)
        return engine::ExpressionResult::Error("a placeholder is malformed or names a missing parameter (" +
                                               std::to_string(param.size()) + " given)");
    engine::ExpressionResult result = engine::Expression::Evaluate(*text);
    // The evaluator may quote a piece of the text back; a long one is not worth repeating whole.
    if (!result) return engine::ExpressionResult::Error(Shorten(result.error()));
    return result;
}

std::optional<std::string> ComputableString::TemplateProblem(std::string_view templateText,
                                                             std::optional<size_t> paramCount) {
    size_t count = paramCount.value_or(0);
    if (!paramCount) {
        // As many parameters as the highest placeholder asks for (a malformed one is Format's to report).
        for (size_t open = templateText.find('{'); open != std::string_view::npos;
             open = templateText.find('{', open + 1)) {
            const size_t close = templateText.find('}', open);
            if (close == std::string_view::npos) break;
            if (const auto index = ParseNumber<size_t>(templateText.substr(open + 1, close - open - 1)))
                count = std::max(count, std::min<size_t>(*index, 1000) + 1);
        }
    }
    std::optional<std::string> first;
    for (const char* v : {"1", "2", "3", "7"}) {
        const engine::ExpressionResult r = Evaluate(templateText, Params(count, v));
        if (r) return std::nullopt;
        if (!first) first = r.error();
    }
    return first;
}

std::string ComputableString::Shorten(std::string_view text) {
    constexpr size_t kWhole = 80, kStart = 60;
    if (text.size() <= kWhole) return std::string(text);
    size_t cut = kStart;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // not inside a character
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " characters)";
}

void ComputableString::Validate(const nlohmann::json& json) const {
    if (type != ComputableStringType::Expression || value.empty()) return;
    if (const auto problem = TemplateProblem(value, std::nullopt))
        JsonData::FailField(json, "value", "the expression \"" + Shorten(value) + "\" cannot be evaluated: " + *problem);
}

std::optional<std::string> ComputableString::Format(std::string_view templateText, const Params& param) {
    std::string out;
    for (size_t i = 0; i < templateText.size(); ++i) {
        const char c = templateText[i];
        // A closing brace that ends a placeholder is skipped by the jump below, so one met here
        // must be half of a pair.
        if (c == '}') {
            if (i + 1 < templateText.size() && templateText[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < templateText.size() && templateText[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = templateText.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        // For "{1}" at position 0, close is 2 and the text between is "1". Empty braces, spaces
        // and signs all fail to parse.
        const auto index = ParseNumber<size_t>(templateText.substr(i + 1, close - i - 1));
        if (!index || *index >= param.size()) return std::nullopt;
        // Pasted without parentheses: "1+2" in "{0} * 2" becomes "1+2 * 2". Braces inside a
        // parameter are not expanded again.
        out += param[*index];
        i = close;
    }
    return out;
}

std::string ComputableString::NumberText(double v) {
    if (v == 0) v = 0; // no "-0"
    // Plain decimal, never an exponent: "1e+05" would read back as no int at all, so an integer value
    // computed as 100000 would come out 0. The shortest digits that read back as `v` keep 1 / 3 short.
    // The widest fixed form of a double (about 1e308, or 5e-324 with its leading zeros) fits in this.
    std::array<char, 400> buf{};
    const auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
    if (ec != std::errc()) return {};
    return std::string(buf.data(), ptr);
}
