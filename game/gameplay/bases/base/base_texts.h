#pragma once
// The texts a base writes on its signs, and the income of one tick, as plain functions so that
// their rules can be read and tested on their own. "\n" in these texts is a line break.

#include <cstdint>
#include <string>
#include <string_view>

namespace Game01::Scripts::Warehouse {

inline constexpr std::string_view kLockedToast = "Your base is locked";

// "Cash multi: \n X0" before the first rebirth, else "Cash multi: \n x{0}" with the multiplier
// written as a plain decimal number (1.5 -> "1.5", 2 -> "2").
std::string MultiplierSignText(std::int32_t rebirthCount, float moneyMultiplier);

// A float as the shortest plain decimal that reads back as the same float, never in exponent
// form; "0" for a value that is not finite.
std::string PlainDecimal(float value);

// The free lock's duration: "Lock base {0}m{1:00}", or "Lock base {0}m" on a whole minute.
std::string LockSignText(float lockSeconds);

// While locked: "<color=red>Lock base </color> \n{0}s" with the whole seconds left (floored).
std::string LockCountdownText(float timeLeft);
// The whole seconds that text shows (0 for a time that is not finite).
long long LockCountdownSeconds(float timeLeft);

// "$" + the short money format.
std::string MoneyText(std::int64_t value);

// One second's income of a seated figure: m * i + ((i / 100) * b + i) in single precision, in
// this order, truncated toward zero (and kept inside the 64-bit range).
std::int64_t IncomeTickGain(std::int64_t income, float moneyMultiplier, float petBuff);

// a + b, held at the 64-bit limits instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);

}  // namespace Game01::Scripts::Warehouse
