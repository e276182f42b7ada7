// hanrender run as a program: where and how the picture is written.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "HanrenderFixture.h"
#include "RenderText.h"
#include "platform/FileFaults.h"

namespace {

using namespace hanrender_test;

// Runs hanrender through the shared fixture and checks where the picture ends up: standard output,
// a pipe, a link's target, an old file or numbered pages. Most tests write a text file into the
// scratch folder, call Run, compare its exit status and err, then read the PNG back with ReadPng.
// The failure cases look instead at what is left in the folder. The interruption test starts the
// program itself, because it needs the process id to send a signal.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// n lines of the letter a.
std::vector<BYTE> ManyLines(std::size_t n, std::size_t width = 1) {
    std::vector<BYTE> text;
    text.reserve(n * (width + 1));
    for (std::size_t i = 0; i < n; ++i) {
        text.insert(text.end(), width, 'a');
        text.push_back('\n');
    }
    return text;
}

TEST_F(HanrenderTest, DashWritesThePictureToStandardOutput) {
    WriteText("in.txt", Bytes(Johab("가\n")));
    ASSERT_EQ(Run({"--columns", "2", "in.txt", "-o", "-"}, true, "", "picture"), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("picture"), p));
    EXPECT_EQ(testfont::ReadParts(p.Glyph(0, 0)), (testfont::Parts{1, 153, 0}));
}

