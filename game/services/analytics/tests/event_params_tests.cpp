/*
 * Runs alternating key and value lists through the two event conversions and compares the whole
 * result. Both take the items two at a time, ignore a last item without a partner, send nothing
 * for a null value and drop a pair whose key is null. They differ in what comes out: the analytics
 * form is an ordered list that keeps integers, doubles and texts apart, while the attribution form
 * is text only and holds a repeated key once. Rules that show in the result alone are table rows;
 * those that also need a particular error line have tests of their own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/log.h"
#include "engine/testing/case_printer.h"
#include "game/services/analytics/event_params.h"
#include "game/services/analytics/tests/services_test_support.h"

namespace {

using ::engine::testing::PrintTo;
using engine::LogLevel;
using MainGame::Services::EventParams;
using MainGame::Services::ToAnalyticsParameters;
using MainGame::Services::ToAttributionValues;
using sdk::EventParameter;

// An enum and an empty struct stand for values that have no form in either conversion; such a
// value loses its own pair and leaves the neighbours alone.
enum class Colour { Red };
struct Thing {};

struct AnalyticsCase {
    const char* name;
    EventParams eventParams;
    std::vector<EventParameter> expected;
};

class AnalyticsParameterRules : public ::testing::TestWithParam<AnalyticsCase> {};

// Every row must also leave the log free of errors, so a null value, an unsupported type or a
// trailing item counts as ordinary input; a null key, tested further down, does not.
TEST_P(AnalyticsParameterRules, TurnTheListIntoTypedParameters) {
    engine::CapturingLogSink log;
    EXPECT_EQ(ToAnalyticsParameters("event", GetParam().eventParams), GetParam().expected);
    EXPECT_TRUE(log.TextsAt(LogLevel::Error).empty());
}

// A null with the type of a text pointer, which a list item can hold differently from a bare
// nullptr; both are tried, as values and as keys.
const char* const kNullText = nullptr;

// In the first row the five items make the pairs (a, x) and (b, 2), and "orphan" has no partner. 1
// << 40 does not fit in 32 bits, so that row fails if an integer is narrowed. 0.1f widened to
// double is not equal to 0.1, so the float has to arrive as its exact widened value, without
// rounding. Unsigned and 16-bit integers are dropped just like the enum and the object: a caller
// has to pass an int or a 64-bit signed integer to have a number sent.
INSTANTIATE_TEST_SUITE_P(
    Lists, AnalyticsParameterRules,
    ::testing::Values(
        AnalyticsCase{"FiveItemsSendTwo",
                      {"a", "x", "b", 2, "orphan"},
                      {EventParameter::Text("a", "x"), EventParameter::Integer("b", 2)}},
        AnalyticsCase{"AllNullValuesSendNone", {"a", nullptr, "b", EventParams::value_type{}, "c", kNullText}, {}},
        AnalyticsCase{"BoolsTravelAsText",
                      {"yes", true, "no", false},
                      {EventParameter::Text("yes", "True"), EventParameter::Text("no", "False")}},
        AnalyticsCase{"FloatIsWidenedExactly",
                      {"f", 0.1f, "d", 0.1},
                      {EventParameter::Double("f", static_cast<double>(0.1f)), EventParameter::Double("d", 0.1)}},
        AnalyticsCase{"IntegersOfBothWidths",
                      {"i", -7, "l", std::int64_t{1} << 40, "ll", 5LL},
                      {EventParameter::Integer("i", -7), EventParameter::Integer("l", std::int64_t{1} << 40),
                       EventParameter::Integer("ll", 5)}},
        AnalyticsCase{"EveryKindOfText",
                      {"s", std::string("one"), "v", std::string_view("two"), "empty", ""},
                      {EventParameter::Text("s", "one"), EventParameter::Text("v", "two"),
                       EventParameter::Text("empty", "")}},
        AnalyticsCase{"OtherTypesAreDropped",
                      {"enum", Colour::Red, "unsigned", 3u, "short", std::int16_t{4}, "object", Thing{}, "kept", 1},
                      {EventParameter::Integer("kept", 1)}},
        AnalyticsCase{"PairsKeepTheirOrder",
                      {"z", 1, "a", "t", "m", 2.5},
                      {EventParameter::Integer("z", 1), EventParameter::Text("a", "t"),
                       EventParameter::Double("m", 2.5)}}),
    services_test::CaseName());

// The number in the error counts pairs, not items: the nulls stand at items 0 and 4 and are
// reported as pairs 0 and 2. The pair between them still goes out.
TEST(AnalyticsParameters, ANullKeyDropsItsPairWithAnErrorNamingTheEvent) {
    engine::CapturingLogSink log;
    const EventParams eventParams{nullptr, "lost", "kept", "yes", kNullText, 3};
    EXPECT_EQ(ToAnalyticsParameters("inters_show", eventParams),
              (std::vector<EventParameter>{EventParameter::Text("kept", "yes")}));
    const std::vector<std::string> errors = log.TextsAt(LogLevel::Error);
    // A wrong count has to stop the test here, since the lines below index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Tracking event inters_show: the key of parameter pair 0 is null"), std::string::npos);
    EXPECT_NE(errors[1].find("parameter pair 2 is null"), std::string::npos);
}

// A key takes the same text form as a value would, so true becomes "True", while the value beside
// it keeps its own type and 1 stays an integer.
TEST(AnalyticsParameters, KeysThatAreNotTextAreTurnedIntoText) {
    EXPECT_EQ(ToAnalyticsParameters("event", {7, "seven", true, 1}),
              (std::vector<EventParameter>{EventParameter::Text("7", "seven"), EventParameter::Integer("True", 1)}));
}

struct AttributionCase {
    const char* name;
    EventParams eventParams;
    sdk::TextMap expected;
};

class AttributionValueRules : public ::testing::TestWithParam<AttributionCase> {};

TEST_P(AttributionValueRules, TurnEveryValueIntoText) {
    EXPECT_EQ(ToAttributionValues("event", GetParam().eventParams), GetParam().expected);
}

// The big integer lies outside the 32-bit range, and 0.0015 must come out in its short decimal
// form, without padding or an exponent. The enum row expects an empty map: a value without a text
// form takes its key with it.
INSTANTIATE_TEST_SUITE_P(
    Lists, AttributionValueRules,
    ::testing::Values(AttributionCase{"IntegerAsDecimal", {"count", 42, "big", std::int64_t{-9000000000}},
                                      {{"count", "42"}, {"big", "-9000000000"}}},
                      AttributionCase{"NullValueNotSent", {"gone", nullptr, "here", "x"}, {{"here", "x"}}},
                      AttributionCase{"BoolsAndNumbers", {"b", false, "f", 0.5f, "d", 0.0015},
                                      {{"b", "False"}, {"f", "0.5"}, {"d", "0.0015"}}},
                      AttributionCase{"TrailingItemIgnored", {"a", "1", "b"}, {{"a", "1"}}},
                      AttributionCase{"NoTextFormDropped", {"enum", Colour::Red}, {}}),
    services_test::CaseName());

// The error quotes the value that was kept, so the log tells which of the two was sent.
TEST(AttributionValues, ARepeatedKeyKeepsItsFirstValue) {
    engine::CapturingLogSink log;
    EXPECT_EQ(ToAttributionValues("af_event", {"k", "first", "k", "second"}), (sdk::TextMap{{"k", "first"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the key 'k' is repeated; the first value 'first' is kept"));
}

TEST(AttributionValues, ANullKeyDropsItsPair) {
    engine::CapturingLogSink log;
    EXPECT_EQ(ToAttributionValues("af_event", {nullptr, "x", "k", "v"}), (sdk::TextMap{{"k", "v"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the key of parameter pair 0 is null"));
}

}  // namespace
