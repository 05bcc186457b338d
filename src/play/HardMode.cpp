/*
 * Turns a band's first share into a float, either from the integer percentA or by putting the
 * level into percentAStr and evaluating it. Applies is not consulted, so a level outside the band
 * still gets a share.
 */
#include "play/HardMode.h"

#include "play/ComputableString.h"

#include "engine/Log.h"

std::optional<float> HardMode::FirstShare(int level) const {
    if (FirstExpression == CalculateType::Value) return static_cast<float>(percentA);
    const std::string text = ComputableString::GetValueString(percentAStr, {std::to_string(level)});
    if (auto share = ComputableString::ParseNumber<float>(text)) return share;
    engine::Log::Warn("difficulty band {}..{}: \"{}\" gives no share for level {}", upLimit, downLimit, percentAStr,
                      level);
    return std::nullopt;
}
