// mkfonts as a user runs it: one line "mkfonts: FILE: reason" for every
// failure, the exit codes its help names, and --version.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"

namespace {

struct ToolRun {
    // Stays -1 when the pipe can't be opened or a signal ends the tool, so it equals none of the
    // exit codes tested below.
    int status = -1;
    std::string output; // standard output and standard error
};

// The arguments reach the shell unquoted, so a path with a space would split in two. The
// redirection joins standard error to the one stream popen reads.
ToolRun Mkfonts(const std::string& args) {
    ToolRun run;
    const std::string command = std::string(MKFONTS_PATH) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> chunk{};
    // fgets takes at most 4095 characters a call; a longer line arrives in pieces, which the
    // appending joins again.
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) {
        run.output += chunk.data();
    }
    // pclose waits for the child and returns a wait status, not the exit code: an exit with 2
    // comes back as 0x200, from which WEXITSTATUS takes the 2.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(MkfontsCommandLine, AMissingFileIsOneLineWithTheSystemsReason) {
    const ToolRun run = Mkfonts("--report /nonexistent-dalmoe-dir");
    EXPECT_EQ(run.status, 1);
    // Compares the whole output, so a second line of any kind fails too.
    EXPECT_EQ(run.output,
              "mkfonts: /nonexistent-dalmoe-dir/HANGUL.FNT: No such file or directory\n");
}

TEST(MkfontsCommandLine, AFolderThatCannotBeMadeIsNoRawException) {
    const ToolRun run = Mkfonts("/proc/dalmoe-fonts");
    EXPECT_EQ(run.status, 1);
    // Searching backwards from position 0 can match only at the start: 0 means the output begins
    // with this text, npos that it doesn't.
    EXPECT_EQ(run.output.rfind("mkfonts: /proc/dalmoe-fonts: ", 0), 0u) << run.output;
    EXPECT_EQ(run.output.find("filesystem error"), std::string::npos) << run.output;
}

TEST(MkfontsCommandLine, UsageErrorsExitWithTwoAndHelpNamesTheCodes) {
    const ToolRun bad = Mkfonts("--no-such-option");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.output.rfind("mkfonts: unknown arguments\n", 0), 0u) << bad.output;

    const ToolRun help = Mkfonts("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Exit status: 0 done; 1 "), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("2 a usage error"), std::string::npos);
}

TEST(MkfontsCommandLine, TraceOfAFaceOutsideTheCatalogueIsAUsageError) {
    const ToolRun run = Mkfonts("--trace ENGLISH.FNT");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "mkfonts: ENGLISH.FNT: not a Hangul face of the catalogue\n");
}

TEST(MkfontsCommandLine, LookAlikeSheetsAreAPictureForEachHangulFile) {
    const TempFolder folder("mkfonts-lookalikes");
    const auto out = folder.Root() / "sheets";
    const ToolRun run =
        Mkfonts("--lookalikes " + std::string(DALMOE_FONT_DIR) + " " + out.string());
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* file : {"HANGUL", "HANHWP", "HANGODIC", "HANSAM", "HAN_1"}) {
        std::ifstream png(out / (std::string(file) + ".FNT-lookalikes.png"), std::ios::binary);
        // Eight zero bytes stay as they are if the picture can't be opened, so a missing file
        // fails the comparison under its own name.
        std::string signature(8, '\0');
        png.read(signature.data(), 8);
        EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << file;
    }
}

TEST(MkfontsCommandLine, VersionNamesTheRelease) {
    const ToolRun run = Mkfonts("--version");
    EXPECT_EQ(run.status, 0);
    // Only the prefix is fixed, so a new release number doesn't break the test.
    EXPECT_EQ(run.output.rfind("mkfonts (dalmoe) ", 0), 0u) << run.output;
}

} // namespace
#include "TempFolder.h"
