/*
 * Tests the store through its public interface, checking the bytes and names left on disk as well
 * as what the getters return. The usual path is to set entries, Save, and open a second store on
 * the same path, because that store can only know what reached the file. Tests of loading write
 * the file first and then construct the store, since the constructor is what reads it. Where error
 * lines matter, a CapturingLogSink is created before the store call that should log them. Pipes,
 * child processes and file modes make this a POSIX-only suite.
 */
#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/kernel/log.h"
#include "engine/storage/tests/test_support.h"

namespace engine {
namespace {

using engine::testing::Listing;
using engine::testing::Quoted;
using engine::testing::ReadText;
using engine::testing::TemporaryDirectory;
using engine::testing::UnwritableDirectory;
using engine::testing::WriteText;

// Builds the name a damaged file is expected to be moved to. The suffix goes after the whole file
// name, so settings.json with 1 gives settings.json.damaged-1; `/=` would have made it a child of
// the file instead.
std::filesystem::path Damaged(const std::filesystem::path& file, int n) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    return aside;
}

// Gives each float of the table its own key from its index, so 3 becomes "f3". Writing and reading
// back both go through here and so agree on the names.
std::string FloatKey(std::size_t i) {
    std::string key = std::to_string(i);
    key.insert(key.begin(), 'f');
    return key;
}

// Compares the bytes because `==` calls 0.0f and -0.0f equal, which would hide a sign lost in the
// file.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(KeyValueStore, RoundTripsEveryTypeThroughAFile) {
    const TemporaryDirectory temp;
    // Nothing here creates the "prefs" folder, so Save has to make it before it can write.
    const auto file = temp / "prefs" / "settings.json";
    // Edge values for the text conversion: both zeros, 1e-45f which rounds to the smallest
    // subnormal, the smallest normal value, and the two ends of the finite range.
    const float floats[] = {0.0f, -0.0f, 0.1f, -2.5f, 1e-45f, 7.038531e-26f,
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(), 3.14159274f};
    {
        KeyValueStore store(file);
        EXPECT_EQ(store.size(), 0u);
        store.SetInt("coins", 1234);
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat(FloatKey(i), floats[i]);
        store.SetString("name", "Snörf \"the\" 🐸\nline two\\");
        store.SetString("empty", "");
        // The lengths are given because a view made from the bare literal would stop at the nul: 4
        // + 1 + 3 bytes for the key and 3 for the value.
        store.SetString(std::string_view("with\0nul", 8), std::string_view("v\0w", 3));
        // The empty string is an ordinary key, not a sign of a missing one.
        store.SetInt("", 7);
        store.SetInt("ключ/with spaces", -1);
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
    }
    const KeyValueStore loaded(file);
    EXPECT_FALSE(loaded.dirty());
    // Eight entries are set by name above and the table adds ten more, so 18 in all; a key lost or
    // merged with another would show here.
    EXPECT_EQ(loaded.size(), 8u + std::size(floats));
    EXPECT_EQ(loaded.GetInt("coins"), 1234);
    EXPECT_EQ(loaded.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(loaded.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_TRUE(SameBits(loaded.GetFloat(FloatKey(i)), floats[i])) << floats[i];
    EXPECT_EQ(loaded.GetString("name"), "Snörf \"the\" 🐸\nline two\\");
    EXPECT_TRUE(loaded.HasKey("empty"));
    // The fallback is not empty, so a stored empty string can be told from an absent key.
    EXPECT_EQ(loaded.GetString("empty", "fallback"), "");
    EXPECT_EQ(loaded.GetString(std::string_view("with\0nul", 8)), std::string("v\0w", 3));
    EXPECT_EQ(loaded.GetInt(""), 7);
    EXPECT_EQ(loaded.GetInt("ключ/with spaces"), -1);
}

TEST(KeyValueStore, WritesTheDocumentedFormatSortedAndStable) {
    const TemporaryDirectory temp;
    const auto file = temp / "settings.json";
    KeyValueStore store(file);
    // The keys go in unsorted, so the order in the expected text comes from the store and not from
    // the calls.
    store.SetString("name", "x");
    store.SetFloat("other", 0.5f);
    store.SetInt("key", 5);
    // As a double this float is about 0.10000000149; the expected "0.1" shows that the shortest
    // float form is written, not the double's digits.
    store.SetFloat("volume", 0.1f);
    ASSERT_TRUE(store.Save());
    const std::string expected =
        "{\n"
        "  \"format\": 1,\n"
        "  \"entries\": {\n"
        "    \"key\": {\"int\": 5},\n"
        "    \"name\": {\"string\": \"x\"},\n"
        "    \"other\": {\"float\": 0.5},\n"
        "    \"volume\": {\"float\": 0.1}\n"
        "  }\n"
        "}\n";
    EXPECT_EQ(ReadText(file), expected);
    // A Save with no change in between must give the same bytes.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(file), expected);

    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    // Compared as parsed JSON, so that the spacing of an empty "entries" object is left open.
    EXPECT_EQ(nlohmann::json::parse(*ReadText(file)),
              nlohmann::json::parse(R"({"format": 1, "entries": {}})"));
}

TEST(KeyValueStore, ReadsTheFallbackForAnAbsentKeyOrAnotherType) {
    KeyValueStore store;
    store.SetInt("i", 3);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "text");
    // Numbers are not converted between types: the stored 1.5 gives the fallback -1, not 1.
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("s"), 0);
    EXPECT_EQ(store.GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(store.GetFloat("s"), 0.0f);
    EXPECT_EQ(store.GetString("i", "none"), "none");
    EXPECT_EQ(store.GetString("f"), "");
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_EQ(store.GetFloat("absent", 2.0f), 2.0f);
    EXPECT_EQ(store.GetString("absent", "fb"), "fb");
}

TEST(KeyValueStore, ASetReplacesAnEntryOfAnyType) {
    KeyValueStore store;
    store.SetInt("k", 3);
    store.SetString("k", "now text");
    EXPECT_EQ(store.size(), 1u);
    // The old integer must be gone, not merely hidden behind the string of the same key.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "now text");
}

TEST(KeyValueStore, TracksKeysSizeAndDirtiness) {
    KeyValueStore store;
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.file().empty());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.size(), 2u);
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());

    store.SetInt("a", 1);  // same value: nothing to save
    EXPECT_FALSE(store.dirty());
    store.DeleteKey("absent");
    EXPECT_FALSE(store.dirty());
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.size(), 1u);
    EXPECT_TRUE(store.dirty());
    // Clears the flag left by DeleteKey, so the check at the end proves that DeleteAll sets it by
    // itself.
    store.Save();
    store.DeleteAll();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(store.dirty());
}

