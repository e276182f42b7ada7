// hanconv run as a program: arguments, files, exit status and messages.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "SampleText.h"
#include "codes/TextCode.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

class HanconvProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dalmoe-hanconv-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::string Quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) {
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return q + "'";
    }

    // Runs hanconv with a shell command line after the program name; standard
    // input from `input` when given.
    RunResult Hanconv(const std::string& arguments, const std::string* input = nullptr) {
        const std::string out = Path("stdout");
        const std::string err = Path("stderr");
        std::string command = Quote(HANCONV_BINARY) + " " + arguments;
        if (input) {
            command += " < " + Quote(Write("stdin", *input));
        }
        command += " > " + Quote(out) + " 2> " + Quote(err);
        RunResult r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }

    bool OnlyExpectedFilesIn(std::initializer_list<std::string> names) const {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) {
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
    fs::path dir_;
};

TEST_F(HanconvProgram, RoundTripsThroughEveryCodeByNameAndNumber) {
    const std::string utf8 = sample::kUtf8;
    const std::string file = Write("in.txt", utf8);
    const char* names[] = {"johab", "samsung", "geumseong", "dokkaebi", "ksj", "euc-kr", "7bit"};
    for (int code = 1; code <= 7; ++code) {
        SCOPED_TRACE(names[code - 1]);
        const std::string coded = Path(std::string(names[code - 1]) + ".txt");
        RunResult r = Hanconv("-f utf-8 -t " + std::string(names[code - 1]) + " -o " +
                              Quote(coded) + " " + Quote(file));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        r = Hanconv("-f " + std::to_string(code) + " -t UTF-8 " + Quote(coded));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, utf8);
        // --detect names the code the file is in.
        r = Hanconv("--detect " + Quote(coded));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string prefix = coded + ": " + names[code - 1] + " ";
        ASSERT_EQ(r.out.substr(0, prefix.size()), prefix) << r.out;
        EXPECT_GE(std::stod(r.out.substr(prefix.size())), 0.5) << r.out;
    }
    RunResult r = Hanconv("--detect " + Quote(file));
    EXPECT_EQ(r.out.substr(0, file.size() + 8), file + ": utf-8 ");
    // "ks" is the KS code too.
    const std::string viaKs = Hanconv("-f utf-8 -t ks " + Quote(file)).out;
    EXPECT_EQ(viaKs, Hanconv("-f utf-8 -t 6 " + Quote(file)).out);
}

TEST_F(HanconvProgram, ReadsStandardInputAndSeveralFiles) {
    const std::string input = "가a\n";
    RunResult r = Hanconv("-f utf-8 -t euc-kr", &input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\xB0\xA1"
                     "a\n");
    const std::string a = Write("a", "\xB0\xA1\n");
    const std::string b = Write("b", "\xC7\xD1");
    r = Hanconv("-f ks -t utf-8 " + Quote(a) + " " + Quote(b));
    EXPECT_EQ(r.out, "가\n한");
    // --detect takes "-" for standard input too.
    const std::string ks = "\xB0\xA1\xC7\xD1\xB1\xDB\n";
    r = Hanconv("--detect -", &ks);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 10), "-: euc-kr ") << r.out;
}

TEST_F(HanconvProgram, NoEquivalentIsAnErrorNamingFileLineAndColumn) {
    const std::string file = Write("j.txt", "ab\n" + std::string(Johab("x갸").view()) + "\n");
    RunResult r = Hanconv("-f johab -t 7bit " + Quote(file));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(file + ":2:2: cannot convert"), std::string::npos) << r.err;
    // With -c it becomes what the editor writes, and the count goes to standard error.
    r = Hanconv("-c -f johab -t 7bit " + Quote(file));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ab\nx\x88\xA1\n");
    EXPECT_EQ(r.err, "hanconv: 1 character without equivalent written as the editor writes them\n");
    r = Hanconv("-c -f johab -t samsung " + Write("s.txt", "\xD4\xA1z"));
    EXPECT_EQ(r.out, "  z");
    // Lines are counted in each file from its start.
    const std::string first = Write("first.txt", "ok\nok\n");
    r = Hanconv("-f johab -t 7bit " + Quote(first) + " " + Quote(file));
    EXPECT_NE(r.err.find(file + ":2:2: cannot convert"), std::string::npos) << r.err;
}

TEST_F(HanconvProgram, WarnsWhereSevenBitOutputReadsBackAsHangul) {
    const std::string file = Write("e.txt", "an eBay offer\nok\nSUM_x = {y}\n");
    RunResult r = Hanconv("-f utf-8 -t 7bit " + Quote(file));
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
    r = Hanconv("-f johab -t 7bit " + Quote(Write("m.txt", many)));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("m.txt:20:1: warning"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("m.txt:21:1: warning"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("m.txt: warning: 5 more places"), std::string::npos) << r.err;
}

TEST_F(HanconvProgram, FailedRunLeavesTheOutputFileAsItWas) {
    const std::string out = Write("out.txt", "precious\n");
    const std::string bad = Write("bad.txt", "fine line\n" + std::string(Johab("갸").view()));
    RunResult r = Hanconv("-f johab -t 7bit -o " + Quote(out) + " " + Quote(bad));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Read(out), "precious\n");
    EXPECT_TRUE(OnlyExpectedFilesIn({"out.txt", "bad.txt"}));
    // A good run replaces it, and keeps its permissions.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string good = Write("good.txt", "fine\n");
    r = Hanconv("-f johab -t 7bit -o " + Quote(out) + " " + Quote(good));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(out), "fine\n");
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(OnlyExpectedFilesIn({"out.txt", "bad.txt", "good.txt"}));
}

TEST_F(HanconvProgram, DevicesAreWrittenDirectly) {
    const std::string in = Write("in.txt", "abc\n");
    RunResult r = Hanconv("-f 1 -t 6 -o /dev/null " + Quote(in));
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
        {"-f klingon -t johab " + Quote(in), "unknown code \"klingon\""},
        {"-f johab -t 9 " + Quote(in), "unknown code \"9\""},
        {"-f johab " + Quote(in), "-t TO"},
        {"-f johab -t ks " + Quote(Path("missing.txt")), "missing.txt: No such file"},
        {"-f johab -t ks " + Quote(Path("")), "Is a directory"},
        {"-f johab -t ks -o /dev/full " + Quote(in), "/dev/full: write error"},
        {"-f johab -t ks -o " + Quote(Path("no/dir/out")) + " " + Quote(in), "No such file"},
        {"--detect " + Quote(Path("missing.txt")), "No such file"},
        {"-x", "unknown option -x"},
    };
    for (const auto& c : cases) {
        const RunResult r = Hanconv(c.arguments);
        EXPECT_NE(r.status, 0) << c.arguments;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
    }
}

TEST_F(HanconvProgram, ListsTheCodesWithTheirKoreanNames) {
    const RunResult r = Hanconv("-l");
    EXPECT_EQ(r.status, 0);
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
    const RunResult r = Hanconv("--detect " + Quote(plain) + " " + Quote(pairs));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, plain.size() + 13), plain + ": utf-8 1.00\n") << r.out;
    EXPECT_NE(r.out.find(pairs + ": utf-8 "), std::string::npos) << r.out;
}

} // namespace
