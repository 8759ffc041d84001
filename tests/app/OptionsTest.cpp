/*
 * Checks how ParseOptions turns a list of arguments into either filled options or one error
 * message. Successful parses are tested for an empty error first and then field by field; refused
 * ones are compared with the message's full text, so rewording a message means changing the table
 * here too. No process is started and no file is opened: the paths and names are plain strings
 * that need not exist.
 */
#include <gtest/gtest.h>

#include "app/Options.hpp"

namespace ef::app {
namespace {

TEST(Options, ParsesEveryFlag) {
    ParseResult r = ParseOptions(
        {"--headless", "--frames", "120", "--save-dir", "/tmp/s", "--content", "/tmp/c"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.saveDir, "/tmp/s");
    EXPECT_EQ(r.options.contentDir, "/tmp/c");

    // The flags are spread over several calls because --level, --map and --scene each name the
    // first scene and are refused together.
    ParseResult level = ParseOptions({"--level", "7", "--solution", "s.json", "--late-jumps",
                                      "0.15", "--dev", "--analytics", "--stats"});
    ASSERT_EQ(level.error, "");
    EXPECT_FLOAT_EQ(level.options.solutionJumpDelay, 0.15f);
    EXPECT_EQ(level.options.level, 7);
    EXPECT_EQ(level.options.solution, "s.json");
    EXPECT_TRUE(level.options.dev);
    EXPECT_TRUE(level.options.analytics);
    EXPECT_TRUE(level.options.stats);

    ParseResult map = ParseOptions({"--map", "showcase_mechanisms", "--solution", "s.json"});
    ASSERT_EQ(map.error, "");
    EXPECT_EQ(map.options.map, "showcase_mechanisms");
    // level is empty, not zero, when --level was not given, so it can be tested like a bool.
    EXPECT_FALSE(map.options.level);

    ParseResult arena = ParseOptions({"--scene", "StickClashModeScene"});
    ASSERT_EQ(arena.error, "");
    EXPECT_EQ(arena.options.scene, "StickClashModeScene");
}

TEST(Options, RejectsWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Each row is meant to break one rule. Ranges are tried just outside their ends (0 and 151 for
    // levels 1 to 150), and a number out of range gets the same message as text that is no number.
    // Flags that depend on another are given it when their value is under test: "--page 0" comes
    // with --analytics, while "--page 2" is a good value refused for lack of it.
    for (const Case& c : std::vector<Case>{
             {{"--fullscreen"}, "unknown option \"--fullscreen\""},
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
             {{"--frames", "-3"}, "--frames needs a whole number of frames, not \"-3\""},
             {{"--save-dir"}, "--save-dir needs a value"},
             {{"--save-dir", ""}, "--save-dir needs a folder, not an empty name"},
             {{"--content", ""}, "--content needs a folder, not an empty name"},
             {{"--level", "0"}, "--level needs a level number from 1 to 150, not \"0\""},
             {{"--level", "151"}, "--level needs a level number from 1 to 150, not \"151\""},
             {{"--solution", "s.json"},
              "--solution needs --level N or --map NAME (what it solves)"},
             {{"--map", ""}, "--map needs a map's name (a file of content/levels without .tmj)"},
             {{"--map", "showcase", "--level", "3"},
              "--map names the first scene, as --level, --scene and --home do; give one"},
             {{"--home", "--map", "showcase"},
              "--map names the first scene, as --level, --scene and --home do; give one"},
             {{"--level", "3", "--solution", "s.json", "--late-jumps", "1.5"},
              "--late-jumps needs seconds from 0 to 1, not \"1.5\""},
             {{"--level", "3", "--solution", "s.json", "--late-jumps", "soon"},
              "--late-jumps needs seconds from 0 to 1, not \"soon\""},
             {{"--level", "3", "--late-jumps", "0.15"},
              "--late-jumps needs --solution FILE (the jumps it delays)"},
             {{"--page", "0", "--analytics"}, "--page needs a page number from 1, not \"0\""},
             {{"--page", "2"}, "--page needs --analytics (it pages the queued events)"},
             {{"--scene"}, "--scene needs a value"},
             {{"--level", "3", "--scene", "StickClashModeScene"},
              "--level and --scene each name the first scene; give one"},
         }) {
        // A failed row does not stop the loop, and the expected message printed with it tells
        // which row it was.
        EXPECT_EQ(ParseOptions(c.args).error, c.error);
    }
}

}  // namespace
}  // namespace ef::app
