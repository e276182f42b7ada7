// hanconv run as a program: arguments, files, exit status and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "IconvText.h"
#include "SampleText.h"
#include "codes/JohabLiteral.h"
#include "codes/TextCode.h"

#include "ShellQuoted.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Stays outside the range of exit statuses, so a run that did not end normally can't match an
    // expected one.
    int status = -1;
    std::string out;
    std::string err;
};

class HanconvProgram : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.Path(name); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        return folder_.Write(name, bytes);
    }

    static std::string Read(const std::string& path) { return ReadBytes(path); }

    // Runs hanconv with a shell command line after the program name; standard
    // input from `input` when given.
    // `shell`, when given, comes first in the shell command (limits, traps);
    // `output`, when given, takes standard output instead of a file read back.
    RunResult Hanconv(const std::string& arguments, const std::string* input = nullptr,
                      const std::string& shell = "", const std::string& output = "") {
        const std::string out = output.empty() ? Path("stdout") : output;
        const std::string err = Path("stderr");
        std::string command = shell + ShellQuoted(HANCONV_BINARY) + " " + arguments;
        if (input) {
            command += " < " + ShellQuoted(Write("stdin", *input));
        }
        command += " > " + ShellQuoted(out) + " 2> " + ShellQuoted(err);
        RunResult r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = output.empty() ? Read(out) : "";
        r.err = Read(err);
        return r;
    }

    // Starts hanconv converting the FIFO `fifo` into `out` (a file named
    // out), signal `ignored` ignored when not 0, and waits until its temporary
    // file .out.hanconv-XXXXXX is there: by then its signals are set up.
    pid_t StartOnFifo(const std::string& fifo, const std::string& out, int ignored = 0) const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (ignored != 0) {
                ::signal(ignored, SIG_IGN);
            }
            ::execl(HANCONV_BINARY, HANCONV_BINARY, "-f", "johab", "-t", "ks", "-o", out.c_str(),
                    fifo.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        bool tempSeen = false;
        for (int wait = 0; pid > 0 && wait < 500 && !tempSeen; ++wait) {
            for (const auto& entry : fs::directory_iterator(folder_.Root())) {
                tempSeen |= entry.path().filename().string().starts_with(".out.hanconv-");
            }
            ::usleep(10000);
        }
        EXPECT_TRUE(tempSeen);
        return pid;
    }

    bool OnlyExpectedFilesIn(std::initializer_list<std::string> names) const {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder_.Root())) {
            const std::string name = entry.path().filename().string();
            if (name == "stdout" || name == "stderr" || name == "stdin") {
                continue;
            }
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                ADD_FAILURE() << "unexpected file " << name;
                return false;
            }
            ++count;
        }
        return count == names.size();
    }

private:
    TempFolder folder_{"hanconv"};
};

TEST_F(HanconvProgram, RoundTripsThroughEveryCodeByNameAndNumber) {
    const std::string utf8 = sample::kUtf8;
    const std::string file = Write("in.txt", utf8);
    const char* names[] = {"johab", "samsung", "geumseong", "dokkaebi", "ksj", "euc-kr", "7bit"};
    for (int code = 1; code <= 7; ++code) {
        SCOPED_TRACE(names[code - 1]);
        const std::string coded = Path(std::string(names[code - 1]) + ".txt");
        RunResult r = Hanconv("-f utf-8 -t " + std::string(names[code - 1]) + " -o " +
                              ShellQuoted(coded) + " " + ShellQuoted(file));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        r = Hanconv("-f " + std::to_string(code) + " -t UTF-8 " + ShellQuoted(coded));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, utf8);
        // --detect names the code the file is in.
        r = Hanconv("--detect " + ShellQuoted(coded));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string prefix = coded + ": " + names[code - 1] + " ";
        ASSERT_EQ(r.out.substr(0, prefix.size()), prefix) << r.out;
        EXPECT_GE(std::stod(r.out.substr(prefix.size())), 0.5) << r.out;
    }
    RunResult r = Hanconv("--detect " + ShellQuoted(file));
    EXPECT_EQ(r.out.substr(0, file.size() + 8), file + ": utf-8 ");
    // "ks" is the KS code too.
    const std::string viaKs = Hanconv("-f utf-8 -t ks " + ShellQuoted(file)).out;
    EXPECT_EQ(viaKs, Hanconv("-f utf-8 -t 6 " + ShellQuoted(file)).out);
}

