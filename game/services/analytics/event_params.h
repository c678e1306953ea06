#pragma once
// The parameters of an analytics or attribution event: one list of alternating keys and values,
// as callers write them inline:
//
//   FirebaseService::instance->LogEvent("inters_click", {"source", source, "ads_network", network});
//
// A value may be text (std::string, std::string_view, const char*), an integer (int as 32 bits,
// long and long long as 64 bits), a floating-point number (float, double) or a bool. Anything else
// (an enumeration, an unsigned or 16-bit integer, an object) is a value of another type, and an
// empty item, nullptr or a null const char* is null. Each service says what it does with them.

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/analytics_sdk.h"
#include "sdk/attribution/attribution_sdk.h"

namespace MainGame::Services {

using EventParams = std::vector<std::any>;

bool IsNullParameter(const std::any& item);
// The text of a key: text as it is, integers in decimal, a bool as "True" or "False", a
// floating-point number in its shortest form. Nothing for null and for other types.
std::optional<std::string> TextOfParameter(const std::any& item);

// The analytics rules: pairs i = 0, 1, ... while i < size / 2, so a trailing odd item is dropped;
// a null value drops its pair, and so does a value of another type; texts (empty ones too) and
// bools travel as text ("True", "False"), integers as 64-bit integers, float and double as
// doubles (a float widened exactly). A pair whose key is null or has no text form is dropped
// with an error line naming the event.
std::vector<sdk::EventParameter> ToAnalyticsParameters(std::string_view eventName, const EventParams& eventParams);

// The attribution rules: the same pairs, every value that is not null turned into its text; a
// repeated key keeps its first value, with an error line.
sdk::TextMap ToAttributionValues(std::string_view eventName, const EventParams& eventParams);

}  // namespace MainGame::Services
