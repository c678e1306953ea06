#pragma once
// Money text: 1500 -> "1.5K", 2345678 -> "2.3M", 999999 -> "1000K".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Game01::Scripts::Manager {

class NumberFormatter {
public:
    NumberFormatter() = delete;

    static constexpr std::array<std::string_view, 6> suffixes = {"", "K", "M", "B", "T", "Q"};

    // Values of 1000 and more are divided by 1000 until below 1000, at most five times, and get
    // the suffix of the step reached; smaller values, negative ones included, stay whole. A
    // whole result has no decimals, any other at most one, rounded half away from zero on its
    // 15 significant digits, a trailing zero dropped. The decimal separator is always ".",
    // whatever the process locale.
    static std::string FormatShort(std::int64_t value);
    // "$" and the short format: 1500 -> "$1.5K".
    static std::string FormatMoney(std::int64_t value);
};

}  // namespace Game01::Scripts::Manager
