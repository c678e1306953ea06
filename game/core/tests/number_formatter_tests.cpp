/*
 * Checks the short and the money text of 64-bit integers, from zero to both ends of the range. Two
 * tables of values feed one parameterised fixture, and each value goes through both formats. A
 * separate test switches the process locale to show that the decimal point does not follow it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "game/core/number_formatter.h"

namespace {

using Game01::Scripts::Manager::NumberFormatter;

// The text is the short form; the money test puts a dollar sign in front of the same text, so
// -1500 is expected as $-1500.
struct FormatCase {
    std::int64_t value;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the case when a test
// fails.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.value << " -> \"" << c.text << '"'; }

// The number is divided by 1000 per suffix step and kept to one decimal, and a zero decimal is
// dropped: 1960 is 1.96K, rounds to 2.0 and prints as 2K.
const FormatCase kWorkedValues[] = {
    {0, "0"},
    {999, "999"},
    {1000, "1K"},
    {1040, "1K"},
    {1050, "1.1K"},  // 1.05 as a double is a hair above; on 15 digits it is exactly half
    {1250, "1.3K"},  // half away from zero, not to even
    {1500, "1.5K"},
    {12345, "12.3K"},
    {1960, "2K"},
    {999999, "1000K"},  // rounds up to 1000 but keeps its suffix
    {1000000, "1M"},
    {2345678, "2.3M"},
    {1000000000000000, "1Q"},
    {1000000000000000000, "1000Q"},
    {-1500, "-1500"},
};

// 999949 is 999.949K and rounds down to 999.9K, while 999950 is 999.95K and rounds up to 1000K.
// The largest value, after five divisions by 1000, is about 9223.37 and prints as 9223.4Q.
const FormatCase kEdgeValues[] = {
    {std::numeric_limits<std::int64_t>::max(), "9223.4Q"},  // never more than five divisions
    {1, "1"},
    {-1, "-1"},
    {-999999, "-999999"},  // negative values stay whole, without suffix
    {1049, "1K"},
    {999950, "1000K"},
    {999949, "999.9K"},
    {1000000000, "1B"},
    {1500000000000, "1.5T"},
    {1234567890123456789, "1234.6Q"},
    // Whole numbers are written on 15 significant digits too.
    {std::numeric_limits<std::int64_t>::min(), "-9223372036854780000"},
};

class NumberFormatterTest : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatterTest, FormatsShort) { EXPECT_EQ(NumberFormatter::FormatShort(GetParam().value), GetParam().text); }

TEST_P(NumberFormatterTest, FormatsMoneyAsTheShortFormAfterADollarSign) {
    EXPECT_EQ(NumberFormatter::FormatMoney(GetParam().value), std::string("$").append(GetParam().text));
}

// A minus sign is not allowed in a test name, so it is replaced by a word. The sign is cut from
// the digits instead of negating the value, because negating the smallest 64-bit integer
// overflows.
std::string CaseName(const testing::TestParamInfo<FormatCase>& info) {
    std::string name = info.param.value < 0 ? "minus_" : "";
    const std::string digits = std::to_string(info.param.value);
    name += digits.substr(info.param.value < 0 ? 1 : 0);
    return name;
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, NumberFormatterTest, testing::ValuesIn(kWorkedValues), CaseName);
INSTANTIATE_TEST_SUITE_P(EdgeValues, NumberFormatterTest, testing::ValuesIn(kEdgeValues), CaseName);

TEST(NumberFormatterLocaleTest, TheDecimalSeparatorIsAPointUnderACommaLocale) {
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* chosen = nullptr;
    // Installed locales differ between systems, so several names are tried and the first one that
    // really uses a comma is taken.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) {
        // Needed even here: a name in the list may have been set and then rejected for not using a
        // comma.
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Both texts are made under the comma locale and compared after the old one is back, so the
    // checks and later tests do not run under it.
    const std::string short1500 = NumberFormatter::FormatShort(1500);
    const std::string short2345678 = NumberFormatter::FormatShort(2345678);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(short1500, "1.5K") << chosen;
    EXPECT_EQ(short2345678, "2.3M") << chosen;
}

}  // namespace
