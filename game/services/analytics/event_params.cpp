/*
 * Turns a loosely typed list of alternating keys and values into the parameter forms of the
 * analytics and attribution SDKs. Both conversions walk the list by pair index, pass over a null
 * value, get the key through KeyOf and only then look at what the value holds. The small probes
 * below do the type matching and answer nothing on a mismatch, so a conversion is a chain of
 * attempts in which the first match wins. Analytics keeps numbers as numbers, while attribution
 * flattens every value with TextOfParameter, which KeyOf also uses for keys.
 */
#include "game/services/analytics/event_params.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "game/core/game_logger.h"

namespace MainGame::Services {

namespace {

using Utils::GameLogger;

// The pointer form of any_cast answers null on a mismatch instead of throwing. It matches the
// exact type only, so a short is not found as an int. The result points into `item` and must not
// outlive it.
template <class T>
const T* Held(const std::any& item) {
    return std::any_cast<T>(&item);
}

template <class Number>
std::string ShortestText(Number value) {
    // Without a precision argument, to_chars writes the fewest digits that read back as the same
    // value of the same type. The template keeps float apart from double for this reason: 0.1f
    // gives "0.1", while the same float widened first would give "0.10000000149011612".
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

// The view borrows the characters held by `item` or by its pointer, so callers copy it before
// keeping it. A null character pointer is refused here because building a string_view from one is
// undefined.
std::optional<std::string_view> TextHeld(const std::any& item) {
    if (const auto* text = Held<std::string>(item)) return std::string_view(*text);
    if (const auto* view = Held<std::string_view>(item)) return *view;
    if (const auto* literal = Held<const char*>(item); literal != nullptr && *literal != nullptr)
        return std::string_view(*literal);
    if (const auto* chars = Held<char*>(item); chars != nullptr && *chars != nullptr) return std::string_view(*chars);
    return std::nullopt;
}

// int, long and long long are distinct types to std::any even where two of them have the same
// width, so each needs its own probe.
std::optional<std::int64_t> IntegerHeld(const std::any& item) {
    if (const auto* value = Held<int>(item)) return *value;
    if (const auto* value = Held<long>(item)) return static_cast<std::int64_t>(*value);
    if (const auto* value = Held<long long>(item)) return static_cast<std::int64_t>(*value);
    return std::nullopt;
}

std::optional<double> FloatingHeld(const std::any& item) {
    if (const auto* value = Held<float>(item)) return static_cast<double>(*value);
    if (const auto* value = Held<double>(item)) return *value;
    return std::nullopt;
}

std::string_view TextOfBool(bool value) { return value ? "True" : "False"; }

// The key of pair `pair`, or nothing (reported) when it has no text.
std::optional<std::string> KeyOf(std::string_view eventName, const EventParams& eventParams, std::size_t pair) {
    // Keys sit at even positions and values at odd ones: pair 1 is items 2 and 3.
    const std::any& key = eventParams[2 * pair];
    std::optional<std::string> text = TextOfParameter(key);
    if (!text) {
        GameLogger::LogError("Tracking event " + std::string(eventName) + ": the key of parameter pair " +
                             std::to_string(pair) + (IsNullParameter(key) ? " is null" : " is not text") +
                             "; the pair is dropped");
    }
    return text;
}

}  // namespace

// An any that holds a null character pointer still counts as having a value, so the pointer itself
// has to be looked at after the empty and nullptr cases.
bool IsNullParameter(const std::any& item) {
    if (!item.has_value() || Held<std::nullptr_t>(item) != nullptr) return true;
    if (const auto* literal = Held<const char*>(item)) return *literal == nullptr;
    if (const auto* chars = Held<char*>(item)) return *chars == nullptr;
    return false;
}

std::optional<std::string> TextOfParameter(const std::any& item) {
    if (const auto text = TextHeld(item)) return std::string(*text);
    if (const auto integer = IntegerHeld(item)) return std::to_string(*integer);
    if (const auto* flag = Held<bool>(item)) return std::string(TextOfBool(*flag));
    // Float is probed by itself here, not through FloatingHeld, whose widening to double would
    // lengthen the text.
    if (const auto* value = Held<float>(item)) return ShortestText(*value);
    if (const auto* value = Held<double>(item)) return ShortestText(*value);
    return std::nullopt;
}

std::vector<sdk::EventParameter> ToAnalyticsParameters(std::string_view eventName, const EventParams& eventParams) {
    std::vector<sdk::EventParameter> parameters;
    // The integer division leaves out an unpaired last item: five items make two pairs, and one
    // item makes none.
    const std::size_t pairs = eventParams.size() / 2;
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const std::any& value = eventParams[2 * pair + 1];
        // Tested before the key, so a pair with a null value disappears silently even when its key
        // is unusable too.
        if (IsNullParameter(value)) continue;
        std::optional<std::string> key = KeyOf(eventName, eventParams, pair);
        if (!key) continue;
        if (const auto text = TextHeld(value)) {
            // Exactly one branch of this chain runs, so the key can be moved in each sending
            // branch and is still intact for the warning in the last one. Repeated keys are not
            // looked for: both pairs are passed on.
            parameters.push_back(sdk::EventParameter::Text(std::move(*key), std::string(*text)));
        } else if (const auto integer = IntegerHeld(value)) {
            parameters.push_back(sdk::EventParameter::Integer(std::move(*key), *integer));
        } else if (const auto floating = FloatingHeld(value)) {
            parameters.push_back(sdk::EventParameter::Double(std::move(*key), *floating));
        } else if (const auto* flag = Held<bool>(value)) {
            parameters.push_back(sdk::EventParameter::Text(std::move(*key), std::string(TextOfBool(*flag))));
        } else {
            GameLogger::LogWarning("Tracking event " + std::string(eventName) + ": the value of '" + *key +
                                   "' is of a type that is not sent; the pair is dropped");
        }
    }
    return parameters;
}

sdk::TextMap ToAttributionValues(std::string_view eventName, const EventParams& eventParams) {
    sdk::TextMap values;
    const std::size_t pairs = eventParams.size() / 2;
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const std::any& value = eventParams[2 * pair + 1];
        if (IsNullParameter(value)) continue;
        std::optional<std::string> key = KeyOf(eventName, eventParams, pair);
        if (!key) continue;
        std::optional<std::string> text = TextOfParameter(value);
        if (!text) {
            GameLogger::LogWarning("Tracking event appsflyer " + std::string(eventName) + ": the value of '" + *key +
                                   "' has no text form; the pair is dropped");
            continue;
        }
        // Looked up before inserting so that the repetition can be reported with the value that
        // stays. Only pairs that got this far count as first: for "a", nullptr, "a", 2 the result
        // is a = "2", with no error line.
        if (const auto first = values.find(*key); first != values.end()) {
            GameLogger::LogError("Tracking event appsflyer " + std::string(eventName) + ": the key '" + *key +
                                 "' is repeated; the first value '" + first->second + "' is kept");
            continue;
        }
        values.emplace(std::move(*key), std::move(*text));
    }
    return values;
}

}  // namespace MainGame::Services
