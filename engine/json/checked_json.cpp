/*
 * Reads JSON in two stages: text into a Document, then single values out of it with their kind and
 * range checked. Parse tests size, then depth, and only then lets nlohmann build the value, while
 * a callback watches for repeated keys; ReadFile fetches the bytes and puts the path in front of
 * Parse's errors. Object wraps one node without owning it, and its readers look a member up and
 * pass it on with its path. Failures travel as an error string beside a default value, so callers
 * test ok() first.
 */
#include "engine/json/checked_json.h"

#include <cmath>
#include <set>

#include "engine/json/regular_file.h"
#include "engine/kernel/log.h"

namespace engine::json {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest reads well alone,
// except the "; last read: '...'" it ends with: those are the file's own bytes, which may be
// anything (a secret, a terminal escape) and must not reach a log or a timeline.
std::string WithoutExceptionTag(std::string message) {
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    if (const auto bytes = message.find("; last read: "); bytes != std::string::npos) message.erase(bytes);
    return message;
}

std::string Clipped(std::string text) {
    // The limit counts bytes, not characters: 41 bytes become the first 40 plus "...".
    constexpr std::size_t kLongest = 40;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

// Line and column (from 1) of a byte offset, for the depth error.
std::string PlaceOf(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset at which nesting first passes `limit`, or npos.
std::size_t FirstTooDeep(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets inside a string do not nest, so the scan tracks quotes. A backslash skips the
        // character after it, so an escaped quote does not end the string.
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 8, nine opening brackets return offset 8, which PlaceOf reports as
            // column 9.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only with depth above 0, so a stray closing bracket cannot wrap the unsigned
            // count. Whether brackets pair up is left to the parser.
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

Document Parse(std::string_view text, const Limits& limits) {
    if (text.size() > limits.maxBytes)
        return {nullptr, "longer than " + std::to_string(limits.maxBytes) + " bytes"};
    if (const std::size_t tooDeep = FirstTooDeep(text, limits.maxDepth); tooDeep != std::string_view::npos)
        return {nullptr, "nested deeper than " + std::to_string(limits.maxDepth) + " levels at " + PlaceOf(text, tooDeep)};

    // One set per open object, innermost last. In {"a": {"k": 1}, "b": {"k": 2}} the first inner
    // set is popped before the second is pushed, so "k" is no repeat.
    std::vector<std::set<std::string, std::less<>>> keysPerObject;
    std::string repeatedKey;
    const Value::parser_callback_t watchKeys = [&](int, Value::parse_event_t event, Value& parsed) {
        using Event = Value::parse_event_t;
        if (event == Event::object_start) {
            keysPerObject.emplace_back();
        } else if (event == Event::object_end) {
            if (!keysPerObject.empty()) keysPerObject.pop_back();
        } else if (event == Event::key && !keysPerObject.empty() && parsed.is_string()) {
            const auto& key = parsed.get_ref<const std::string&>();
            // insert gives false for a key already in the set. Only the first repeat is noted and
            // parsing goes on, so a syntax error later in the text is reported instead.
            if (!keysPerObject.back().insert(key).second && repeatedKey.empty()) repeatedKey = key;
        }
        // False would make nlohmann discard the value just parsed.
        return true;
    };
    Document document;
    try {
        document.value = Value::parse(text.begin(), text.end(), watchKeys);
    } catch (const Value::exception& e) {
        return {nullptr, WithoutExceptionTag(e.what())};
    } catch (const std::exception& e) {  // running out of memory on a huge document
        return {nullptr, e.what()};
    }
    if (!repeatedKey.empty() && limits.refuseRepeatedKeys)
        return {nullptr, "the key '" + Clipped(repeatedKey) + "' appears twice in one object", {}};
    document.repeatedKey = repeatedKey;
    return document;
}

std::string QuotedPath(const std::filesystem::path& path) { return log::Quoted(path.native()); }

std::string QuotedText(std::string_view text) {
    // Without the replace handler, dump throws on bytes that are not UTF-8.
    return Value(std::string(text)).dump(-1, ' ', false, Value::error_handler_t::replace);
}

Document ReadFile(const std::filesystem::path& path, const Limits& limits) {
    std::string error;
    const std::optional<std::string> text = ReadRegularFile(path, limits.maxBytes, &error);
    if (!text) return {nullptr, error};
    Document document = Parse(*text, limits);
    // ReadRegularFile's errors already name the file, so only Parse's get the path here.
    if (!document.ok()) document.error = QuotedPath(path) + ": " + document.error;
    return document;
}

std::string Describe(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null: return "null";
        case Value::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float: return "the number " + Clipped(value.dump());
        case Value::value_t::string:
            return "the text " + Clipped(value.dump(-1, ' ', false, Value::error_handler_t::replace));
        case Value::value_t::array: return "an array";
        case Value::value_t::object: return "an object";
        default: return "a binary value";
    }
}

Read<bool> BoolAt(const Value& value, std::string_view where) {
    if (value.is_boolean()) return {value.get<bool>(), {}};
    return {false, std::string(where) + ": expected true or false, got " + Describe(value)};
}

Read<std::int64_t> IntegerAt(const Value& value, std::string_view where, std::int64_t minimum, std::int64_t maximum) {
    // Left at their defaults, the bounds would print as the two ends of the 64-bit range, so the
    // message omits them.
    const bool anyInteger = minimum == std::numeric_limits<std::int64_t>::min() && maximum == std::numeric_limits<std::int64_t>::max();
    const std::string range = anyInteger ? "" : " from " + std::to_string(minimum) + " to " + std::to_string(maximum);
    bool whole = false;
    bool inRange = false;
    std::int64_t read = 0;
    // is_number_integer() is true for unsigned values as well, so this branch must come first.
    // Otherwise 18446744073709551615 would be converted to a signed number before its range was
    // checked.
    if (value.is_number_unsigned()) {
        const auto raw = value.get<std::uint64_t>();
        whole = true;
        // A bound is made unsigned only once it is known not to be negative. A minimum of -5 is
        // settled by "minimum <= 0"; converted, it would become a huge number and refuse nearly
        // everything.
        inRange = maximum >= 0 && raw <= static_cast<std::uint64_t>(maximum) &&
                  (minimum <= 0 || raw >= static_cast<std::uint64_t>(minimum));
        read = inRange ? static_cast<std::int64_t>(raw) : 0;
    } else if (value.is_number_integer()) {
        read = value.get<std::int64_t>();
        whole = true;
        inRange = read >= minimum && read <= maximum;
    } else if (value.is_number_float()) {
        // 2.0 is a whole number too; beyond 2^53 a double no longer says which one.
        const double number = value.get<double>();
        whole = std::isfinite(number) && number == std::trunc(number) && std::fabs(number) <= 9007199254740992.0;
        // Converting a double outside the integer's range is undefined, so the cast waits for the
        // checks above.
        read = whole ? static_cast<std::int64_t>(number) : 0;
        inRange = whole && read >= minimum && read <= maximum;
    }
    if (whole && inRange) return {read, {}};
    return {0, std::string(where) + ": expected a whole number" + range + ", got " + Describe(value)};
}

Read<double> NumberAt(const Value& value, std::string_view where, double minimum, double maximum) {
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && number >= minimum && number <= maximum) return {number, {}};
    }
    // An empty string marks a bound left at its default, so the message names only limits the
    // caller set: a minimum of 1.0 alone gives " of at least 1.0".
    auto text = [](double bound) {
        if (bound >= std::numeric_limits<double>::max() || bound <= -std::numeric_limits<double>::max()) return std::string();
        return Value(bound).dump();
    };
    std::string range;
    if (!text(minimum).empty() && !text(maximum).empty()) range = " from " + text(minimum) + " to " + text(maximum);
    else if (!text(minimum).empty()) range = " of at least " + text(minimum);
    else if (!text(maximum).empty()) range = " of at most " + text(maximum);
    return {0.0, std::string(where) + ": expected a finite number" + range + ", got " + Describe(value)};
}

Read<std::string> StringAt(const Value& value, std::string_view where) {
    if (value.is_string()) return {value.get<std::string>(), {}};
    return {{}, std::string(where) + ": expected a text, got " + Describe(value)};
}

namespace {
// Static, so that any Object can point at it without owning it or outliving it.
const Value& EmptyObject() {
    static const Value empty = Value::object();
    return empty;
}
}  // namespace

Object::Object(std::string where, const Value& node) : where_(std::move(where)), node_(&node) {
    if (!node_->is_object()) {
        // The error is built while node_ still points at the refused value. Afterwards node_ moves
        // to the empty object, so Find can count on an object and later reads report their members
        // as missing.
        error_ = (where_.empty() ? std::string("the document") : where_) + ": expected an object, got " + Describe(*node_);
        node_ = &EmptyObject();
    }
}

std::string Object::WhereOf(std::string_view member) const {
    if (where_.empty()) return std::string(member);
    std::string path = where_;
    path += '.';
    path += member;
    return path;
}

// The pointer leads into the document itself and is good only while that value stays in place.
const Value* Object::Find(std::string_view member) const {
    const auto found = node_->find(member);
    return found == node_->end() ? nullptr : &*found;
}

std::string Object::Missing(std::string_view member) const { return WhereOf(member) + ": missing"; }

Read<bool> Object::Bool(std::string_view member) const {
    const Value* value = Find(member);
    return value == nullptr ? Read<bool>{false, Missing(member)} : BoolAt(*value, WhereOf(member));
}

Read<std::int64_t> Object::Integer(std::string_view member, std::int64_t minimum, std::int64_t maximum) const {
    const Value* value = Find(member);
    return value == nullptr ? Read<std::int64_t>{0, Missing(member)} : IntegerAt(*value, WhereOf(member), minimum, maximum);
}

Read<double> Object::Number(std::string_view member, double minimum, double maximum) const {
    const Value* value = Find(member);
    return value == nullptr ? Read<double>{0.0, Missing(member)} : NumberAt(*value, WhereOf(member), minimum, maximum);
}

Read<std::string> Object::String(std::string_view member) const {
    const Value* value = Find(member);
    return value == nullptr ? Read<std::string>{{}, Missing(member)} : StringAt(*value, WhereOf(member));
}

// The result refers to the document, not to this Object, so calls can be chained on a temporary,
// as in root.Child("child").Integer("a"). A missing member gets its error here, because the empty
// object passes the constructor's check; a member of the wrong kind gets it from the constructor.
Object Object::Child(std::string_view member) const {
    const Value* value = Find(member);
    if (value == nullptr) {
        Object empty(WhereOf(member), EmptyObject());
        empty.error_ = Missing(member);
        return empty;
    }
    return Object(WhereOf(member), *value);
}

Read<const Value*> Object::Array(std::string_view member) const {
    const Value* value = Find(member);
    if (value == nullptr) return {nullptr, Missing(member)};
    if (!value->is_array()) return {nullptr, WhereOf(member) + ": expected an array, got " + Describe(*value)};
    return {value, {}};
}

std::vector<std::string> Object::UnknownMembers(std::initializer_list<std::string_view> known) const {
    std::vector<std::string> unknown;
    // Value keeps its members sorted by name, so "b" and "a" come out as "a", "b". A refused node
    // was replaced by the empty object and yields no names.
    for (const auto& [name, value] : node_->items()) {
        (void)value;
        bool isKnown = false;
        for (const std::string_view candidate : known) isKnown = isKnown || candidate == name;
        if (!isKnown) unknown.push_back(name);
    }
    return unknown;
}

}  // namespace engine::json