TEST(KeyValueStore, KeepsEntriesInMemoryUntilSave) {
    const TemporaryDirectory temp;
    const auto file = temp / "settings.json";
    KeyValueStore store(file);
    EXPECT_EQ(store.file(), file);
    store.SetInt("level", 4);
    EXPECT_FALSE(std::filesystem::exists(file));
    // A second store on the path sees only what is on disk, so the unsaved entry must be missing
    // from it.
    EXPECT_FALSE(KeyValueStore(file).HasKey("level"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(file).GetInt("level"), 4);
    // A deletion waits for Save just as a new value does: the file still holds 4.
    store.DeleteKey("level");
    EXPECT_EQ(KeyValueStore(file).GetInt("level"), 4);
}

TEST(KeyValueStore, AMemoryOnlyStoreSavesNothing) {
    const TemporaryDirectory temp;
    const auto previous = std::filesystem::current_path();
    // The working directory becomes the empty temporary one, so a file written under a relative
    // name would show up in the listing.
    std::filesystem::current_path(temp.path());
    KeyValueStore store;
    store.SetString("s", "v");
    const bool saved = store.Save();
    // The working directory belongs to the whole process, so it is put back before the checks and
    // before `temp` is destroyed.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(saved);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.GetString("s"), "v");
    EXPECT_TRUE(Listing(temp.path()).empty());
}

TEST(KeyValueStore, RefusesValuesTheFileCannotHold) {
    CapturingLogSink log;
    KeyValueStore store;
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    // The byte 0xff occurs nowhere in valid UTF-8. The two strings after it look well formed but
    // are not: c0 af is an overlong form of '/', and ed a0 80 encodes the surrogate U+D800.
    store.SetInt("bad\xff", 1);
    store.SetString("bad utf8", "\xc0\xaf");
    store.SetString("surrogate", "\xed\xa0\x80");
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.dirty());
    // Five refused calls, one error line each.
    EXPECT_EQ(log.TextsAt(LogLevel::Error).size(), 5u);
}

