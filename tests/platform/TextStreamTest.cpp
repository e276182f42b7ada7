// DOS text-mode streams.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class TextStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from sharing a file.
        path_ = ::testing::TempDir() + "dalmoe_stream_" + std::to_string(::getpid()) + ".txt";
    }
    void TearDown() override { std::remove(path_.c_str()); }
    // Binary mode puts the bytes on disk unchanged. The temporary stream closes at the end of the
    // statement, so the data is there before the next open, and each call replaces the former
    // contents.
    void WriteRaw(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string ReadRaw() {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Opens the file anew on each call, so one file can be read with several limits. EXPECT is
    // used because ASSERT cannot return from a function that has a result.
    std::vector<std::string> Lines(int n) {
        std::vector<std::string> out;
        TextStreamPtr s = DosOpenScoped(path_.c_str(), "rt");
        EXPECT_TRUE(s);
        // Filled with X because zeros would pass for a terminator that DosGets had not written.
        std::vector<char> buf(static_cast<std::size_t>(n), 'X');
        while (DosGets(buf.data(), n, s.get()) != nullptr) {
            out.emplace_back(buf.data());
        }
        return out;
    }
    std::string path_;
};

TEST_F(TextStreamTest, ReadingDropsEveryCrAndStopsAtCtrlZ) {
    // The literal is split after \x1A because the a and f of "after" are hex digits and would be
    // taken into the escape.
    WriteRaw(std::string("ab\r\ncd\rx\r\r\n\x1A"
                         "after\n",
                         16));
    EXPECT_EQ(Lines(100), (std::vector<std::string>{"ab\n", "cdx\n"}));
    // Text between the last LF and the Ctrl-Z still comes back as a line, without an LF.
    WriteRaw(std::string("one\x1Atwo", 7));
    EXPECT_EQ(Lines(100), (std::vector<std::string>{"one"}));
    WriteRaw("last line without LF");
    EXPECT_EQ(Lines(100), (std::vector<std::string>{"last line without LF"}));
    WriteRaw("");
    EXPECT_TRUE(Lines(100).empty());
}

TEST_F(TextStreamTest, CtrlZEndsTheStreamForGoodWhereverItStands) {
    // Right at the end of the first buffer's worth, and right after it.
    for (const std::size_t at : {std::size_t{4095}, std::size_t{4096}}) {
        // The text behind the mark would raise the count, or show up in the later reads, if the
        // end were forgotten once met.
        WriteRaw(std::string(at, 'a') + "\x1A" + "more\n");
        TextStreamPtr s = DosOpenScoped(path_.c_str(), "rt");
        ASSERT_TRUE(s);
        std::size_t n = 0;
        while (DosGetc(s.get()) != DOS_EOF) {
            ++n;
        }
        EXPECT_EQ(n, at);
        EXPECT_EQ(DosEof(s.get()), 1);
        EXPECT_EQ(DosGetc(s.get()), DOS_EOF) << "nothing after the Ctrl-Z comes back";
        char line[16];
        EXPECT_EQ(DosGets(line, sizeof line, s.get()), nullptr);
    }
}

TEST_F(TextStreamTest, WritingLeavesCrAndCtrlZAsTheyAre) {
    TextStream* s = DosOpen(path_.c_str(), "wt");
    ASSERT_NE(s, nullptr);
    EXPECT_GE(DosPuts("a\r\nb\x1A", s), 0);
    // A plain DosOpen lets the test check the result of the close, which must come before ReadRaw
    // because written bytes may still be buffered.
    EXPECT_EQ(DosClose(s), 0);
    // The LF gets its CR even when one already precedes it, so \r\n becomes \r\r\n.
    EXPECT_EQ(ReadRaw(), "a\r\r\nb\x1A");
}

TEST_F(TextStreamTest, GetsTakesAtMostNMinusOneBytes) {
    WriteRaw("abcdefg\r\nhi\n");
    // With n = 4 three bytes and the terminator fit. The dropped CR takes no room, so "g\n" is one
    // piece; with n = 8 the text fills the buffer and the LF comes back alone.
    EXPECT_EQ(Lines(4), (std::vector<std::string>{"abc", "def", "g\n", "hi\n"}));
    EXPECT_EQ(Lines(8), (std::vector<std::string>{"abcdefg", "\n", "hi\n"}));
}

TEST_F(TextStreamTest, CrsAcrossTheReadBufferAreAllDropped) {
    std::string raw;
    for (int i = 0; i < 3000; ++i) {
        // 9000 bytes in groups of three: a 4096-byte buffer ends first between the two CRs of a
        // group, and the second time between a CR and its LF.
        raw += "\r\r\n";
    }
    WriteRaw(raw);
    const auto lines = Lines(10);
    ASSERT_EQ(lines.size(), 3000u);
    EXPECT_EQ(lines.front(), "\n");
    EXPECT_EQ(lines.back(), "\n");
}

TEST_F(TextStreamTest, BinaryModeKeepsTheBytes) {
    WriteRaw(std::string("a\r\n\x1A"
                         "b",
                         5));
    TextStreamPtr s = DosOpenScoped(path_.c_str(), "rb");
    std::string got;
    // c is an int so that DOS_EOF stays apart from the byte values; 0x1A arrives here as plain
    // data.
    for (int c; (c = DosGetc(s.get())) != DOS_EOF;) {
        got += static_cast<char>(c);
    }
    EXPECT_EQ(got, std::string("a\r\n\x1A"
                               "b",
                               5));
}

TEST_F(TextStreamTest, WritingTurnsLfIntoCrLf) {
    TextStream* s = DosOpen(path_.c_str(), "wt");
    ASSERT_NE(s, nullptr);
    EXPECT_GE(DosPuts("line 1\nline 2\n", s), 0);
    // The result is the character passed in, although two bytes go to the file.
    EXPECT_EQ(DosPutc('\n', s), '\n');
    EXPECT_EQ(DosPutc(0x1A, s), 0x1A);
    EXPECT_EQ(DosClose(s), 0);
    EXPECT_EQ(ReadRaw(), "line 1\r\nline 2\r\n\r\n\x1A");
}

TEST_F(TextStreamTest, WriteErrorsAreReported) {
    // On Linux this device opens normally but refuses written data as if the disk were full.
    TextStream* s = DosOpen("/dev/full", "wt");
    ASSERT_NE(s, nullptr);
    const std::string chunk(1000, 'x');
    int result = 0;
    // One chunk may just sit in the buffer. Up to 20000 bytes force a flush, and the loop stops at
    // the first failure.
    for (int i = 0; i < 20 && result >= 0; ++i) {
        result = DosPuts(chunk.c_str(), s);
    }
    EXPECT_EQ(result, DOS_EOF);
    EXPECT_EQ(DosError(s), 1);
    // The error sticks: later writes fail too, and so does the close.
    EXPECT_EQ(DosPutc('y', s), DOS_EOF);
    EXPECT_EQ(DosClose(s), DOS_EOF);

    // A short write that fits the buffer shows up at the close.
    TextStream* t = DosOpen("/dev/full", "wt");
    ASSERT_NE(t, nullptr);
    // Success here means buffered, not stored, so a caller has to check DosClose as well.
    EXPECT_GE(DosPuts("short\n", t), 0);
    EXPECT_EQ(DosClose(t), DOS_EOF);
}

TEST_F(TextStreamTest, OpenFailures) {
    EXPECT_EQ(DosOpen("/nonexistent-dir/x.txt", "rt"), nullptr);
    EXPECT_EQ(DosOpen("/nonexistent-dir/x.txt", "wt"), nullptr);
    EXPECT_EQ(DosOpen(path_.c_str(), "q"), nullptr);
    EXPECT_EQ(DosOpen(nullptr, "rt"), nullptr);
    EXPECT_EQ(DosGets(static_cast<char*>(nullptr), 10, nullptr), nullptr);
}

} // namespace

