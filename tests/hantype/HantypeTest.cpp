// hantype: the typist on its own, and the program run on input files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "EditorTypist.h"
#include "OutputCode.h"
#include "Typist.h"
#include "codes/HangulCode.h"
#include "codes/JohabLiteral.h"

#include "ShellQuoted.h"
#include "TempFolder.h"

namespace {

template <std::size_t N>
std::string JohabString(const JohabText<N>& text) {
    return {text.c_str(), text.size()};
}

TEST(Typist, TypesAGreetingInBothLayouts) {
    Typist two(1);
    EXPECT_EQ(two.Type("dkssudgktpdy"), JohabString(Johab("안녕하세요")));
    Typist three(0);
    EXPECT_EQ(three.Type("jfsheamfncj4"), JohabString(Johab("안녕하세요")));
}

TEST(Typist, EachCallStartsAFreshLine) {
    Typist typist(1);
    EXPECT_EQ(typist.Type("rk"), JohabString(Johab("가")));
    // The consonant held at the end of a line does not reach the next one.
    EXPECT_EQ(typist.Type("rks"), JohabString(Johab("간")));
    EXPECT_EQ(typist.Type("k"), JohabString(Johab("ㅏ")));
    EXPECT_EQ(typist.Type(""), "");
}

TEST(Typist, ALineLongerThanADocumentLineIsTypedWhole) {
    Typist typist(1);
    std::string keys;
    std::string expected;
    for (int i = 0; i < 150; ++i) {
        keys += "gks"; // 한
        expected += JohabString(Johab("한"));
        if (i % 10 == 9) {
            keys += ' ';
            expected += ' ';
        }
    }
    keys += "rmf"; // the held final ㄹ of the last syllable stays with it: 글
    expected += JohabString(Johab("글"));
    EXPECT_EQ(typist.Type(keys), expected);
}

TEST(Typist, LineBreaksInsideTheKeysAreNotTyped) {
    Typist typist(1);
    EXPECT_EQ(typist.Type("rk\rsk"), JohabString(Johab("가나")));
}

// A zero byte in the input is refused like a key without room: it neither
// ends the line nor stops the syllable in composition.
TEST(Typist, AZeroByteInTheKeysIsDropped) {
    Typist typist(1);
    EXPECT_EQ(typist.Type(std::string_view("rk\0sk", 5)), JohabString(Johab("가나")));
}

// The typist runs the automaton without the editor's window; what it
// composes must be what the editor composes from the same keys, whatever
// they are: every ASCII byte, in runs long enough to fill a document line.
TEST(Typist, ComposesWhatTheEditorComposes) {
    std::mt19937 random(14);
    // Mostly letters, so syllables form; now and then any other byte.
    const std::string letters = "rRsSeEfFaAqQtTdDwWcCzZxXvVgGkKiIjJuUhHyYnNbBmMlLoOpP";
    for (const int16 layout2 : {int16{1}, int16{0}}) {
        Typist fast(layout2);
        EditorTypist editor(layout2);
        for (int round = 0; round < 300; ++round) {
            std::string keys;
            const int length = static_cast<int>(random() % 400);
            for (int k = 0; k < length; ++k) {
                const unsigned pick = random() % 16;
                const char c = pick < 12 ? letters[random() % letters.size()]
                                         : static_cast<char>(random() % 128);
                keys += c == '\b' || c == '\t' ? ' ' : c;
            }
            ASSERT_EQ(fast.Type(keys), editor.Type(keys))
                << "layout2 " << layout2 << " round " << round << " keys " << keys;
        }
    }
}

// Backspace and Tab depend on the line and the caret: such runs are typed
// by the editor's own character entry.
TEST(Typist, BackspaceAndTabActAsInTheEditor) {
    Typist typist(1);
    EXPECT_EQ(typist.Type("rkr\bs"), JohabString(Johab("간")));
    EXPECT_EQ(typist.Type("rk\b\bsk"), JohabString(Johab("나")));
    EXPECT_EQ(typist.Type("rk\tsk"),
              JohabString(Johab("가")) + "      " + JohabString(Johab("나")));
    // After such a run the typist goes on without the editor as before.
    EXPECT_EQ(typist.Type("dkssud"), JohabString(Johab("안녕")));
}

TEST(OutputCode, NamesAsHanconvTakesThem) {
    EXPECT_EQ(ParseOutputCode("utf-8"), OutputUtf8);
    EXPECT_EQ(ParseOutputCode("UTF-8"), OutputUtf8);
    EXPECT_EQ(ParseOutputCode("johab"), CodeSangyong);
    EXPECT_EQ(ParseOutputCode("euc-kr"), CodeKSWansung);
    EXPECT_EQ(ParseOutputCode("ks"), CodeKSWansung);
    EXPECT_EQ(ParseOutputCode("7bit"), Code7Bit);
    EXPECT_EQ(ParseOutputCode("3"), CodeGeumseong);
    EXPECT_EQ(ParseOutputCode("8"), -1);
    EXPECT_EQ(ParseOutputCode("latin1"), -1);
    EXPECT_EQ(ParseOutputCode(""), -1);
}

TEST(OutputCode, CountsWhatHasNoEquivalent) {
    int unconverted = 0;
    // A vowel with a final and no initial has no KS C 5601 form.
    const std::string text = JohabString(Johab("가")) + "a" + "\x84\x65";
    EXPECT_EQ(FromJohab(text, CodeKSWansung, unconverted), "\xB0\xA1"
                                                           "a  ");
    EXPECT_EQ(unconverted, 1);
}

// The program run through the shell on a file or on standard input.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// stdoutTo: a redirection of standard output instead of a file read back.
ProgramRun Hantype(const std::string& arguments, const std::string& input = "",
                   const std::string& stdoutTo = "") {
    const TempFolder folder("hantype");
    const std::string in = folder.Write("in.txt", input);
    const std::string out = folder.Path("out.txt");
    const std::string err = folder.Path("err.txt");
    const std::string command =
        ShellQuoted(HANTYPE_PROGRAM) + " " + arguments + " < " + ShellQuoted(in) + " " +
        (stdoutTo.empty() ? "> " + ShellQuoted(out) : stdoutTo) + " 2> " + ShellQuoted(err);
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadBytes(out);
    run.err = ReadBytes(err);
    return run;
}

std::string Data(const std::string& name) {
    return ShellQuoted(std::string(HANTYPE_DATA_DIR) + "/" + name);
}

TEST(HantypeProgram, TypesTheGreetingInTheTwoBeolsikLayoutByDefault) {
    const ProgramRun run = Hantype(Data("greeting-2.txt"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "안녕하세요\n");
    EXPECT_EQ(run.err, "");
}

TEST(HantypeProgram, ThreeBeolsikLayout) {
    EXPECT_EQ(Hantype("--layout 3 " + Data("greeting-3.txt")).out, "안녕하세요\n");
    EXPECT_EQ(Hantype("--layout=3 " + Data("greeting-3.txt")).out, "안녕하세요\n");
    // The same keys mean something else in the other layout.
    EXPECT_NE(Hantype("--layout 2 " + Data("greeting-3.txt")).out, "안녕하세요\n");
}

TEST(HantypeProgram, OneOutputLinePerInputLine) {
    const ProgramRun run = Hantype(Data("lines-2.txt"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "안녕하세요, 세상!\n"
                       "\n"
                       "가나다 123 한글.\n"
                       "저는 한글 이야\n");
}

TEST(HantypeProgram, ReadsStandardInputAndKeepsLineEnds) {
    EXPECT_EQ(Hantype("", "dkssud\nrk").out, "안녕\n가\n");
    EXPECT_EQ(Hantype(Data("crlf-2.txt")).out, "가\r\n나\r\n");
    EXPECT_EQ(Hantype("-", "rk\n").out, "가\n");
}

// Input is read a quarter of a megabyte at a time: a line may cross from one
// piece into the next, and the last line need not end.
TEST(HantypeProgram, LinesLongerThanWhatIsReadAtOnce) {
    std::string keys;
    std::string expected;
    for (int i = 0; i < 700000; ++i) {
        keys += "rk"; // 가
        expected += "가";
    }
    const ProgramRun run = Hantype("", keys + "\nsk\n" + keys);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out == expected + "\n나\n" + expected + "\n") << run.out.size();
}

// A line is never held whole: long lines without a line end (held whole,
// 32 MB of keys took about 17 times their size, and /dev/zero grew until
// the program aborted) go through a process allowed 256 MB of memory.
TEST(HantypeProgram, ALineOfAnyLengthInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own memory does not fit the limit";
#else
    struct Case {
        const char* input;        // a shell command writing the keys
        unsigned long long bytes; // how much hantype then writes
    };
    const Case cases[] = {
        {"head -c 33554432 /dev/zero | tr '\\0' a", 33554432ull * 3 + 1}, // ㅁ each, a line end
        {"head -c 314572800 /dev/zero", 1}, // zero bytes are no keys: one empty line
    };
    const TempFolder folder("hantype");
    const std::string out = folder.Path("count.txt");
    for (const Case& c : cases) {
        const std::string command = std::string(c.input) + " | (ulimit -v 262144 && exec " +
                                    ShellQuoted(HANTYPE_PROGRAM) + ") | wc -c > " +
                                    ShellQuoted(out) + "; exit ${PIPESTATUS[1]}";
        const int raw = std::system(("bash -c " + ShellQuoted(command)).c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << c.input << ": " << raw;
        const std::string count = ReadBytes(out);
        EXPECT_EQ(std::stoull(count.empty() ? "0" : count), c.bytes) << c.input;
    }
#endif
}

TEST(HantypeProgram, SeveralFilesInTurn) {
    const ProgramRun run = Hantype(Data("greeting-2.txt") + " " + Data("crlf-2.txt"));
    EXPECT_EQ(run.out, "안녕하세요\n가\r\n나\r\n");
}

TEST(HantypeProgram, WritesTheCodeItIsAskedFor) {
    EXPECT_EQ(Hantype("--to johab", "rk\n").out, "\x88\x61\n");
    EXPECT_EQ(Hantype("--to euc-kr", "dkssud\n").out, "\xBE\xC8\xB3\xE7\n");
    EXPECT_EQ(Hantype("--to 6", "dkssud\n").out, "\xBE\xC8\xB3\xE7\n");
    // Korean already in the input is converted as well.
    EXPECT_EQ(Hantype("--to ks", "rk 한\n").out, "\xB0\xA1 \xC7\xD1\n");
}

TEST(HantypeProgram, ReportsWhatTheOutputCodeCannotHold) {
    // Kept whole, a vowel with a final and no initial has no KS C 5601 form.
    const ProgramRun run = Hantype("--exact --to ks", "ks\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "  \n");
    EXPECT_NE(run.err.find("1 character(s) without an equivalent in euc-kr"), std::string::npos)
        << run.err;
}

// What a reader sees: a syllable without its initial or its vowel is written
// as its jamo, each a compatibility jamo.
struct ReadableCase {
    const char* layout;
    const char* keys;
    const char* text;
};

TEST(HantypeProgram, WritesIncompleteSyllablesAsTheirJamo) {
    const ReadableCase cases[] = {
        {"2", "zzz", "ㅋㅋㅋ"},    // an initial with a final, then a lone initial
        {"2", "rt", "ㄱㅅ"},       //
        {"2", "gg", "ㅎㅎ"},       //
        {"2", "ASDF", "ㅁㄴㅇㄹ"}, // Shift makes no difference to these letters
        {"2", "k", "ㅏ"},          // a vowel alone
        {"2", "hk", "ㅘ"},         // a compound vowel alone
        {"2", "ks", "ㅏㄴ"},       // a vowel with a final
        {"2", "rkr rk", "각 가"},  // whole syllables stay whole
        {"2", "zz123", "ㅋㅋ123"}, {"3", "mfskgw", "한글"}, {"3", "x", "ㄱ"}, // a lone final
        {"3", "xq", "ㄳ"}, // a lone compound final
        {"3", "kx", "ㄱㄱ"},       {"3", "fs", "ㅏㄴ"},
    };
    for (const ReadableCase& c : cases) {
        const ProgramRun run =
            Hantype(std::string("--layout ") + c.layout, c.keys + std::string("\n"));
        EXPECT_EQ(run.status, 0) << c.keys << ": " << run.err;
        EXPECT_EQ(run.out, c.text + std::string("\n")) << c.layout << " " << c.keys;
    }
}

TEST(HantypeProgram, ReadableJamoReachEveryCode) {
    // ㅏ ㄴ, a space, ㅋ ㅋ ㅋ in KS X 1001's jamo row: nothing is lost.
    const ProgramRun ks = Hantype("--to euc-kr", "ks zzz\n");
    EXPECT_EQ(ks.status, 0) << ks.err;
    EXPECT_EQ(ks.out, "\xA4\xBF\xA4\xA4 \xA4\xBB\xA4\xBB\xA4\xBB\n");
    // CP949 holds the syllables KS X 1001 lacks (똠 is 8C 63).
    EXPECT_EQ(Hantype("--to cp949", "Eha zz\n").out, "\x8C\x63 \xA4\xBB\xA4\xBB\n");
    // In Johab each jamo is its lone form: ㅋ with both other parts filled.
    EXPECT_EQ(Hantype("--to johab", "zz\n").out, "\xC4\x41\xC4\x41\n");
}

TEST(HantypeProgram, ExactKeepsTheSyllableTheEditorHolds) {
    // ㅋ with the final ㅋ and no vowel: conjoining jamo with the vowel filler,
    // which convert back to the one code.
    EXPECT_EQ(Hantype("--exact", "zz\n").out, "\u110F\u1160\u11BF\n");
    Typist typist(1);
    EXPECT_EQ(Hantype("--exact --to johab", "zz\n").out, typist.Type("zz") + "\n");
    EXPECT_EQ(Hantype("--exact", "dkssud\n").out, "안녕\n");
}

TEST(HantypeProgram, RefusesWhatItDoesNotKnow) {
    for (const char* arguments : {"--to latin1", "--layout 4", "--frobnicate", "--to"}) {
        const ProgramRun run = Hantype(arguments, "rk\n");
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_NE(run.err.find("hantype: "), std::string::npos) << arguments;
    }
}

// Errors name the tool and the file, with the system's reason; a file that
// cannot be read does not stop the others.
TEST(HantypeProgram, NamesTheFileAndTheReason) {
    const std::string missing = std::string(HANTYPE_DATA_DIR) + "/no-such-file.txt";
    const ProgramRun run = Hantype(ShellQuoted(missing) + " " + Data("greeting-2.txt"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "hantype: " + missing + ": No such file or directory\n");
    EXPECT_EQ(run.out, "안녕하세요\n");
    const ProgramRun folder = Hantype(ShellQuoted(HANTYPE_DATA_DIR));
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, std::string("hantype: ") + HANTYPE_DATA_DIR + ": Is a directory\n");
}

TEST(HantypeProgram, AFailedWriteIsAnError) {
    // Standard output closed: every write fails.
    for (const char* arguments : {"", "--help", "--version"}) {
        const ProgramRun run = Hantype(arguments, "rk\n", ">&-");
        EXPECT_EQ(run.status, 2) << arguments;
    }
    const ProgramRun run = Hantype("", "rk\n", ">&-");
    EXPECT_EQ(run.err, "hantype: standard output: Bad file descriptor\n");
}

TEST(HantypeProgram, HelpGoesToStandardOutput) {
    const ProgramRun run = Hantype("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: hantype"), std::string::npos);
    EXPECT_NE(run.out.find("3-beolsik 390 layout"), std::string::npos);
    EXPECT_NE(run.out.find("--exact"), std::string::npos);
    EXPECT_NE(run.out.find("Exit status: 0"), std::string::npos);
}

TEST(HantypeProgram, TellsItsVersion) {
    const ProgramRun run = Hantype("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("hantype (dalmoe) ", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}

} // namespace
