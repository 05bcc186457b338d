/*
 * Shortens a number by dividing it by a power of 1000 and adding the matching suffix.
 */
#include "framework/Utils.h"

#include <charconv>
#include <cmath>

const std::vector<std::string>& Utils::numberSymbols() {
    static const std::vector<std::string> symbols = [] {
        std::vector<std::string> s{"", "K", "M", "B", "T"};
        // Adds 26 * 26 pairs in alphabetical order, 681 entries with the first five.
        for (char a = 'A'; a <= 'Z'; ++a)
            for (char b = 'A'; b <= 'Z'; ++b) s.push_back(std::string{a, b});
        return s;
    }();
    return symbols;
}

double Utils::Pow(double f, int p) {
    double r = 1;
    for (int i = 0; i < p; ++i) r *= f;
    return r;
}

std::string Utils::ConvertToSymbol(double data, int decimalPlaces) {
    const auto& symbols = numberSymbols();
    size_t i = 0;
    while (i + 1 < symbols.size() && std::fabs(data) >= Pow(1000, static_cast<int>(i) + 1)) ++i;
    const double scaled = data / Pow(1000, static_cast<int>(i));
    const int decimals = data < 1000 ? 0 : std::max(0, decimalPlaces);
    // nearbyint rounds half to even in the default rounding mode.
    const double unit = Pow(10, decimals);
    // For 1540 and one decimal, 1.54 becomes 15.4, rounds to 15 and gives 1.5.
    const double rounded = std::nearbyint(scaled * unit) / unit;
    char buf[64];
    // Writes the shortest form, so 2000 gives "2K" without a trailing ".0".
    const auto res = std::to_chars(buf, buf + sizeof buf, rounded);
    return std::string(buf, res.ptr) + symbols[i];
}