TEST(KeyValueStore, AFailedSaveKeepsEntriesDirtyAndReports) {
    const TemporaryDirectory temp;
    const auto file = temp / "settings.json";
    // The store opens while nothing is at the path, so the later failure has to be found by Save
    // itself and not remembered from loading.
    KeyValueStore store(file);
    store.SetInt("coins", 10);
    std::filesystem::create_directory(file);  // the target turns into a directory
    CapturingLogSink log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << log.lines().size();
    // The same store must succeed once the obstacle is gone; one failed Save does not block the
    // next.
    std::filesystem::remove(file);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());
}

// One row of the damaged-file table. The name also becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct DamagedCase {
    const char* name;
    std::string text;
    const char* problem;  // a fragment of the error line
};

// GoogleTest finds this by argument-dependent lookup and prints the short name for a parameter,
// instead of falling back to a dump of the object's bytes.
void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

// The fragment shows which check must reject each text. "Truncated" has 53 characters, so the
// parser stops at column 54, just past the end. 2147483648 is one more than the largest 32-bit
// integer. 1e999 overflows even a double and fails in the parser, unlike 1e39, which parses and
// costs only its entry. The nested text is about 400 KB, under the size limit, so depth is what
// rejects it; the last text holds 5 MiB of 'x' against a limit of 4 MiB.
const DamagedCase kDamagedCases[] = {
    {"NotJson", "this is not json", "not JSON"},
    {"Empty", "", "not JSON"},
    {"ArrayRoot", R"([{"format": 1}])", "the root is array"},
    {"EntryWithTwoTypes", R"({"format": 1, "entries": {"a": {"int": 1, "float": 2.0}}})",
     "entry 'a' holds 2 values"},
    {"EntryWithNoType", R"({"format": 1, "entries": {"a": {}}})", "entry 'a' holds 0 values"},
    {"WrongFormat", R"({"format": 2, "entries": {}})", "unknown format: the number 2"},
    {"FormatAsText", R"({"format": "1", "entries": {}})", "unknown format: the text \"1\""},
    {"NoFormat", R"({"entries": {}})", "no \"format\""},
    {"NoEntries", R"({"format": 1})", "no \"entries\""},
    {"UnexpectedMember", R"({"format": 1, "entries": {}, "extra": 0})", "unexpected member 'extra'"},
    {"Truncated", R"({"format": 1, "entries": {"a": {"int": 5}, "b": {"str)", "not JSON: parse error at line 1, column 54"},
    {"EntryNotObject", R"({"format": 1, "entries": {"a": 5}})", "entry 'a' is the number 5"},
    {"UnknownType", R"({"format": 1, "entries": {"a": {"bool": true}}})", "unknown type 'bool'"},
    {"IntAsText", R"({"format": 1, "entries": {"a": {"int": "5"}}})", "not an integer"},
    {"IntWithFraction", R"({"format": 1, "entries": {"a": {"int": 5.0}}})", "not an integer"},
    {"IntOutOfRange", R"({"format": 1, "entries": {"a": {"int": 2147483648}}})", "outside the 32-bit range"},
    {"FloatAsText", R"({"format": 1, "entries": {"a": {"float": "0.5"}}})", "not a number"},
    {"StringAsNumber", R"({"format": 1, "entries": {"a": {"string": 3}}})", "not a string"},
    {"DuplicateKey", R"({"format": 1, "entries": {"a": {"int": 1}, "a": {"int": 2}}})", "the key 'a' appears twice"},
    {"NumberOverflow", R"({"format": 1, "entries": {"a": {"float": 1e999}}})", "not JSON"},
    {"InvalidUtf8", "{\"format\": 1, \"entries\": {\"\xff\": {\"int\": 1}}}", "not JSON"},
    // Nested past any stack, so a reader that recursed would crash on every start.
    {"DeeplyNestedEntry", R"({"format": 1, "entries": {"a": )" + std::string(200000, '[') + std::string(200000, ']') + "}}",
     "nested deeper than 32 levels"},
    {"LargerThanAnySettings", R"({"format": 1, "entries": {"a": {"string": ")" + std::string(5 << 20, 'x') + R"("}}})",
     "larger than 4194304 bytes"},
};

