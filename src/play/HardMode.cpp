/*
 * Reads and checks the first share of a difficulty band. FirstShare and Validate both use
 * ExpressionShare, so an expression is judged by the same steps in both; a failure becomes a
 * warning and an empty result in the first, a failed field in the second.
 */
#include "play/HardMode.h"

#include "play/ComputableString.h"

#include "engine/Log.h"

#include <string>

namespace {

// The first share's expression on `level` read as a float, or why there is none.
engine::ExpressionResult ExpressionShare(const std::string& percentAStr, int level) {
    const engine::ExpressionResult r = ComputableString::Evaluate(percentAStr, {std::to_string(level)});
    if (!r) return r;
    // The result goes through its text form and back, so a number that does not read as a float is
    // reported as an error here.
    const std::string text = ComputableString::NumberText(r.value());
    if (const auto share = ComputableString::ParseNumber<float>(text)) return engine::ExpressionResult::Value(*share);
    return engine::ExpressionResult::Error("it gives " + ComputableString::Shorten(text) + ", which is no share");
}

} // namespace

std::optional<float> HardMode::FirstShare(int level) const {
    if (FirstExpression == CalculateType::Value) return static_cast<float>(percentA);
    const engine::ExpressionResult r = ExpressionShare(percentAStr, level);
    if (r) return static_cast<float>(r.value());
    engine::Log::Warn("difficulty band {}..{}: expression \"{}\" gives no first share for level {}: {}", upLimit,
                      downLimit, ComputableString::Shorten(percentAStr), level, r.error());
    return std::nullopt;
}

void HardMode::Validate(const nlohmann::json& json) const {
    // Equal limits pass: 5..5 is a band of one level.
    if (upLimit > downLimit)
        JsonData::FailField(json, "downLimit",
                            "the band ends at level " + std::to_string(downLimit) + " before it starts at level " +
                                std::to_string(upLimit) + " (upLimit is its first level, downLimit its last)");
    if (FirstExpression != CalculateType::Expression) return;
    // Only the two ends are tried; an expression failing somewhere between them is met by
    // FirstShare's empty result.
    for (const int level : {upLimit, downLimit}) {
        const engine::ExpressionResult r = ExpressionShare(percentAStr, level);
        if (!r)
            JsonData::FailField(json, "percentAStr",
                                "the first share \"" + ComputableString::Shorten(percentAStr) +
                                    "\" cannot be evaluated for level " + std::to_string(level) + ": " + r.error());
    }
}
