/*
 * Exercises parsing, typed reads and file reading, largely through the text of the errors. A
 * parameterised table feeds Parse with small limits so that short texts can reach them. The value
 * tests build a Value directly and read it through Object, and ReadFileTest gives each of its
 * tests a temporary folder of its own. Many expected errors are fragments or prefixes, so a case
 * names only the part that matters to it.
 */
#include "engine/json/checked_json.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace engine::json {
namespace {

// Nested(3) gives "[[[]]]": the depth is the argument and the length twice that.
std::string Nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

// The name becomes the last part of the test's name, so it must be unique and hold no spaces or
// punctuation.
struct ParseCase {
    const char* name;
    std::string text;
    const char* error;  // a piece of the expected error; empty: the text reads
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, RefusesWhatCannotBeTrusted) {
    const ParseCase& c = GetParam();
    // Only depth and size are set here. refuseRepeatedKeys keeps its default of true, which the
    // RepeatedKey case depends on.
    const Document document = Parse(c.text, Limits{8, 256});
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(document.ok()) << document.error;
    } else {
        EXPECT_FALSE(document.ok());
        EXPECT_TRUE(document.value.is_null());
        EXPECT_NE(document.error.find(c.error), std::string::npos) << document.error;
    }
}

// The limits are 8 levels and 256 bytes. Nine brackets fail at the ninth, column 9, while twelve
// inside a string pass because the scan ignores them there. TooLong is 301 bytes. The empty text
// passes both limits and is refused by the parser itself.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTest,
    ::testing::Values(
        ParseCase{"AtTheDepthLimit", Nested(8), ""},
        ParseCase{"PastTheDepthLimit", Nested(9), "nested deeper than 8 levels at line 1, column 9"},
        ParseCase{"DeepObjects", std::string(9, '{'), "nested deeper than 8"},
        ParseCase{"BracketsInsideTextDoNotCount", R"(["[[[[[[[[[[[[", "\"{{{{{{{{{{{{"])", ""},
        ParseCase{"RepeatedKey", R"({"a": 1, "b": {"c": 1, "c": 2}})", "the key 'c' appears twice"},
        ParseCase{"SameKeyInTwoObjects", R"({"a": {"k": 1}, "b": {"k": 2}})", ""},
        ParseCase{"NotJson", "{\"a\":\n  tru}", "line 2"},
        ParseCase{"Empty", "", "unexpected end of input"},
        ParseCase{"TooLong", std::string(300, ' ') + "1", "longer than 256 bytes"}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

TEST(ParseTest, ErrorsNeverQuoteTheText) {
    // The text may be any file a path led to; its bytes stay out of the log.
    for (const std::string& text : {std::string("root:x:0:0:secret\n"), std::string("{\"a\": tru\x1b[2J}"),
                                   std::string("[1, 2, \"unterminated secret")}) {
        const Document document = Parse(text);
        ASSERT_FALSE(document.ok());
        EXPECT_EQ(document.error.find("secret"), std::string::npos) << document.error;
        EXPECT_EQ(document.error.find("root"), std::string::npos) << document.error;
        EXPECT_EQ(document.error.find('\x1b'), std::string::npos) << document.error;
        // The position must survive the trimming of the message, or the error would not say where
        // to look.
        EXPECT_NE(document.error.find("line 1"), std::string::npos) << document.error;
    }
}

// Two million pairs make 4000000 bytes, under the 8388608 allowed here, so the depth check has to
// answer and not the size check.
TEST(ParseTest, DeepTextIsRefusedWithoutRecursing) {
    // Far deeper than any stack: the scan refuses it before the parser sees it.
    const Document document = Parse(Nested(2'000'000), Limits{64, std::size_t{8} << 20});
    EXPECT_NE(document.error.find("nested deeper than 64"), std::string::npos) << document.error;
}

TEST(ValueReadTest, EachKindChecksItsType) {
    const Value document = Value::parse(R"({"flag": true, "count": 7, "whole": 2.0, "half": 0.5, "name": "x",
        "huge": 1e300, "big": 18446744073709551615, "list": [1], "child": {"a": 1}})");
    // The Object points into document, which therefore has to outlive it. With an empty path,
    // errors start with the bare member name.
    const Object root("", document);
    EXPECT_TRUE(root.ok());
    EXPECT_TRUE(root.Bool("flag").value);
    EXPECT_EQ(root.Integer("count", 0, 10).value, 7);
    // 2.0 is stored as a floating-point number but has no fraction, so it reads as 2.
    EXPECT_EQ(root.Integer("whole").value, 2);
    EXPECT_EQ(root.Number("half", 0.0, 1.0).value, 0.5);
    EXPECT_EQ(root.String("name").value, "x");
    EXPECT_EQ(root.Array("list").value->size(), 1u);
    EXPECT_EQ(root.Child("child").Integer("a").value, 1);
    EXPECT_EQ(root.Child("child").WhereOf("a"), "child.a");

    struct Refusal {
        std::string error;
        const char* expected;
    };
    // "half", "big" and "huge" fail as integers for different reasons: a fraction, a value above
    // the signed 64-bit maximum, and a double beyond 2^53.
    const Refusal refusals[] = {
        {root.Bool("count").error, "count: expected true or false, got the number 7"},
        {root.Integer("count", 0, 5).error, "count: expected a whole number from 0 to 5, got the number 7"},
        {root.Integer("half").error, "half: expected a whole number"},
        {root.Integer("big").error, "big: expected a whole number"},
        {root.Integer("huge").error, "huge: expected a whole number"},
        {root.Number("huge", -1e6, 1e6).error, "huge: expected a finite number from -1000000.0 to 1000000.0, got the number 1e+300"},
        {root.Number("half", 1.0).error, "half: expected a finite number of at least 1.0"},
        {root.Number("name").error, "name: expected a finite number, got the text \"x\""},
        {root.String("list").error, "list: expected a text, got an array"},
        {root.Array("child").error, "child: expected an array, got an object"},
        {root.Child("name").error(), "name: expected an object, got the text \"x\""},
        {root.String("absent").error, "absent: missing"},
        {root.Child("child").Bool("a").error, "child.a: expected true or false"},
    };
    // A prefix match, so the table may leave off the end of a message.
    for (const Refusal& refusal : refusals) EXPECT_EQ(refusal.error.rfind(refusal.expected, 0), 0u) << refusal.error;
}

TEST(ValueReadTest, EnumsAreReadByName) {
    enum class Side { Left, Right };
    const Value document = Value::parse(R"({"good": "right", "bad": "up", "number": 1})");
    const Object root("", document);
    const EnumNames<Side> names = {{"left", Side::Left}, {"right", Side::Right}};
    EXPECT_EQ(root.Enum("good", names).value, Side::Right);
    EXPECT_EQ(root.Enum("bad", names).error, "bad: expected one of left, right, got the text \"up\"");
    // A value that is not a string is refused with the same list of names as an unknown one.
    EXPECT_EQ(root.Enum("number", names).error, "number: expected one of left, right, got the number 1");
    EXPECT_EQ(root.Enum("absent", names).error, "absent: missing");
}

TEST(ValueReadTest, ErrorsShowOnlyAShortPieceOfAValue) {
    const Value document = Value::object({{"long", std::string(10'000, 'a')}, {"deep", Value::parse(Nested(50))}});
    const Object root("entries", document);
    // The 10000 letters are cut to 40 bytes, opening quote included, plus "...".
    EXPECT_LT(root.Integer("long").error.size(), 200u);
    EXPECT_EQ(root.Integer("deep").error, "entries.deep: expected a whole number, got an array");
    // The temporary Value lives to the end of the statement, long enough for the error to be read.
    EXPECT_EQ(Object("", Value(5)).error(), "the document: expected an object, got the number 5");
}

TEST(ValueReadTest, UnknownMembersAreListedInFileOrder) {
    const Value document = Value::parse(R"({"b": 1, "known": 2, "a": 3})");
    EXPECT_EQ(Object("", document).UnknownMembers({"known"}), (std::vector<std::string>{"a", "b"}));
}

class ReadFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "snorf-json-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes here, so the text is written out before the path is
        // returned.
        std::ofstream(folder_ / name) << text;
        return folder_ / name;
    }
    std::filesystem::path folder_;
};

TEST_F(ReadFileTest, ReadsRegularFilesAndLinksToThem) {
    const auto file = Write("a.json", R"({"a": 1})");
    std::filesystem::create_symlink(file, folder_ / "link.json");
    EXPECT_EQ(ReadFile(file).value.at("a"), 1);
    EXPECT_EQ(ReadFile(folder_ / "link.json").value.at("a"), 1);
}

// The pipe has no writer and /dev/zero has no end, so a blocking open or a read to the end would
// hang the test.
TEST_F(ReadFileTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder_ / "folder");
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder_ / "pipe", "not a regular file"},
        {folder_ / "folder", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder_ / "missing.json", "No such file"},
        {Write("big.json", std::string(300, ' ')), "larger than 256 bytes"},
        {Write("empty.json", ""), "unexpected end of input"},
    };
    for (const auto& [path, expected] : cases) {
        const Document document = ReadFile(path, Limits{8, 256});
        // The path must appear whichever stage refuses: "big.json" stops in ReadRegularFile, while
        // "empty.json" is read and then fails in Parse.
        EXPECT_NE(document.error.find(QuotedPath(path)), std::string::npos) << document.error;
        EXPECT_NE(document.error.find(expected), std::string::npos) << document.error;
    }
}

}  // namespace
}  // namespace engine::json