// Holds no state; it only gives TEST_P its parameter type.
class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, IsKeptAsideAndReportedAndTheStoreStartsEmpty) {
    const DamagedCase& damaged = GetParam();
    const TemporaryDirectory temp;
    const auto file = temp / "settings.json";
    WriteText(file, damaged.text);

    CapturingLogSink log;
    KeyValueStore store(file);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.dirty());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadText(Damaged(file, 1)), damaged.text);

    const auto errors = log.TextsAt(LogLevel::Error);
    // Exactly one line per damaged file: a second line about the same problem fails here.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(Quoted(file.string())), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(Quoted(Damaged(file, 1).string())), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(damaged.problem), std::string::npos) << errors[0];
    // Some texts are hundreds of kilobytes or more, so an error that quoted its input would break
    // this bound.
    EXPECT_LT(errors[0].size(), 1000u);  // a line, not the damaged text

    // Moving the file aside frees the path, so the store can save normally, and doing so must
    // leave the kept copy alone.
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(file).GetInt("fresh"), 1);
    EXPECT_EQ(ReadText(Damaged(file, 1)), damaged.text);
}

// The generator puts the case name in the test name, so a failure reads as NotJson or DuplicateKey
// instead of an index.
INSTANTIATE_TEST_SUITE_P(KeyValueStore, DamagedFile, ::testing::ValuesIn(kDamagedCases),
                         [](const ::testing::TestParamInfo<DamagedCase>& testCase) { return testCase.param.name; });

TEST(KeyValueStore, ASecondDamagedFileIsKeptAsTheNextFreeNumber) {
    const TemporaryDirectory temp;
    const auto file = temp / "settings.json";
    CapturingLogSink log;
    WriteText(file, "first damage");
    { const KeyValueStore store(file); }
    // The first store moved the file away, so this creates a new one at the same path.
    WriteText(file, "second damage");
    { const KeyValueStore store(file); }
    EXPECT_EQ(ReadText(Damaged(file, 1)), "first damage");
    EXPECT_EQ(ReadText(Damaged(file, 2)), "second damage");
    EXPECT_TRUE(log.Contains(LogLevel::Error, Damaged(file, 2).string()));
    // With 1, 2 and 4 taken, the next file must go to 3: the search takes the first gap, not one
    // past the highest number, and does not replace a file already there.
    WriteText(Damaged(file, 4), "someone else's");
    WriteText(file, "third damage");
    { const KeyValueStore store(file); }
    EXPECT_EQ(ReadText(Damaged(file, 3)), "third damage");
    EXPECT_EQ(ReadText(Damaged(file, 4)), "someone else's");
}