TEST_F(HanconvProgram, ReadsStandardInputAndSeveralFiles) {
    const std::string input = "가a\n";
    RunResult r = Hanconv("-f utf-8 -t euc-kr", &input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\xB0\xA1"
                     "a\n");
    const std::string a = Write("a", "\xB0\xA1\n");
    const std::string b = Write("b", "\xC7\xD1");
    r = Hanconv("-f ks -t utf-8 " + ShellQuoted(a) + " " + ShellQuoted(b));
    EXPECT_EQ(r.out, "가\n한");
    // --detect takes "-" for standard input too.
    const std::string ks = "\xB0\xA1\xC7\xD1\xB1\xDB\n";
    r = Hanconv("--detect -", &ks);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 10), "-: euc-kr ") << r.out;
}

TEST_F(HanconvProgram, NoEquivalentIsAnErrorNamingFileLineAndColumn) {
    const std::string file = Write("j.txt", "ab\n" + std::string(Johab("x갸").view()) + "\n");
    RunResult r = Hanconv("-f johab -t 7bit " + ShellQuoted(file));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(file + ":2:2: cannot convert"), std::string::npos) << r.err;
    // With -c it becomes what the editor writes, and the count goes to standard error.
    r = Hanconv("-c -f johab -t 7bit " + ShellQuoted(file));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ab\nx\x88\xA1\n");
    EXPECT_EQ(r.err, "hanconv: 1 character without equivalent written as the editor writes them\n");
    r = Hanconv("-c -f johab -t samsung " + Write("s.txt", "\xD4\xA1z"));
    EXPECT_EQ(r.out, "  z");
    // Lines are counted in each file from its start.
    const std::string first = Write("first.txt", "ok\nok\n");
    r = Hanconv("-f johab -t 7bit " + ShellQuoted(first) + " " + ShellQuoted(file));
    EXPECT_NE(r.err.find(file + ":2:2: cannot convert"), std::string::npos) << r.err;
}

TEST_F(HanconvProgram, WarnsWhereSevenBitOutputReadsBackAsHangul) {
    const std::string file = Write("e.txt", "an eBay offer\nok\nSUM_x = {y}\n");
    RunResult r = Hanconv("-f utf-8 -t 7bit " + ShellQuoted(file));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "an eBay offer\nok\nSUM_x = {y}\n");
    EXPECT_EQ(r.err, "hanconv: " + file + ":1:4: warning: \"eB\" will read back as Hangul " +
                         "from the 7-bit code\nhanconv: " + file + ":3:4: warning: \"_x\" will " +
                         "read back as Hangul from the 7-bit code\nhanconv: " + file +
                         ":3:9: warning: \"{y\" will read back as Hangul from the 7-bit code\n");
    // Past twenty places the rest are counted.
    std::string many;
    for (int i = 0; i < 25; ++i) {
        many += "aB\n";
    }
    r = Hanconv("-f johab -t 7bit " + ShellQuoted(Write("m.txt", many)));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("m.txt:20:1: warning"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("m.txt:21:1: warning"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("m.txt: warning: 5 more places"), std::string::npos) << r.err;
}

TEST_F(HanconvProgram, FailedRunLeavesTheOutputFileAsItWas) {
    const std::string out = Write("out.txt", "precious\n");
    const std::string bad = Write("bad.txt", "fine line\n" + std::string(Johab("갸").view()));
    RunResult r = Hanconv("-f johab -t 7bit -o " + ShellQuoted(out) + " " + ShellQuoted(bad));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Read(out), "precious\n");
    EXPECT_TRUE(OnlyExpectedFilesIn({"out.txt", "bad.txt"}));
    // A good run replaces it, and keeps its permissions.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string good = Write("good.txt", "fine\n");
    r = Hanconv("-f johab -t 7bit -o " + ShellQuoted(out) + " " + ShellQuoted(good));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(out), "fine\n");
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(OnlyExpectedFilesIn({"out.txt", "bad.txt", "good.txt"}));
}

