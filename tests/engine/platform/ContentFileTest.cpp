// How loaders read the files content names: inside the content folder, regular files only,
// bounded in size and nesting, and never a throw whatever the path.
#include "engine/platform/ContentFile.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ef::ContentFile;
using testing::HasSubstr;

// Every test works in a folder named after the process id, so two test processes don't share one.
// SetUp clears it first, because a run that was killed never reached TearDown.
class ContentFileTest : public testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("ef_contentfile_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "art");
        // The temporary stream closes at the end of the statement, so the file is complete on
        // disk. Its length, 6 bytes, is what the cap test below counts on.
        std::ofstream(root_ / "art/a.svg") << "<svg/>";
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(ContentFileTest, PathsResolveInsideTheRootOrAreRefusedWithTheirText) {
    // "levels" is never created, so a base folder need not exist: levels/../art/a.svg reduces to
    // art/a.svg.
    ef::Result<fs::path> ok = ContentFile::Resolve(root_, root_ / "levels", "../art/a.svg");
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(*ok, root_ / "art/a.svg");

    // With this link, ../etc/passwd reduces to etc/passwd under the root and looks inside by its
    // text. Only following the link shows that it leaves.
    fs::create_directory_symlink("/etc", root_ / "etc");
    const struct {
        // A std::string with an explicit length, since a plain C string would end at the NUL and
        // lose the case.
        std::string written;
        const char* expected;
    } refused[] = {
        {"../../../../etc/passwd", "\"../../../../etc/passwd\" leads outside the content folder"},
        {"/etc/passwd", "\"/etc/passwd\" is an absolute path"},
        {"/dev/zero", "\"/dev/zero\" is an absolute path"},
        {"../etc/passwd", "\"../etc/passwd\" leads outside the content folder"},  // a link
        {std::string("a\0b", 3), "holds a NUL character"},
    };
    for (const auto& c : refused) {
        ef::Result<fs::path> r = ContentFile::Resolve(root_, root_ / "levels", c.written);
        ASSERT_FALSE(r) << c.written;
        EXPECT_THAT(r.error(), HasSubstr(c.expected));
    }
    // An empty root holds a developer's file (a fixture) to nothing but normalises.
    ef::Result<fs::path> free = ContentFile::Resolve({}, "/tmp/x", "../y");
    ASSERT_TRUE(free);
    EXPECT_EQ(*free, fs::path("/tmp/y"));
}

TEST_F(ContentFileTest, OnlyRegularFilesUpToTheCapAreReadAndNothingBlocks) {
    fs::create_symlink("/dev/zero", root_ / "zero.json");
    // Opening a FIFO for reading waits for a writer, and none ever comes, so the file's type has
    // to be known before a blocking open.
    ASSERT_EQ(::mkfifo((root_ / "fifo.json").c_str(), 0600), 0);
    {
        std::ofstream big(root_ / "big.wav");
        big.close();
        // 4 << 30 is 2^32, which needs the 64-bit type.
        fs::resize_file(root_ / "big.wav", std::uintmax_t{4} << 30);  // sparse
    }
    const struct {
        const char* file;
        const char* expected;
    } refused[] = {
        {"zero.json", "is not a regular file"}, {"fifo.json", "is not a regular file"},
        {"art", "is not a regular file"},       {"big.wav", "is larger than 64 MiB"},
        {"missing.json", "cannot find"},
    };
    for (const auto& c : refused) {
        ef::Result<std::string> r = ContentFile::Read(root_ / c.file, ContentFile::kMaxSoundBytes);
        ASSERT_FALSE(r) << c.file;
        EXPECT_THAT(r.error(), HasSubstr(c.expected));
        EXPECT_THAT(r.error(), HasSubstr(c.file));
        // Check must refuse whatever Read refuses.
        EXPECT_FALSE(ContentFile::Check(root_ / c.file, ContentFile::kMaxSoundBytes)) << c.file;
    }
    // The cap is inclusive: 6 bytes pass a cap of 6 and fail a cap of 5.
    ef::Result<std::string> svg = ContentFile::Read(root_ / "art/a.svg", 6);
    ASSERT_TRUE(svg) << svg.error();
    EXPECT_EQ(*svg, "<svg/>");
    EXPECT_THAT(ContentFile::Read(root_ / "art/a.svg", 5).error(),
                HasSubstr("larger than 5 bytes"));
}

TEST_F(ContentFileTest, ANameTooLongForTheFileSystemIsAnErrorNotAThrow) {
    // 5000 characters exceed the usual Linux limits for a name (255) and a path (4096). Resolve
    // still accepts it, and the failure surfaces as an error from Read.
    const std::string longName(5000, 'x');
    ef::Result<fs::path> r = ContentFile::Resolve(root_, root_, longName);
    ASSERT_TRUE(r);
    EXPECT_FALSE(ContentFile::Read(*r, ContentFile::kMaxJsonBytes));
    EXPECT_TRUE(ContentFile::Inside(root_, *r));
}

TEST(ContentFileNesting, DeepNestingOutsideStringsIsRefusedAtItsByte) {
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    ef::Status s = ContentFile::CheckJsonNesting(deep);
    ASSERT_FALSE(s);
    // Bytes count from 0, so byte 128 is the 129th bracket, the first one too deep.
    EXPECT_THAT(s.error(), HasSubstr("nests deeper than 128 levels (at byte 128)"));
    // The 500 brackets sit inside a string and don't count. The escaped quote after them must not
    // end that string; the next quote does.
    EXPECT_TRUE(ContentFile::CheckJsonNesting("[\"" + std::string(500, '[') + "\\\"\"]"));
    // Exactly 128 levels pass, and braces count like square brackets.
    EXPECT_TRUE(ContentFile::CheckJsonNesting(std::string(128, '{') + std::string(128, '}')));
}

}  // namespace
