#pragma once
// One difficulty band: the piece generator's three shares for the levels upLimit..downLimit (both
// included). The first share is a number or an expression of the level number ("{0}").
#include "play/CalculateType.h"

#include "framework/JsonData.h"

#include <optional>
#include <string>

struct HardMode {
    int upLimit = 0;
    int downLimit = 0;
    CalculateType FirstExpression = CalculateType::Expression;
    int percentA = 0;
    std::string percentAStr;
    int percentB = 0;
    int percentC = 0;

    bool Applies(int level) const { return upLimit <= level && level <= downLimit; }
    // The first share on `level`; nothing (logged) when the expression cannot be evaluated.
    std::optional<float> FirstShare(int level) const;

    // A band must cover some level (upLimit <= downLimit), and an expression must give a share on its
    // first and last level: either fault would otherwise only show as a wrong generator mid-game.
    void Validate(const nlohmann::json& json) const;
};
DATA_RECORD(HardMode, upLimit, downLimit, FirstExpression, percentA, percentAStr, percentB, percentC)
