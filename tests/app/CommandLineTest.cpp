/*
 * Checks how the command line is turned into settings: each case hands Parse an argument list and
 * compares the outcome, and then either the filled fields or the exact error text.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tarvel;

// Gives the flags in one call, so a flag that swallowed its neighbour's value would show up. Level
// 0 is used because it is a valid id that must stay distinct from "not given".
TEST(CommandLine, ReadsEveryFlag) {
    std::vector<const char*> argv{"tarvel", "--headless", "--frames", "600", "--data", "/tmp/d", "--screenshot",
                                  "shot.png", "--input", "play.txt", "--level", "0"};
    CommandLine cl;
    std::string error;
    ASSERT_EQ(CommandLine::Parse(int(argv.size()), argv.data(), cl, error), CommandLine::Outcome::Run) << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 600);
    EXPECT_EQ(cl.dataDir, "/tmp/d");
    EXPECT_EQ(cl.screenshot, "shot.png");
    EXPECT_EQ(cl.input, "play.txt");
    EXPECT_EQ(cl.level, 0);

    // With only the program name, frames and level keep -1, a value that the error cases below
    // show cannot be typed in.
    CommandLine none;
    std::vector<const char*> bare{"tarvel"};
    ASSERT_EQ(CommandLine::Parse(1, bare.data(), none, error), CommandLine::Outcome::Run);
    EXPECT_FALSE(none.headless);
    EXPECT_EQ(none.frames, -1);
    EXPECT_EQ(none.level, -1);
}

// Wrong values are quoted back in the message. "1x" shows that a number with trailing text is
// refused, and the last case that help is reported even after another flag, with no error text.
TEST(CommandLine, BadArgumentsAreNamed) {
    struct Case { std::vector<const char*> args; CommandLine::Outcome outcome; const char* error; };
    for (auto& c : std::vector<Case>{
             {{"--frames", "ten"}, CommandLine::Outcome::Error, "--frames needs a whole number, not 'ten'"},
             {{"--frames", "-1"}, CommandLine::Outcome::Error, "--frames needs a whole number, not '-1'"},
             {{"--level", "-2"}, CommandLine::Outcome::Error, "--level needs a level id (0 is the first level), not '-2'"},
             {{"--level", "1x"}, CommandLine::Outcome::Error, "--level needs a level id (0 is the first level), not '1x'"},
             {{"--screenshot"}, CommandLine::Outcome::Error, "--screenshot needs a value"},
             {{"--input"}, CommandLine::Outcome::Error, "--input needs a value"},
             {{"--fullscreen"}, CommandLine::Outcome::Error, "unknown argument '--fullscreen'"},
             {{"--headless", "-h"}, CommandLine::Outcome::Help, ""},
         }) {
        // The program's name goes first, as in a real argv; the cases hold only what follows it.
        std::vector<const char*> argv{"tarvel"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        CommandLine cl;
        std::string error;
        EXPECT_EQ(CommandLine::Parse(int(argv.size()), argv.data(), cl, error), c.outcome) << c.args[0];
        EXPECT_EQ(error, c.error) << c.args[0];
    }
}
