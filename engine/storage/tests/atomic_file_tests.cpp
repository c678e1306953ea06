/*
 * Checks that WriteFileAtomically either puts the complete new contents at the path or returns
 * false with the old target intact, and that ReadWholeFile returns all the bytes or nullopt.
 * Failures come from real filesystem conditions: a locked directory, a directory in the target's
 * place, a file-size limit and a parent that is a file. After such a failure the tests look at the
 * error text and at what is left on disk, where a directory listing would expose a forgotten
 * temporary. State shared by the whole process, such as the current directory, is put back before
 * a check can leave the test.
 */
#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/storage/tests/test_support.h"

namespace engine {
namespace {

using engine::testing::Listing;
using engine::testing::ReadText;
using engine::testing::TemporaryDirectory;
using engine::testing::UnwritableDirectory;
using engine::testing::WriteText;

TEST(WriteFileAtomically, WritesANewFileAndCreatesItsParents) {
    const TemporaryDirectory temp;
    const auto path = temp / "a" / "b" / "settings.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "hello", &error)) << error;
    EXPECT_EQ(ReadText(path), "hello");
    EXPECT_TRUE(error.empty());
}

TEST(WriteFileAtomically, ReplacesTheOldFileAndLeavesNoTemporaryBehind) {
    const TemporaryDirectory temp;
    const auto path = temp / "settings.json";
    // The old text is longer than the new one, so writing over it without truncating would leave a
    // tail after "new".
    WriteText(path, "old contents that are longer");
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadText(path), "new");
    // Comparing the whole listing finds a leftover temporary whatever its name is.
    EXPECT_EQ(Listing(temp.path()), std::vector<std::string>{"settings.json"});
}

TEST(WriteFileAtomically, WritesEmptyAndBinaryContents) {
    const TemporaryDirectory temp;
    const auto path = temp / "data.bin";
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(ReadText(path), "");
    // The explicit length 5 keeps the zero byte; without it the string would end after "a".
    const std::string binary("a\0b\xff\n", 5);
    ASSERT_TRUE(WriteFileAtomically(path, binary));
    EXPECT_EQ(ReadWholeFile(path), binary);
}

TEST(WriteFileAtomically, WritesARelativePathInTheCurrentDirectory) {
    const TemporaryDirectory temp;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    const bool written = WriteFileAtomically("relative.txt", "here");
    // Restored before ASSERT_TRUE, which returns on failure and would leave the process in a
    // directory that temp is about to remove.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadText(temp / "relative.txt"), "here");
}

TEST(WriteFileAtomically, KeepsTheOldFileWhenTheDirectoryIsNotWritable) {
    const TemporaryDirectory temp;
    const auto directory = temp / "locked";
    std::filesystem::create_directory(directory);
    const auto path = directory / "settings.json";
    WriteText(path, "old");
    // The old file must be written before the lock. Being declared after temp, the lock is also
    // released first, so temp can delete the tree even when the test ends early.
    UnwritableDirectory locked(directory);
    if (!locked.active()) GTEST_SKIP() << "cannot make a directory unwritable here";

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", &error));
    // Only the directory is locked, not settings.json, so an implementation that wrote in place
    // would succeed here and lose "old".
    EXPECT_NE(error.find("temporary"), std::string::npos) << error;
    locked.Release();
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(Listing(directory), std::vector<std::string>{"settings.json"});
}

TEST(WriteFileAtomically, KeepsTheTargetAndRemovesTheTemporaryWhenRenameFails) {
    const TemporaryDirectory temp;
    const auto path = temp / "settings.json";
    std::filesystem::create_directory(path);  // rename(2) cannot put a file over a directory
    WriteText(path / "inside.txt", "untouched");

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", &error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ReadText(path / "inside.txt"), "untouched");
    EXPECT_EQ(Listing(temp.path()), std::vector<std::string>{"settings.json"});
}

// A file-size limit makes write(2) fail part way, as a full disk would.
TEST(WriteFileAtomically, KeepsTheOldFileAndRemovesTheTemporaryWhenWritingFails) {
    const TemporaryDirectory temp;
    const auto path = temp / "settings.json";
    WriteText(path, "old");

    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Copying the limits keeps the hard limit as it was, so the soft limit can be raised again
    // afterwards without privileges.
    rlimit small = previous;
    small.rlim_cur = 1024;
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // write(2) returns an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // Of the 4096 bytes only the first 1024 fit under the limit. The result is stored and checked
    // later, because the limit also applies to any other file this process writes.
    const bool written = WriteFileAtomically(path, std::string(4096, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(Listing(temp.path()), std::vector<std::string>{"settings.json"});
}

TEST(WriteFileAtomically, FailsWhenAParentIsAFile) {
    const TemporaryDirectory temp;
    WriteText(temp / "file", "x");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(temp / "file" / "settings.json", "new", &error));
    EXPECT_NE(error.find("cannot create directory"), std::string::npos) << error;
    EXPECT_FALSE(WriteFileAtomically(temp / "file" / "settings.json", "new"));  // no error wanted
    EXPECT_EQ(ReadText(temp / "file"), "x");
}

TEST(WriteFileAtomically, RefusesAPathWithoutAFileName) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically("", "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST(ReadWholeFile, ReadsNothingForAMissingFileOrADirectory) {
    const TemporaryDirectory temp;
    std::string error;
    EXPECT_EQ(ReadWholeFile(temp / "missing", &error), std::nullopt);
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // On Linux a directory can be opened read-only and fails only when read, a later point than
    // for a missing file.
    EXPECT_EQ(ReadWholeFile(temp.path(), &error), std::nullopt);
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(ReadWholeFile, ReadsALargeFileWhole) {
    const TemporaryDirectory temp;
    std::string large;
    // The numbers 0 to 99999 give 10 + 180 + 2700 + 36000 + 450000 = 488890 bytes. The digits keep
    // changing, so a lost or repeated block would show in the comparison.
    for (int i = 0; i < 100000; ++i) large += std::to_string(i);
    WriteText(temp / "large", large);
    EXPECT_EQ(ReadWholeFile(temp / "large"), large);
}

}  // namespace
}  // namespace engine
