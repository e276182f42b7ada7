// The command line: options, Qt's options with their values, files.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace {

// The list is copied into a vector to give the parser a contiguous range. The copied pointers
// refer to the callers' string literals, which outlive the call.
CommandLine Parse(std::initializer_list<const char*> args) {
    const std::vector<const char*> v(args);
    return ParseCommandLine(v);
}

using Files = std::vector<std::string>;

TEST(CommandLineTest, NoArgumentsOpenNothing) {
    const CommandLine line = Parse({});
    EXPECT_TRUE(line.files.empty());
    EXPECT_EQ(line.zoom, 0);
    EXPECT_FALSE(line.bad || line.help || line.version);
}

// The 3 belongs to --zoom and must not turn up among the files; spaces and non-ASCII bytes in a
// name pass unchanged.
TEST(CommandLineTest, FilesInTheirOrderBetweenOptions) {
    const CommandLine line = Parse({"a.txt", "--zoom", "3", "/tmp/b c.txt", "한글.txt"});
    EXPECT_EQ(line.files, (Files{"a.txt", "/tmp/b c.txt", "한글.txt"}));
    EXPECT_EQ(line.zoom, 3);
    EXPECT_FALSE(line.bad);
}

TEST(CommandLineTest, QtOptionsTakeTheirValuesAlong) {
    // An option that takes a value must swallow the next argument, or "offscreen" would be opened
    // as a file. -reverse takes none, so -display after it is still read as an option.
    const CommandLine line = Parse({"-platform", "offscreen", "--style", "fusion", "-reverse",
                                    "-display", ":1", "x.txt", "-qwindowgeometry", "10x10"});
    EXPECT_EQ(line.files, (Files{"x.txt"}));
    EXPECT_FALSE(line.bad);
}

TEST(CommandLineTest, DoubleDashEndsTheOptions) {
    // The first "--" is dropped and ends option parsing; the second one is then an ordinary file
    // name.
    const CommandLine line = Parse({"--", "-notes.txt", "--zoom", "--"});
    EXPECT_EQ(line.files, (Files{"-notes.txt", "--zoom", "--"}));
    EXPECT_EQ(line.zoom, 0);
}

TEST(CommandLineTest, StandardInputAndEmptyNamesAreNoFiles) {
    EXPECT_TRUE(Parse({"-", ""}).files.empty());
}

TEST(CommandLineTest, ZoomForms) {
    struct Case {
        std::vector<const char*> args;
        int zoom;
        bool bad;
    };
    // Both spellings accept the same range: 8 is taken, 0 and 9 are refused. A refused, malformed
    // or missing value sets bad and leaves zoom at 0.
    const Case cases[] = {
        {{"--zoom=2"}, 2, false}, {{"--zoom", "8"}, 8, false}, {{"--zoom", "9"}, 0, true},
        {{"--zoom=0"}, 0, true},  {{"--zoom=2x"}, 0, true},    {{"--zoom="}, 0, true},
        {{"--zoom"}, 0, true},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.zoom, c.zoom) << c.args[0];
        EXPECT_EQ(line.bad, c.bad) << c.args[0];
    }
}

TEST(CommandLineTest, VersionAndHelp) {
    EXPECT_TRUE(Parse({"x", "--version"}).version);
    EXPECT_TRUE(Parse({"-h"}).help);
    EXPECT_TRUE(Parse({"--help"}).help);
}

} // namespace
