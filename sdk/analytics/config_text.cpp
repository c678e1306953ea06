/*
 * Converts between typed configuration values and the text they are stored as. Defaults and JSON
 * values share one way of formatting doubles, so the same double gives the same text from either
 * side. The readers are strict: text that does not fit the type gives nullopt, and the caller
 * picks the fallback.
 */
#include "sdk/analytics/config_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace sdk {

namespace {
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string TextOfDouble(double value) {
    // The shortest decimal text that reads back as the same double needs at most 24 characters, so
    // 32 are enough. A whole number loses its point: 45.0 becomes "45".
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}
}  // namespace

std::string TextOfDefault(const ConfigDefault& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const { return TextOfDouble(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

std::optional<std::string> TextOfJsonValue(const nlohmann::json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // dump() would write 45.0 as "45.0", which ReadLongText refuses; this way it is "45".
    if (value.is_number_float()) return TextOfDouble(value.get<double>());
    return value.dump();  // integers, lists and objects
}

std::optional<bool> ReadBoolText(std::string_view text) {
    const std::string lowered = Lowered(text);
    if (lowered == "true" || lowered == "1" || lowered == "yes" || lowered == "on") return true;
    if (lowered.empty() || lowered == "false" || lowered == "0" || lowered == "no" || lowered == "off") return false;
    return std::nullopt;
}

std::optional<std::int64_t> ReadLongText(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "45.5" reads 45 and leaves ".5",
    // which the stop != end test turns away. A number beyond 64 bits sets error.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

std::optional<double> ReadDoubleText(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan", so finiteness needs its own check.
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

nlohmann::json JsonOfDefault(const ConfigDefault& value) {
    return std::visit([](const auto& held) { return nlohmann::json(held); }, value);
}

}  // namespace sdk
