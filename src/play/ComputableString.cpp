#include "play/ComputableString.h"

#include "engine/Expression.h"
#include "engine/Log.h"

#include <array>

std::string ComputableString::GetValue(const Params& param) const {
    if (value.empty()) return {};
    if (type == ComputableStringType::Number) return value;
    return GetValueString(value, param);
}

std::string ComputableString::GetValueString(const ComputableString* s, const Params& param) {
    return s ? s->GetValue(param) : std::string();
}

std::string ComputableString::GetValueString(const std::string& s, const Params& param) {
    const auto text = Format(s, param);
    if (!text) {
        engine::Log::Warn("expression \"{}\": a placeholder is malformed or names a missing parameter ({} given)", s,
                          param.size());
        return {};
    }
    const engine::ExpressionResult result = engine::Expression::Evaluate(*text);
    if (!result) {
        engine::Log::Warn("expression \"{}\" (\"{}\"): {}", s, *text, result.error());
        return {};
    }
    return NumberText(result.value());
}

std::optional<std::string> ComputableString::Format(std::string_view templateText, const Params& param) {
    std::string out;
    for (size_t i = 0; i < templateText.size(); ++i) {
        const char c = templateText[i];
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
        const auto index = ParseNumber<size_t>(templateText.substr(i + 1, close - i - 1));
        if (!index || *index >= param.size()) return std::nullopt;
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
