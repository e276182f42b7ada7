// hantype: keystrokes typed in the wrong input mode, turned into the Hangul
// the editor composes from them.
//
//     hantype [--layout 2|3] [--to CODE] [--exact] [FILE...]
//
// Each input line is typed on an empty line of a document in Hangul mode; the
// line the document then holds is written out, one output line per input
// line, in UTF-8 or the code --to names. Characters outside ASCII are not
// keys: they are copied to the output as they are.
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "LineTyper.h"
#include "OutputCode.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitUnconverted = 1;
constexpr int ExitError = 2;

// Output is written once this much has gathered; input is read this much
// at a time, so memory stays a few megabytes whatever the lines' lengths.
constexpr std::size_t ChunkSize = 1 << 20;
constexpr std::size_t ReadSize = 256 << 10;

constexpr std::string_view Help =
    "usage: hantype [--layout 2|3] [--to CODE] [--exact] [FILE...]\n"
    "Types each line of keys (as typed on a US keyboard in the wrong input mode)\n"
    "in Hangul mode and prints the text the editor composes, one line per line.\n"
    "  --layout 2|3  2: the 2-beolsik layout (default); 3: the 3-beolsik 390 layout\n"
    "  --to CODE     output code, as hanconv names them: utf-8 (default), johab,\n"
    "                samsung, geumseong, dokkaebi, ksj, euc-kr (ks), 7bit, 1-7, or\n"
    "                cp949 (uhc), which unlike euc-kr holds every syllable\n"
    "  --exact       write a syllable left without its initial or its vowel as the\n"
    "                one code the editor holds (in UTF-8 conjoining jamo with\n"
    "                fillers, which convert back to it) instead of as the jamo a\n"
    "                reader sees: 'zz' gives ㅋㅋ, with --exact one syllable\n"
    "  --version     print the version and exit\n"
    "  -h, --help    print this help and exit\n"
    "With no FILE, or FILE -, standard input is read. Characters outside ASCII\n"
    "are not keys: they are copied.\n"
    "Exit status: 0 done; 1 a character had no equivalent in the output code\n"
    "(written as two spaces, U+FFFD in UTF-8); 2 a bad option, an unreadable\n"
    "file or a failed write.\n";

constexpr std::string_view Version = "hantype (dalmoe) " DALMOE_VERSION "\n";

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void Complain(std::string_view message) {
    WriteAll(2, "hantype: " + std::string(message) + "\n");
}

// Standard output, written a large piece at a time.
class Output {
public:
    std::string& Text() { return text_; }

    // Writes what has gathered once there is enough of it (or always when
    // `all`); false, reported, when writing failed.
    bool Flush(bool all) {
        if (text_.size() < ChunkSize && !all) {
            return true;
        }
        if (!WriteAll(1, text_)) {
            Complain(std::string("standard output: ") + std::strerror(errno));
            return false;
        }
        text_.clear();
        return true;
    }

private:
    std::string text_;
};

struct Options {
    int16 layout2 = 1;
    int code = OutputUtf8;
    bool exact = false;
    std::vector<std::string> files;
};

// The value of an option given as "--name value" or "--name=value".
bool OptionValue(std::string_view arg, std::string_view name, int& i, int argc, char** argv,
                 std::string& value, bool& bad) {
    if (arg == name) {
        if (i + 1 >= argc) {
            Complain(std::string(name) + " needs a value");
            bad = true;
            return true;
        }
        value = argv[++i];
        return true;
    }
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        value = std::string(arg.substr(name.size() + 1));
        return true;
    }
    return false;
}

void TryHelp() {
    WriteAll(2, "Try 'hantype --help' for more.\n");
}

