#include "game/core/number_formatter.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace Game01::Scripts::Manager {

namespace {

constexpr int kSignificantDigits = 15;

// `value` written with at most `maxDecimals` (0 or 1) decimals: first reduced to 15 significant
// digits, then rounded half away from zero at the last decimal kept, trailing zeros of the
// fraction dropped. std::to_chars never consults the locale, so the separator is always '.'.
std::string FormatRounded(double value, int maxDecimals) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return "0";

    // "d.dddddddddddddde+XX": the 15 significant digits and the decimal exponent.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits;  // the significant digits, most significant first
    for (const char c : scientific.substr(0, e))
        if (c != '.') digits += c;
    const std::string_view exponentText = scientific.substr(e + 1);
    int exponent = 0;
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    // Place the digits: value = 0.digits * 10^(exponent + 1). Digits past the 15 significant
    // ones read as zeros; digits before the first one too.
    int integerDigits = exponent + 1;
    if (integerDigits < 0) {
        digits.insert(0, static_cast<std::size_t>(-integerDigits), '0');
        integerDigits = 0;
    }
    const auto kept = static_cast<std::size_t>(integerDigits + maxDecimals);
    if (digits.size() < kept + 1) digits.resize(kept + 1, '0');

    const bool roundUp = digits[kept] >= '5';
    digits.resize(kept);
    if (roundUp) {
        std::size_t position = kept;
        while (position > 0 && digits[position - 1] == '9') digits[--position] = '0';
        if (position > 0)
            ++digits[position - 1];
        else {  // carried past the first digit: 99.96 -> 100.0
            digits.insert(digits.begin(), '1');
            ++integerDigits;
        }
    }

    const auto integerCount = static_cast<std::size_t>(integerDigits);
    std::string text = value < 0.0 ? "-" : "";
    text += integerCount == 0 ? std::string("0") : digits.substr(0, integerCount);
    std::string fraction = digits.substr(integerCount);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += '.' + fraction;
    return text;
}

}  // namespace

std::string NumberFormatter::FormatMoney(std::int64_t value) {
    std::string text = "$";
    text += FormatShort(value);
    return text;
}

std::string NumberFormatter::FormatShort(std::int64_t value) {
    constexpr std::size_t lastSuffix = suffixes.size() - 1;
    double scaled = static_cast<double>(value);
    std::size_t index = 0;
    if (value >= 1000) {
        do {
            if (index == lastSuffix) break;
            scaled /= 1000.0;
            ++index;
        } while (scaled >= 1000.0);
    }
    const bool whole = scaled == std::floor(scaled);
    return FormatRounded(scaled, whole ? 0 : 1) + std::string(suffixes[index]);
}

}  // namespace Game01::Scripts::Manager