TEST_F(HanconvProgram, DevicesAreWrittenDirectly) {
    const std::string in = Write("in.txt", "abc\n");
    RunResult r = Hanconv("-f 1 -t 6 -o /dev/null " + ShellQuoted(in));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(HanconvProgram, ErrorsGiveAMessageAndANonzeroStatus) {
    const std::string in = Write("in.txt", "abc\n");
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"-f klingon -t johab " + ShellQuoted(in), "unknown code \"klingon\""},
        {"-f johab -t 9 " + ShellQuoted(in), "unknown code \"9\""},
        {"-f johab " + ShellQuoted(in), "-t TO"},
        {"-f johab -t ks " + ShellQuoted(Path("missing.txt")), "missing.txt: No such file"},
        {"-f johab -t ks " + ShellQuoted(Path("")), "Is a directory"},
        {"-f johab -t ks -o /dev/full " + ShellQuoted(in), "/dev/full: write error"},
        {"-f johab -t ks -o " + ShellQuoted(Path("no/dir/out")) + " " + ShellQuoted(in),
         "No such file"},
        {"--detect " + ShellQuoted(Path("missing.txt")), "No such file"},
        {"-x", "unknown option -x"},
        {"--readable-jamo -f johab -t ks " + ShellQuoted(in), "--readable-jamo is for -t utf-8"},
    };
    for (const auto& c : cases) {
        const RunResult r = Hanconv(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
    }
    // Whatever goes to standard output, a failed write is an error.
    for (const std::string& arguments :
         std::vector<std::string>{"--help", "-l", "--version", "--detect " + ShellQuoted(in),
                                  "-f johab -t ks " + ShellQuoted(in)}) {
        const RunResult r = Hanconv(arguments, nullptr, "", "/dev/full");
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.err, "hanconv: standard output: write error: No space left on device\n")
            << arguments;
    }
}

TEST_F(HanconvProgram, ListsTheCodesWithTheirKoreanNames) {
    const RunResult r = Hanconv("-l");
    EXPECT_EQ(r.status, 0);
    // The number in the list is the one that -f and -t accept.
    EXPECT_NE(r.out.find("1  johab"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("상용 조합형"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("7Bits 완성형"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("euc-kr"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("utf-8"), std::string::npos) << r.out;
}

TEST_F(HanconvProgram, DetectsPlainAsciiAsUtf8) {
    const std::string plain = Write("plain.txt", "Just some English text, nothing else.\n");
    // Letter pairs the 7-bit code reads as syllables do not make a text 7-bit.
    const std::string pairs =
        Write("pairs.c", "int some_name = {x}; // McDonald, eBay, `y`, a|b ~c\n");
    const RunResult r = Hanconv("--detect " + ShellQuoted(plain) + " " + ShellQuoted(pairs));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, plain.size() + 13), plain + ": utf-8 1.00\n") << r.out;
    EXPECT_NE(r.out.find(pairs + ": utf-8 "), std::string::npos) << r.out;
}

TEST_F(HanconvProgram, HelpTellsEveryOptionAndTheExitStatus) {
    const RunResult r = Hanconv("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* text :
         {"-o OUT", "--force", ".OUT.hanconv-XXXXXX", "\"-\"", "-c ", "--readable-jamo", "--detect",
          "--version", "cp949", "Exit status: 0", "1 a character", "2 any other error"}) {
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    }
    const RunResult v = Hanconv("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.rfind("hanconv (dalmoe) ", 0), 0u) << v.out;
}

TEST_F(HanconvProgram, GoesOnAfterAFileThatCannotBeRead) {
    const std::string a = Write("a", "\xB0\xA1\n");
    const std::string b = Write("b", "\xC7\xD1\n");
    const std::string missing = Path("missing");
    RunResult r = Hanconv("-f ks -t utf-8 " + ShellQuoted(a) + " " + ShellQuoted(missing) + " " +
                          ShellQuoted(b));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "가\n한\n");
    EXPECT_EQ(r.err, "hanconv: " + missing + ": No such file or directory\n");
    // Into a file, the failed run replaces nothing.
    const std::string out = Write("out", "precious\n");
    r = Hanconv("-f ks -t utf-8 -o " + ShellQuoted(out) + " " + ShellQuoted(a) + " " +
                ShellQuoted(missing) + " " + ShellQuoted(b));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Read(out), "precious\n");
    EXPECT_TRUE(OnlyExpectedFilesIn({"a", "b", "out"}));
    // "-o -" is standard output.
    r = Hanconv("-f ks -t utf-8 -o - " + ShellQuoted(a));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "가\n");
}