// ExitOk to go on, -1 to stop with success (--help, --version), else the
// exit status.
int ParseArguments(int argc, char** argv, Options& options) {
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string value;
        bool bad = false;
        if (onlyFiles || arg == "-" || arg.empty() || arg[0] != '-') {
            options.files.emplace_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "-h" || arg == "--help") {
            return WriteAll(1, Help) ? -1 : ExitError;
        } else if (arg == "--version") {
            return WriteAll(1, Version) ? -1 : ExitError;
        } else if (arg == "--exact") {
            options.exact = true;
        } else if (OptionValue(arg, "--layout", i, argc, argv, value, bad)) {
            if (bad) {
                return ExitError;
            }
            if (value != "2" && value != "3") {
                Complain("unknown layout '" + value + "' (2 or 3)");
                return ExitError;
            }
            options.layout2 = value == "2" ? 1 : 0;
        } else if (OptionValue(arg, "--to", i, argc, argv, value, bad)) {
            if (bad) {
                return ExitError;
            }
            options.code = ParseOutputCode(value);
            if (options.code < 0) {
                Complain("unknown code '" + value + "'");
                TryHelp();
                return ExitError;
            }
        } else {
            Complain("unknown option '" + std::string(arg) + "'");
            TryHelp();
            return ExitError;
        }
    }
    return ExitOk;
}

enum class FileResult { Done, Unreadable, WriteFailed };

// How many bytes at the end of text begin a UTF-8 character that goes on
// past it (0 to 3).
std::size_t CutCharacter(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto b = static_cast<unsigned char>(text[text.size() - back]);
        if (b < 0x80) {
            return 0;
        }
        if (b >= 0xC0) {
            const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            return length > back ? back : 0;
        }
    }
    return 0;
}

// Types every line of the file open as fd, a piece at a time: a line longer
// than a piece is never held whole.
FileResult TypeFile(int fd, const std::string& name, LineTyper& typer, Output& output) {
    std::vector<char> chunk(ReadSize);
    std::size_t held = 0; // the start of a character cut by the last read
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data() + held, chunk.size() - held);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Complain(name + ": " + std::strerror(errno));
            return FileResult::Unreadable;
        }
        if (got == 0) {
            typer.Piece(std::string_view(chunk.data(), held));
            break;
        }
        std::string_view rest(chunk.data(), held + static_cast<std::size_t>(got));
        for (std::size_t lf = rest.find('\n'); lf != std::string_view::npos; lf = rest.find('\n')) {
            typer.Piece(rest.substr(0, lf));
            typer.EndLine();
            rest.remove_prefix(lf + 1);
        }
        held = CutCharacter(rest);
        typer.Piece(rest.substr(0, rest.size() - held));
        std::memmove(chunk.data(), rest.data() + rest.size() - held, held);
        if (!output.Flush(false)) {
            return FileResult::WriteFailed;
        }
    }
    if (typer.LineOpen()) {
        typer.EndLine(); // a last line without its line end
    }
    return FileResult::Done;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int status = ParseArguments(argc, argv, options); status != ExitOk) {
        return status < 0 ? ExitOk : status;
    }
    if (options.files.empty()) {
        options.files.emplace_back("-");
    }
    Output output;
    LineTyper typer(options.layout2, options.code, options.exact, output.Text());
    int status = ExitOk;
    for (const std::string& file : options.files) {
        const bool standardInput = file == "-";
        const std::string name = standardInput ? "(standard input)" : file;
        const int fd = standardInput ? 0 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Complain(name + ": " + std::strerror(errno));
            status = ExitError;
            continue;
        }
        const FileResult result = TypeFile(fd, name, typer, output);
        if (!standardInput) {
            ::close(fd);
        }
        if (result == FileResult::WriteFailed) {
            return ExitError;
        }
        if (result == FileResult::Unreadable) {
            status = ExitError;
        }
    }
    if (!output.Flush(true)) {
        return ExitError;
    }
    if (typer.unconverted() > 0) {
        Complain(std::to_string(typer.unconverted()) + " character(s) without an equivalent in " +
                 std::string(TextCodeName(options.code)) + ", written as " +
                 (options.code == OutputUtf8 ? "U+FFFD" : "two spaces"));
        if (status == ExitOk) {
            status = ExitUnconverted;
        }
    }
    return status;
}