// A pipe (and so a device) is written to, not replaced by a file.
TEST_F(HanrenderTest, WritesIntoAPipeDirectly) {
    WriteText("in.txt", Bytes("b\n"));
    // Opening a pipe for writing normally waits for a reader, so the pipe must exist first and
    // Run's `before` starts cat in the background ahead of hanrender.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(
        Run({"--columns", "2", "in.txt", "-o", "pipe"}, true, "", "", "cat pipe > copy.png &"), 0)
        << err;
    struct stat st {};
    // lstat looks at the name itself; a regular file renamed over the pipe would fail the S_ISFIFO
    // check.
    ASSERT_EQ(::lstat(Path("pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // The reader in the background may still be writing its copy.
    Picture p;
    bool read = false;
    // Up to 200 tries 10 ms apart, about two seconds. A copy that is absent or cut short makes
    // ReadPng return false, so a half-written file is simply tried again.
    for (int wait = 0; wait < 200 && !read; ++wait) {
        read = ReadPng(Path("copy.png"), p);
        if (!read) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ASSERT_TRUE(read);
    ExpectLatin(p, 0, 0, 'b');
}

TEST_F(HanrenderTest, ReplacesTheFileASymbolicLinkNames) {
    WriteText("in.txt", Bytes("b\n"));
    WriteText("target.png", Bytes("old"));
    // The link's target is relative and resolves against the folder holding the link, so it names
    // the target.png just written.
    fs::create_symlink("target.png", Path("link.png"));
    ASSERT_EQ(Run({"in.txt", "-o", "link.png"}), 0) << err;
    EXPECT_TRUE(fs::is_symlink(Path("link.png")));
    Picture p;
    ASSERT_TRUE(ReadPng(Path("target.png"), p));
    ExpectLatin(p, 0, 0, 'b');
}

TEST_F(HanrenderTest, KeepsThePermissionsOfTheFileItReplaces) {
    WriteText("in.txt", Bytes("b\n"));
    WriteText("out.png", Bytes("old"));
    // Owner-only access differs from what a new file gets under a usual umask such as 022, so a
    // replacement made with default permissions would show.
    fs::permissions(Path("out.png"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(Run({"in.txt", "-o", "out.png"}), 0) << err;
    EXPECT_EQ(fs::status(Path("out.png")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(ReadFile(Path("out.png")), "old");
}

// The file system refuses the picture half way: the old file stays whole and
// no temporary is left.
TEST_F(HanrenderTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    // 2000 lines of 20 pixel rows make 40000 rows, enough for the compressed picture to pass the 8
    // KB limit.
    WriteText("in.txt", ManyLines(2000, 80));
    WriteText("out.png", Bytes("old"));
    // Files may grow to 8 KB; the signal that would stop the shell is ignored.
    EXPECT_EQ(Run({"in.txt", "-o", "out.png"}, true, "", "", "trap '' XFSZ; ulimit -f 16;"), 1);
    // An ignored signal stays ignored across exec, so hanrender sees a failing write and can
    // report it instead of being killed.
    EXPECT_EQ(err, "hanrender: out.png: File too large\n");
    EXPECT_EQ(ReadFile(Path("out.png")), "old");
    // ExpectNoOutput refuses any name containing "out", so the old picture has to go first.
    fs::remove(Path("out.png"));
    ExpectNoOutput();
}

TEST_F(HanrenderTest, TooManyLinesForOnePictureGoIntoNumberedPages) {
    const std::size_t perPage = 50000; // libpng's 1000000 rows of 20-pixel rows
    WriteText("in.txt", ManyLines(perPage + 3));
    ASSERT_EQ(Run({"--columns", "1", "in.txt", "-o", "out.png"}), 0) << err;
    EXPECT_EQ(err, "hanrender: in.txt: 50003 lines are more than one picture holds (50000): "
                   "drawn into out-001.png to out-002.png\n");
    EXPECT_FALSE(fs::exists(Path("out.png")));
    Picture first;
    Picture second;
    ASSERT_TRUE(ReadPng(Path("out-001.png"), first));
    ASSERT_TRUE(ReadPng(Path("out-002.png"), second));
    EXPECT_EQ(first.height, 1000000);
    EXPECT_EQ(second.height, 60);
    ExpectLatin(second, 2, 0, 'a');
}

TEST_F(HanrenderTest, PagesCannotGoToOneStream) {
    WriteText("in.txt", ManyLines(50001));
    EXPECT_EQ(Run({"--columns", "1", "in.txt", "-o", "-"}, true, "", "picture"), 1);
    EXPECT_NE(err.find("-: 50001 lines need 2 pictures of at most 50000 lines"), std::string::npos)
        << err;
    // --lines takes what fits.
    EXPECT_EQ(Run({"--columns", "1", "--lines", "50001", "in.txt", "-o", "-"}, true, "", "picture"),
              0)
        << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("picture"), p));
    EXPECT_EQ(p.height, 20);
}

TEST_F(HanrenderTest, LinesBeyondTheEndAreAnError) {
    WriteText("in.txt", Bytes("a\nb\n"));
    EXPECT_EQ(Run({"--lines", "3-4", "in.txt", "-o", "out.png"}), 1);
    EXPECT_EQ(err, "hanrender: in.txt: has 2 line(s); --lines begins at 3\n");
    ExpectNoOutput();
    ASSERT_EQ(Run({"--columns", "1", "--lines", "2-9", "in.txt", "-o", "out.png"}), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    EXPECT_EQ(p.height, 20);
    ExpectLatin(p, 0, 0, 'b');
}

// The text is never replaced by its own picture: by its name, through a
// hard link, or as the first of numbered pages.
TEST_F(HanrenderTest, TheInputIsNeverTheOutput) {
    WriteText("notes.txt", Bytes("b\n"));
    ASSERT_EQ(::link(Path("notes.txt").c_str(), Path("hard.png").c_str()), 0);
    for (const std::string output : {"notes.txt", "hard.png"}) {
        EXPECT_EQ(Run({"notes.txt", "-o", output}), 1) << output;
        EXPECT_EQ(err, "hanrender: " + output +
                           ": is also an input of this run; write the output to another file\n");
        EXPECT_EQ(ReadFile(Path("notes.txt")), "b\n");
    }
    const std::vector<BYTE> text = ManyLines(50001);
    WriteText("out-001.png", text);
    EXPECT_EQ(Run({"--columns", "1", "out-001.png", "-o", "out.png"}), 1);
    EXPECT_NE(err.find("out-001.png: is also an input"), std::string::npos) << err;
    EXPECT_EQ(ReadFile(Path("out-001.png")), std::string(text.begin(), text.end()));
    EXPECT_FALSE(fs::exists(Path("out-002.png")));
}

// A read-only picture is kept unless --force says otherwise; forced, it is
// replaced and stays read-only.
TEST_F(HanrenderTest, AReadOnlyPictureIsReplacedOnlyWhenForced) {
    WriteText("in.txt", Bytes("b\n"));
    WriteText("out.png", Bytes("old"));
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(Path("out.png"), readOnly);
    EXPECT_EQ(Run({"in.txt", "-o", "out.png"}), 1);
    EXPECT_EQ(err, "hanrender: out.png: is read-only; --force replaces it\n");
    EXPECT_EQ(ReadFile(Path("out.png")), "old");
    ASSERT_EQ(Run({"--force", "in.txt", "-o", "out.png"}), 0) << err;
    Picture p;
    ASSERT_TRUE(ReadPng(Path("out.png"), p));
    ExpectLatin(p, 0, 0, 'b');
    EXPECT_EQ(fs::status(Path("out.png")).permissions() & fs::perms::all, readOnly);
}

// Run in this process while syncing the picture or its folder fails: the
// run fails both times; the old picture stays when the file could not be
// synced, and no temporary is left.
TEST_F(HanrenderTest, APictureIsDoneOnlyOnceItAndItsFolderAreSynced) {
    WriteText("in.txt", Bytes("b\n"));
    const std::vector<std::string> args = {"--latin",      latin,       "--hangul",
                                           hangul,         "--special", special,
                                           Path("in.txt"), "-o",        Path("out.png")};
    for (const int call : {0, 1}) {
        WriteText("out.png", Bytes("old"));
        {
            ScopedFileFault fault(FileOp::Sync, call, EIO);
            EXPECT_EQ(RunHanrender(args), 1) << call;
        }
        EXPECT_EQ(ReadFile(Path("out.png")) == "old", call == 0) << call;
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().find(".hanrender-"), std::string::npos);
        }
    }
}

// Interrupted while the picture is being written, it removes its temporary
// file and dies of the signal.
class Interrupted : public HanrenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(Interrupted, RemovesItsTemporaryFile) {
    WriteText("in.txt", ManyLines(60000, 150));
    const std::string program = HANRENDER_PATH;
    const std::vector<std::string> args = {program, "--latin",      latin,   "--hangul",
                                           hangul,  "--special",    special, "--columns",
                                           "150",   Path("in.txt"), "-o",    Path("out.png")};
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    bool sawTemporary = false;
    for (int wait = 0; wait < 5000 && !sawTemporary; ++wait) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            // .out-001.png.hanrender-XXXXXX: named after the page it becomes.
            const std::string name = entry.path().filename().string();
            sawTemporary |= name.starts_with(".out-001.png.hanrender-") && name.size() == 29;
        }
        if (!sawTemporary) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ::kill(pid, GetParam());
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(sawTemporary);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam());
    ExpectNoOutput();
}

// The signal number becomes the last part of the test name, as in RemovesItsTemporaryFile/2 for
// SIGINT.
INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& testInfo) { return std::to_string(testInfo.param); });

} // namespace