TEST_F(HanconvProgram, SubstitutionCountsInvalidBytesAndMissingCharactersApart) {
    // A stray first byte before a letter, 한, a pair KS does not define; then
    // 갸 (KS has it), 힣 (KS lacks it).
    const std::string ks = Write("ks", "\xB0z\xC7\xD1 \xA2\xFF\n");
    RunResult r = Hanconv("-c -f ks -t utf-8 " + ShellQuoted(ks));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\uFFFDz한 \uFFFD\uFFFD\n");
    EXPECT_EQ(r.err, "hanconv: 3 bytes that are no character of the source code replaced\n");
    r = Hanconv("-c -f utf-8 -t ks " + ShellQuoted(Write("u", "갸힣\xFF.\n")));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\xB0\xBC    .\n");
    EXPECT_EQ(r.err, "hanconv: 1 character without equivalent written as the editor writes them\n"
                     "hanconv: 1 byte that is no character of the source code replaced\n");
    // Without -c the first of them stops the run.
    r = Hanconv("-f ks -t utf-8 " + ShellQuoted(ks));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "hanconv: " + ks + ":1:1: invalid input sequence\n");
}

TEST_F(HanconvProgram, ReadsAndWritesCP949) {
    const std::string utf8 = Write("u", "똠방각하 햏 대한민국\n");
    RunResult r =
        Hanconv("-f utf-8 -t cp949 -o " + ShellQuoted(Path("c")) + " " + ShellQuoted(utf8));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(Path("c")).substr(0, 2), "\x8C\x63"); // 똠, not in KS C 5601
    r = Hanconv("-f uhc -t utf-8 " + ShellQuoted(Path("c")));
    EXPECT_EQ(r.out, "똠방각하 햏 대한민국\n");
    r = Hanconv("--detect " + ShellQuoted(Path("c")));
    EXPECT_EQ(r.out.substr(0, Path("c").size() + 8), Path("c") + ": cp949 ") << r.out;
    r = Hanconv("-f ks -t utf-8 " + ShellQuoted(Path("c")));
    EXPECT_EQ(r.status, 1);
}

TEST_F(HanconvProgram, DetectSaysUnknownForWhatNoCodeReads) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        binary += static_cast<char>((i * 7919 + i / 13) & 0xFF);
    }
    const std::string bin = Write("bin", binary);
    const std::string latin = Write("latin", "caf\xE9 na\xEFve r\xE9sum\xE9\n");
    const std::string utf16 = Write("utf16", std::string("\xFF\xFE\x5C\xD5\x00\xAE\n\x00", 8));
    const std::string ks = Write("ks", "\xB0\xA1\xC7\xD1\xB1\xDB\n");
    const RunResult r = Hanconv("--detect " + ShellQuoted(bin) + " " + ShellQuoted(latin) + " " +
                                ShellQuoted(utf16) + " " + ShellQuoted(ks));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.substr(0, r.out.rfind('\n', r.out.size() - 2) + 1),
              bin + ": unknown\n" + latin + ": unknown\n" + utf16 + ": unknown\n");
    EXPECT_NE(r.out.find(ks + ": euc-kr "), std::string::npos) << r.out;
}

TEST_F(HanconvProgram, ReadableJamoOnlyWhenAsked) {
    // ㅋ alone, and an initial ㅋ with a final ㅋ and no vowel.
    const std::string johab = Write("j", std::string(Johab("ㅋ").view()) + "\xC4\x5A!\n");
    RunResult r = Hanconv("-f johab -t utf-8 " + ShellQuoted(johab));
    EXPECT_EQ(r.out, "ㅋ\u110F\u1160\u11BF!\n");
    EXPECT_EQ(Hanconv("-f utf-8 -t johab", &r.out).out, Read(johab)); // round trip
    r = Hanconv("--readable-jamo -f johab -t utf-8 " + ShellQuoted(johab));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ㅋㅋㅋ!\n");
}

