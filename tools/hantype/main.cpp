// hantype: keystrokes typed in the wrong input mode, turned into the Hangul
// the editor composes from them.
//
//     hantype [--layout 2|3] [--to CODE] [FILE...]
//
// Each input line is typed on an empty line of a document in Hangul mode; the
// line the document then holds is written out, one output line per input
// line, in UTF-8 or the code --to names. Characters outside ASCII are not
// keys: they are copied to the output as they are.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "OutputCode.h"
#include "Typist.h"
#include "codes/JohabUnicode.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitUnconverted = 1;
constexpr int ExitError = 2;

void Usage(std::ostream& out) {
    out << "usage: hantype [--layout 2|3] [--to CODE] [FILE...]\n"
           "  Types each line of keys (as typed on a US keyboard in the wrong input mode)\n"
           "  in Hangul mode and prints the text the editor composes, one line per line.\n"
           "  --layout 2|3  the 2-beolsik (default) or the 3-beolsik layout\n"
           "  --to CODE     output code, as hanconv names them: utf-8 (default), johab,\n"
           "                samsung, geumseong, dokkaebi, ksj, euc-kr (ks), 7bit, or 1-7\n"
           "  Standard input is read when no FILE is given.\n"
           "  Exit status: 0 done; 1 a character had no equivalent in the output code\n"
           "  (written as two spaces, U+FFFD in UTF-8); 2 a bad option or an unreadable file.\n";
}

struct Options {
    int16 layout2 = 1;
    int code = OutputUtf8;
    std::vector<std::string> files;
};

// The value of an option given as "--name value" or "--name=value".
bool OptionValue(std::string_view arg, std::string_view name, int& i, int argc, char** argv,
                 std::string& value, bool& bad) {
    if (arg == name) {
        if (i + 1 >= argc) {
            std::cerr << "hantype: " << name << " needs a value\n";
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

// 0 to go on, else the exit status.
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
            Usage(std::cout);
            return -1;
        } else if (OptionValue(arg, "--layout", i, argc, argv, value, bad)) {
            if (bad) {
                return ExitError;
            }
            if (value != "2" && value != "3") {
                std::cerr << "hantype: unknown layout '" << value << "' (2 or 3)\n";
                return ExitError;
            }
            options.layout2 = value == "2" ? 1 : 0;
        } else if (OptionValue(arg, "--to", i, argc, argv, value, bad)) {
            if (bad) {
                return ExitError;
            }
            options.code = ParseOutputCode(value);
            if (options.code < 0) {
                std::cerr << "hantype: unknown code '" << value << "'\n";
                return ExitError;
            }
        } else {
            std::cerr << "hantype: unknown option '" << arg << "'\n";
            Usage(std::cerr);
            return ExitError;
        }
    }
    return ExitOk;
}

// One input line (without its line end) in the output code. Runs of ASCII
// are typed; any other character ends the run and is copied as it is.
std::string TypeLine(Typist& typist, std::string_view line, int code, int& unconverted) {
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = i;
        while (end < line.size() && static_cast<unsigned char>(line[end]) < 0x80) {
            ++end;
        }
        if (end > i) {
            out += FromJohab(typist.Type(line.substr(i, end - i)), code, unconverted);
            i = end;
            continue;
        }
        std::size_t length = 1;
        DecodeUtf8(reinterpret_cast<const BYTE*>(line.data() + i), line.size() - i, length);
        const std::string_view character = line.substr(i, length);
        i += length;
        if (code == OutputUtf8) {
            out += character;
            continue;
        }
        int missing = 0;
        const std::vector<BYTE> johab =
            Utf8ToJohab(character, SymbolPreference::KSSymbols, &missing);
        if (johab.empty() || missing != 0) {
            out += "  ";
            ++unconverted;
            continue;
        }
        out +=
            FromJohab(std::string_view(reinterpret_cast<const char*>(johab.data()), johab.size()),
                      code, unconverted);
    }
    return out;
}

// Types every line of in onto out; false when writing failed.
bool TypeStream(std::istream& in, std::ostream& out, Typist& typist, int code, int& unconverted) {
    std::string line;
    while (std::getline(in, line)) {
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf) {
            line.pop_back();
        }
        out << TypeLine(typist, line, code, unconverted) << (crlf ? "\r\n" : "\n");
        if (!out) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int status = ParseArguments(argc, argv, options); status != ExitOk) {
        return status < 0 ? ExitOk : status;
    }
    std::ios::sync_with_stdio(false);
    Typist typist(options.layout2);
    int unconverted = 0;
    int status = ExitOk;
    if (options.files.empty()) {
        options.files.emplace_back("-");
    }
    for (const std::string& file : options.files) {
        bool written = true;
        if (file == "-") {
            written = TypeStream(std::cin, std::cout, typist, options.code, unconverted);
        } else {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::cerr << "hantype: cannot read '" << file << "'\n";
                status = ExitError;
                continue;
            }
            written = TypeStream(in, std::cout, typist, options.code, unconverted);
            if (in.bad()) {
                std::cerr << "hantype: error reading '" << file << "'\n";
                status = ExitError;
            }
        }
        if (!written) {
            std::cerr << "hantype: error writing the output\n";
            return ExitError;
        }
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "hantype: error writing the output\n";
        return ExitError;
    }
    if (unconverted > 0) {
        std::cerr << "hantype: " << unconverted
                  << " character(s) without an equivalent in the output code\n";
        if (status == ExitOk) {
            status = ExitUnconverted;
        }
    }
    return status;
}