// A text-mode read tells the form of the line ends it dropped CRs from.
TEST_F(TextStreamTest, ReadingNotesTheLineEndsItMet) {
    struct Case {
        std::string bytes;
        // A CR directly before an LF counts in crLf, any other in crAlone: "a\rb\r\r\n" has one
        // pair and two lone CRs.
        long crLf, lfAlone, crAlone;
        // firstCr concerns the first LF, so "a\r" leaves it false. endsWithLf looks at the text
        // before the Ctrl-Z.
        bool firstCr, endsWithLf, endMark;
    };
    const Case cases[] = {
        {"a\r\nb\r\n\x1A", 2, 0, 0, true, true, true}, {"a\nb\n", 0, 2, 0, false, true, false},
        {"a\r\nb", 1, 0, 0, true, false, false},       {"a\nb\r\nc\n", 1, 2, 0, false, true, false},
        {"a\rb\r\r\n", 1, 0, 2, true, true, false},    {"a\r", 0, 0, 1, false, false, false},
        {"a\r\x1A", 0, 0, 1, false, false, true},      {"", 0, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        WriteRaw(c.bytes);
        TextStreamPtr s = DosOpenScoped(path_.c_str(), "rt");
        ASSERT_TRUE(s);
        // The counts cover what has been read, so the stream is drained first. A CR last in the
        // file is known to be alone only at the end.
        while (DosGetc(s.get()) != DOS_EOF) {
        }
        const TextLineEnds ends = DosLineEnds(s.get());
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ends.crLf, c.crLf);
        EXPECT_EQ(ends.lfAlone, c.lfAlone);
        EXPECT_EQ(ends.crAlone, c.crAlone);
        EXPECT_EQ(ends.firstEndsWithCr, c.firstCr);
        EXPECT_EQ(ends.endsWithLf, c.endsWithLf);
        EXPECT_EQ(ends.endMark, c.endMark);
    }
}
