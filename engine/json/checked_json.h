#pragma once
// The one way JSON from outside the code is read: saves, scenarios, SDK scripts, remote values
// and assets. Parsing refuses text nested deeper than a limit (found by a scan before anything
// recurses), a key repeated within one object (the parser would keep one of the two values without
// a word) and text beyond a size. Typed reads check the kind, finiteness and range of a value and
// return an error naming where it is ("scenario 'run.json': actions[3].button: ..."); nothing here
// throws, and no error prints more than a short piece of the value it refuses.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

using Value = nlohmann::json;

struct Limits {
    // Objects and arrays inside one another; the shipped files use well under 20.
    std::size_t maxDepth = 64;
    std::size_t maxBytes = std::size_t{16} << 20;
    // A reader that repairs rather than refuses (the profile) keeps the last of two values and
    // hears of it through Document::repeatedKey.
    bool refuseRepeatedKeys = true;
};

struct Document {
    Value value;        // null unless ok()
    std::string error;  // empty when the text was read
    // The first key found twice in one object (read when the limits allow it).
    std::string repeatedKey;
    bool ok() const { return error.empty(); }
};

// The error says what is wrong and where (line and column), without naming a source.
Document Parse(std::string_view text, const Limits& limits = {});
// A regular file only (a symbolic link to one is followed); the error begins with the quoted path.
Document ReadFile(const std::filesystem::path& path, const Limits& limits = {});

// "'<path>'", for error lines that name a file.
std::string QuotedPath(const std::filesystem::path& path);
// `text` as a JSON string, quotes and escapes included, for error lines that name a member or a
// value read from a file (bytes that are not UTF-8 become U+FFFD).
std::string QuotedText(std::string_view text);
// What a refused value was, kept short: "the number 1e+300", "the text \"abc\"", "an object".
std::string Describe(const Value& value);

template <class T>
struct Read {
    T value{};
    std::string error;  // empty when the value was read
    bool ok() const { return error.empty(); }
};

// Typed reads of one value; `where` names it in the error ("actions[2].at").
Read<bool> BoolAt(const Value& value, std::string_view where);
Read<std::int64_t> IntegerAt(const Value& value, std::string_view where,
                             std::int64_t minimum = std::numeric_limits<std::int64_t>::min(),
                             std::int64_t maximum = std::numeric_limits<std::int64_t>::max());
// Any finite number within [minimum, maximum].
Read<double> NumberAt(const Value& value, std::string_view where, double minimum = -std::numeric_limits<double>::max(),
                      double maximum = std::numeric_limits<double>::max());
Read<std::string> StringAt(const Value& value, std::string_view where);

template <class E>
using EnumNames = std::initializer_list<std::pair<std::string_view, E>>;

template <class E>
Read<E> EnumAt(const Value& value, std::string_view where, EnumNames<E> names) {
    if (value.is_string()) {
        for (const auto& [name, item] : names)
            if (value.get_ref<const std::string&>() == name) return {item, {}};
    }
    std::string known;
    for (const auto& [name, item] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    return {{}, std::string(where) + ": expected one of " + known + ", got " + Describe(value)};
}

// One object of a document, read member by member. A value that is not an object reads as an
// empty one, with the problem in error().
class Object {
public:
    // `node` must outlive the Object; `where` is its path within the document ("actions[2]"),
    // empty for the root. Callers put the file's name in front of the errors.
    Object(std::string where, const Value& node);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& where() const { return where_; }
    // "<where>.<member>".
    std::string WhereOf(std::string_view member) const;

    bool Has(std::string_view member) const { return Find(member) != nullptr; }
    const Value* Find(std::string_view member) const;

    // A missing member is an error like any other; callers with a default check Has() first.
    Read<bool> Bool(std::string_view member) const;
    Read<std::int64_t> Integer(std::string_view member, std::int64_t minimum = std::numeric_limits<std::int64_t>::min(),
                               std::int64_t maximum = std::numeric_limits<std::int64_t>::max()) const;
    Read<double> Number(std::string_view member, double minimum = -std::numeric_limits<double>::max(),
                        double maximum = std::numeric_limits<double>::max()) const;
    Read<std::string> String(std::string_view member) const;
    template <class E>
    Read<E> Enum(std::string_view member, EnumNames<E> names) const {
        const Value* value = Find(member);
        if (value == nullptr) return {{}, Missing(member)};
        return EnumAt(*value, WhereOf(member), names);
    }
    // The member as an object; on error the Object is empty and holds the error.
    Object Child(std::string_view member) const;
    // The member as an array (its items are then read with the *At functions).
    Read<const Value*> Array(std::string_view member) const;

    // Members not among `known`, most often typing mistakes, in the order of the file.
    std::vector<std::string> UnknownMembers(std::initializer_list<std::string_view> known) const;

private:
    std::string Missing(std::string_view member) const;

    std::string where_;
    const Value* node_;
    std::string error_;
};

}  // namespace engine::json