TEST(KeyValueStore, AFloatThatIsNotFiniteDropsItsEntryAndKeepsTheFileAside) {
    const TemporaryDirectory temp;
    const auto file = temp / "settings.json";
    // 1e39 is a finite double but past the largest float.
    const std::string text =
        R"({"format": 1, "entries": {"big": {"float": 1e39}, "coins": {"int": 3}, )"
        R"("edge": {"float": 3.4028235677973366e38}, "max": {"float": 3.4028235e38}, "vol": {"float": -1e300}}})";
    // The limit applies after rounding to float. "edge" lies exactly halfway between the largest
    // float and 2^128, and round-to-even takes it to infinity, so it is dropped. "max" is slightly
    // above the largest float as a double but rounds down to it, so it stays; a plain comparison
    // with the maximum would lose it.
    WriteText(file, text);
    CapturingLogSink log;
    const KeyValueStore store(file);
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_EQ(store.GetFloat("max"), std::numeric_limits<float>::max());
    EXPECT_FALSE(store.HasKey("big"));
    // The two surviving entries are in memory while their file has been moved aside, so they need
    // a Save. A wholly damaged file leaves the store clean, as there is nothing to write.
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(ReadText(Damaged(file, 1)), text);
    const auto errors = log.TextsAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not finite"), std::string::npos) << errors[0];
    // The dropped keys share one line, in sorted order.
    EXPECT_NE(errors[0].find("'big', 'edge', 'vol'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(Damaged(file, 1).string()), std::string::npos) << errors[0];
}

TEST(KeyValueStore, AcceptsAnIntegerWrittenAsAFloat) {
    const TemporaryDirectory temp;
    const auto file = temp / "settings.json";
    // JSON parsers tell 2 from 2.0, so the loader has to accept both for a float. The reverse does
    // not hold: an "int" of 5.0 counts as damage.
    WriteText(file, R"({"format": 1, "entries": {"vol": {"float": 2}}})");
    const KeyValueStore store(file);
    EXPECT_EQ(store.GetFloat("vol"), 2.0f);
}

// Whatever is at the path and is not a regular file (or a link to one) is never read, moved or
// replaced: a pipe would hang the start, a device be read for ever or replaced by a file.
TEST(KeyValueStore, WhatIsNotARegularFileIsReportedAndLeftUntouched) {
    const TemporaryDirectory temp;
    std::filesystem::create_directory(temp / "folder");
    ASSERT_EQ(::mkfifo((temp / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", temp / "null-link");
    std::filesystem::create_symlink(temp / "pipe", temp / "pipe-link");
    const std::filesystem::path paths[] = {temp / "folder", temp / "pipe", "/dev/null", "/dev/zero",
                                           temp / "null-link", temp / "pipe-link"};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        // symlink_status describes the link itself, so a link replaced by a regular file would be
        // noticed; status would follow it.
        const auto before = std::filesystem::symlink_status(path).type();
        CapturingLogSink log;
        KeyValueStore store(path);
        EXPECT_EQ(store.size(), 0u);
        // For a link, the message names the path the store was given, not the one it leads to.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'").append(path.string()).append("' is not a regular file")));
        store.SetInt("coins", 5);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
    }
    // The full listing also proves that neither a temporary file nor a ".damaged-1" was left
    // beside the paths.
    EXPECT_EQ(Listing(temp.path()), (std::vector<std::string>{"folder", "null-link", "pipe", "pipe-link"}));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(KeyValueStore, ALinkIsFollowedAndItsTargetIsWritten) {
    const TemporaryDirectory temp;
    std::filesystem::create_directory(temp / "real");
    const auto target = temp / "real" / "settings.json";
    WriteText(target, R"({"format": 1, "entries": {"coins": {"int": 3}}})");
    std::filesystem::create_symlink(target, temp / "settings.json");
    // This link leads to a file that does not exist yet. Save must create that file, although a
    // plain existence check on the link reports nothing there.
    std::filesystem::create_symlink(temp / "real" / "later.json", temp / "dangling.json");
    {
        KeyValueStore store(temp / "settings.json");
        EXPECT_EQ(store.GetInt("coins"), 3);
        store.SetInt("coins", 4);
        ASSERT_TRUE(store.Save());
        KeyValueStore later(temp / "dangling.json");
        later.SetInt("gems", 1);
        ASSERT_TRUE(later.Save());
    }
    // A rename onto the link's own path would replace the link with a regular file, so Save has to
    // rename onto the file it leads to.
    EXPECT_TRUE(std::filesystem::is_symlink(temp / "settings.json"));
    EXPECT_TRUE(std::filesystem::is_symlink(temp / "dangling.json"));
    EXPECT_EQ(KeyValueStore(target).GetInt("coins"), 4);
    EXPECT_EQ(KeyValueStore(temp / "real" / "later.json").GetInt("gems"), 1);
}

TEST(KeyValueStore, TemporaryFilesOfAnInterruptedSaveAreRemovedAtStart) {
    const TemporaryDirectory temp;
    const auto file = temp / "settings.json";
    WriteText(file, R"({"format": 1, "entries": {"coins": {"int": 3}}})");
    // The pid of a process that has ended, as a killed save's would be.
    const pid_t child = ::fork();
    // `_exit` ends the child without running the exit handlers or flushing the buffers it shares
    // by copy with the test process.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // Three leftovers that differ in one part each: `gone` carries the pid of the ended and reaped
    // child and must be removed, `running` carries this live process's pid and could be a save in
    // progress, and `others` belongs to another settings file. The last two must stay.
    const std::string gone = ".settings.json.tmp-" + std::to_string(child) + "-0";
    const std::string running = ".settings.json.tmp-" + std::to_string(::getpid()) + "-7";
    const std::string others = ".other.json.tmp-" + std::to_string(child) + "-0";
    for (const std::string& name : {gone, running, others}) WriteText(temp / name, "{\"format\": 1, \"ent");

    CapturingLogSink log;
    const KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_EQ(Listing(temp.path()), (std::vector<std::string>{others, running, "settings.json"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "removed 1 temporary file"));
}

TEST(KeyValueStore, AFileWithoutReadPermissionIsReportedAndReplacedOnlyBySave) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file whatever its mode";
    const TemporaryDirectory temp;
    const auto file = temp / "settings.json";
    WriteText(file, R"({"format": 1, "entries": {"a": {"int": 1}}})");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    CapturingLogSink log;
    KeyValueStore store(file);
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    // Read permission comes back only so that the test can see that opening the store left the
    // contents alone.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadText(file), R"({"format": 1, "entries": {"a": {"int": 1}}})");
    store.SetInt("b", 2);
    // The file is still read-only here. Save succeeds because replacing a file by rename needs
    // write permission on the directory, not on the old file.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(file).GetInt("b"), 2);
}

TEST(KeyValueStore, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    const TemporaryDirectory temp;
    const auto directory = temp / "locked";
    std::filesystem::create_directory(directory);
    const auto file = directory / "settings.json";
    WriteText(file, "damaged");
    // Renaming a file needs write permission on its directory, so the damaged file cannot be moved
    // while this holds.
    UnwritableDirectory locked(directory);
    if (!locked.active()) GTEST_SKIP() << "cannot make a directory unwritable here";

    CapturingLogSink log;
    KeyValueStore store(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be kept aside"));
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    locked.Release();
    EXPECT_EQ(ReadText(file), "damaged");
    EXPECT_TRUE(store.dirty());

    // The same store tries again: Save must first move the damaged file aside, which now works,
    // and only then write its own entries to the path.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(Damaged(file, 1)), "damaged");
    EXPECT_EQ(KeyValueStore(file).GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
