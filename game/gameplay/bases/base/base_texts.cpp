/*
 * Builds the strings a base shows for its lock, multiplier and money, and does the integer
 * arithmetic behind a figure's income. Each function depends on its arguments alone.
 */
#include "game/gameplay/bases/base/base_texts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/core/number_formatter.h"

namespace Game01::Scripts::Warehouse {

std::string PlainDecimal(float value) {
    if (!std::isfinite(value)) return "0";
    std::array<char, 64> buffer{};
    // 64 characters cover fixed notation for the whole float range. to_chars writes no terminator,
    // so the string's end comes from result.ptr.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc{}) return "0";
    return std::string(buffer.data(), result.ptr);
}

std::string MultiplierSignText(std::int32_t rebirthCount, float moneyMultiplier) {
    if (rebirthCount <= 0) return "Cash multi: \n X0";
    return "Cash multi: \n x" + PlainDecimal(moneyMultiplier);
}

std::string LockSignText(float lockSeconds) {
    const double duration = std::isfinite(lockSeconds) ? std::max(0.0, static_cast<double>(lockSeconds)) : 0.0;
    const auto minutes = static_cast<long long>(std::floor(duration / 60.0));
    // The remainder is floored as well, so 65.9 gives 1 minute and 5 seconds, shown as "1m05",
    // while 60.4 shows "1m".
    const auto seconds = static_cast<int>(std::floor(std::fmod(duration, 60.0)));
    std::string text = "Lock base " + std::to_string(minutes) + "m";
    if (seconds != 0) text.append(seconds < 10 ? "0" : "").append(std::to_string(seconds));
    return text;
}

long long LockCountdownSeconds(float timeLeft) {
    const double whole = std::isfinite(timeLeft) ? std::floor(static_cast<double>(timeLeft)) : 0.0;
    return static_cast<long long>(whole);
}

std::string LockCountdownText(float timeLeft) {
    return "<color=red>Lock base </color> \n" + std::to_string(LockCountdownSeconds(timeLeft)) + "s";
}

std::string MoneyText(std::int64_t value) { return Manager::NumberFormatter::FormatMoney(value); }

// With income 100, multiplier 1.5 and buff 20 the gain is 150 + (20 + 100) = 270. The income
// itself is part of the sum, so multiplier 0 and buff 0 still pay 100.
std::int64_t IncomeTickGain(std::int64_t income, float moneyMultiplier, float petBuff) {
    const auto i = static_cast<float>(income);
    const float gain = moneyMultiplier * i + ((i / 100.0f) * petBuff + i);
    if (std::isnan(gain)) return 0;
    // 2^63 is exactly representable; anything at or past it saturates.
    constexpr float kLimit = 9223372036854775808.0f;
    // Converting a float outside the 64-bit range to an integer is undefined, so both ends,
    // infinities included, are caught before the cast.
    if (gain >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (gain <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(gain);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs two operands of the same sign, so the sign of b alone tells which limit was
    // passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace Game01::Scripts::Warehouse
