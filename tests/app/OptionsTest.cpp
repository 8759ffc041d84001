#include <gtest/gtest.h>

#include "app/Options.hpp"

namespace ef::app {
namespace {

TEST(Options, ParsesEveryFlag) {
    ParseResult r = ParseOptions({"--headless", "--frames", "120", "--save-dir", "/tmp/s", "--content", "/tmp/c"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.saveDir, "/tmp/s");
    EXPECT_EQ(r.options.contentDir, "/tmp/c");
}

TEST(Options, RejectsWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {{"--fullscreen"}, "unknown option \"--fullscreen\""},
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
             {{"--frames", "-3"}, "--frames needs a whole number of frames, not \"-3\""},
             {{"--save-dir"}, "--save-dir needs a value"},
         }) {
        EXPECT_EQ(ParseOptions(c.args).error, c.error);
    }
}

}  // namespace
}  // namespace ef::app