// Interrupted while it waits for input, hanconv leaves no temporary file and
// the output file as it was.
TEST_F(HanconvProgram, InterruptRemovesTheTemporaryFile) {
    const std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string out = Write("out", "precious\n");
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t pid = StartOnFifo(fifo, out);
        ASSERT_GE(pid, 0);
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(Read(out), "precious\n");
        EXPECT_TRUE(OnlyExpectedFilesIn({"fifo", "out"})) << signal;
    }
}

// A write that fails part way (here the file size limit) leaves no partial
// file: the old one stays, the temporary one is gone.
TEST_F(HanconvProgram, FailedWriteLeavesNoPartialFile) {
    const std::string big = Write("big", std::string(200000, 'x') + "\n");
    const std::string out = Write("out", "precious\n");
    const RunResult r = Hanconv("-f johab -t ks -o " + ShellQuoted(out) + " " + ShellQuoted(big),
                                nullptr, "trap '' XFSZ; ulimit -f 64; ");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("hanconv: " + out + ": write error: File too large"), std::string::npos)
        << r.err;
    EXPECT_EQ(Read(out), "precious\n");
    EXPECT_TRUE(OnlyExpectedFilesIn({"big", "out"}));
}

// Every character of KS X 1001, half a row a line, through hanconv's euc-kr
// and back, against the C library's iconv.
TEST_F(HanconvProgram, EveryKSX1001CharacterConvertsAsIconvConvertsIt) {
    std::string ks;
    int inLine = 0;
    for (int h = 0xA1; h <= 0xFE; ++h) {
        for (int l = 0xA1; l <= 0xFE; ++l) {
            const std::string cell = {static_cast<char>(h), static_cast<char>(l)};
            if (reference::Iconv(cell, "UTF-8", "EUC-KR").empty()) {
                continue; // no character
            }
            ks += cell;
            if (++inLine == 47) {
                ks += "\n";
                inLine = 0;
            }
        }
    }
    ks += "\n";
    const std::string file = Write("cells.ks", ks);
    for (const auto& [name, iconvName] :
         {std::pair{"johab", "JOHAB"}, std::pair{"utf-8", "UTF-8"}}) {
        SCOPED_TRACE(name);
        const std::string expected = reference::Iconv(ks, iconvName, "EUC-KR");
        ASSERT_FALSE(expected.empty());
        RunResult r = Hanconv(std::string("-f euc-kr -t ") + name + " " + ShellQuoted(file));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out == expected) << "differs from iconv";
        r = Hanconv(std::string("-f ") + name + " -t euc-kr " +
                    ShellQuoted(Write("cells.other", expected)));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out == ks) << "differs from the KS file";
    }
}

} // namespace

namespace {

// Output that is an input of the same run, by any name.
class HanconvOutput : public HanconvProgram {};

// An input replaced by its own conversion would be lost: refused, by its own
// name, through a hard link or a symbolic link, read from standard input or
// written to standard output.
TEST_F(HanconvOutput, AnInputIsNeverTheOutput) {
    const std::string in = Write("in.txt", "precious\n");
    ASSERT_EQ(::link(in.c_str(), Path("hard.txt").c_str()), 0);
    ASSERT_EQ(::symlink("in.txt", Path("soft.txt").c_str()), 0);
    const std::string other = Write("other.txt", "other\n");
    struct Case {
        std::string arguments;
        std::string output; // standard output, when not the usual file
    };
    const Case cases[] = {
        {"-o " + ShellQuoted(in) + " " + ShellQuoted(in), ""},
        {"-o " + ShellQuoted(Path("hard.txt")) + " " + ShellQuoted(other) + " " + ShellQuoted(in),
         ""},
        {"-o " + ShellQuoted(Path("soft.txt")) + " " + ShellQuoted(in), ""},
        {"-o " + ShellQuoted(in) + " - < " + ShellQuoted(in), ""},
        {ShellQuoted(in), in},
    };
    for (const Case& c : cases) {
        const RunResult r = Hanconv("-f johab -t ks " + c.arguments, nullptr, "", c.output);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.err.find("is also an input of this run"), std::string::npos)
            << c.arguments << "\n"
            << r.err;
        if (c.output.empty()) {
            EXPECT_EQ(Read(in), "precious\n") << c.arguments;
        }
        EXPECT_TRUE(OnlyExpectedFilesIn({"in.txt", "hard.txt", "soft.txt", "other.txt"}));
    }
}

