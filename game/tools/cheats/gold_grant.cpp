/*
 * Turns typed text into a gold amount in one pass over its digits, capping at the caller's limit
 * instead of overflowing.
 */
#include "game/tools/cheats/gold_grant.h"

namespace QTZModules {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::optional<std::int64_t> ParseGoldGrant(std::string_view text, std::int64_t largest) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    bool saturated = false;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // The test comes before the multiplication, so nothing overflows. With a largest of
        // 2147483647 and 214748364 read so far, a 7 still fits (the bound is 214748364), while an
        // 8 saturates (the bound is 214748363).
        const int digit = c - '0';
        // Keeps reading, so a long number with a stray letter is still refused.
        if (!saturated && value > (largest - digit) / 10) saturated = true;
        if (!saturated) value = value * 10 + digit;
    }
    // "-0" is still zero and passes.
    if (negative && (value != 0 || saturated)) return std::nullopt;
    return saturated ? largest : value;
}

}  // namespace QTZModules