// A read-only file is kept unless --force says otherwise, as a shell's ">"
// keeps it; forced, it is replaced and stays read-only.
TEST_F(HanconvOutput, AReadOnlyFileIsReplacedOnlyWhenForced) {
    const std::string in = Write("in.txt", "new\n");
    const std::string out = Write("out.txt", "precious\n");
    fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    RunResult r = Hanconv("-f johab -t ks -o " + ShellQuoted(out) + " " + ShellQuoted(in));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "hanconv: " + out + ": is read-only; --force replaces it\n");
    EXPECT_EQ(Read(out), "precious\n");
    r = Hanconv("-f johab -t ks --force -o " + ShellQuoted(out) + " " + ShellQuoted(in));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(out), "new\n");
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(OnlyExpectedFilesIn({"in.txt", "out.txt"}));
}

// Waits up to ten seconds for the child to end; kills it after that.
int WaitAtMostTenSeconds(pid_t pid) {
    int status = 0;
    for (int wait = 0; wait < 1000; ++wait) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return status;
}

// Started with a signal ignored (SIGHUP under nohup, SIGINT for a command
// run with & by a shell without job control), hanconv goes on when it comes.
class IgnoredSignal : public HanconvProgram, public ::testing::WithParamInterface<int> {};

TEST_P(IgnoredSignal, StaysIgnored) {
    const std::string fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string out = Path("out");
    const pid_t pid = StartOnFifo(fifo, out, GetParam());
    ASSERT_GE(pid, 0);
    ::kill(pid, GetParam());
    {
        std::ofstream writer(fifo, std::ios::binary);
        writer << "abc\n";
    }
    const int status = WaitAtMostTenSeconds(pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(out), "abc\n");
    EXPECT_TRUE(OnlyExpectedFilesIn({"fifo", "out"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignal, ::testing::Values(SIGHUP, SIGINT),
                         [](const auto& info) { return std::to_string(info.param); });

// The steps of a run as the system sees them: the temporary file is made
// private in the output's folder, synced, renamed onto the output, and the
// folder synced after it, before hanconv ends.
TEST_F(HanconvOutput, SyncsTheFileThenRenamesThenSyncsTheFolder) {
    if (std::system("command -v strace > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace is not installed";
    }
    const std::string in = Write("in.txt", "abc\n");
    const std::string out = Write("out.txt", "old\n");
    const std::string trace = Path("trace");
    const RunResult r =
        Hanconv("-f johab -t ks -o " + ShellQuoted(out) + " " + ShellQuoted(in), nullptr,
                // The leak checker of a sanitizer build cannot run under strace.
                "ASAN_OPTIONS=detect_leaks=0 timeout 60 strace -qq -o " + ShellQuoted(trace) +
                    " -e trace=openat,fsync,fdatasync,rename,renameat,renameat2 ");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(out), "abc\n");
    std::vector<std::string> steps;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(".out.txt.hanconv-") != std::string::npos && line.starts_with("openat") &&
            line.find("O_EXCL") != std::string::npos) {
            steps.push_back(line.find("0600") != std::string::npos ? "create private" : line);
        } else if (line.starts_with("fsync") || line.starts_with("fdatasync")) {
            steps.push_back("sync");
        } else if (line.starts_with("rename") &&
                   line.find(".out.txt.hanconv-") != std::string::npos) {
            steps.push_back("rename");
        } else if (line.starts_with("openat") && line.find("O_DIRECTORY") != std::string::npos) {
            steps.push_back("open folder");
        }
    }
    const std::vector<std::string> expected = {"create private", "sync", "rename", "open folder",
                                               "sync"};
    EXPECT_EQ(steps, expected);
}

} // namespace
