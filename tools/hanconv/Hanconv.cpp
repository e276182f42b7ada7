/*
 * Runs the hanconv command line: the arguments are parsed into Options, one action is chosen from
 * them, and its result becomes the exit status. A conversion takes one StreamConverter, one
 * OutputFile and one set of buffers through all the inputs in turn, carrying the bytes the
 * converter leaves unused over to the next read. The output is committed after the last input, or
 * abandoned when an input or a write failed. Detection instead reads a sample of each file and
 * prints a line for it. Errors and warnings go to standard error, apart from the converted text.
 */
#include "hanconv/Hanconv.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "codes/DetectCode.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"
#include "output/OutputFile.h"

namespace hanconv {

namespace {

using tools::OutputFile;
using tools::WriteAll;

// Input is read in pieces of this size; the output of a piece is written
// before the next is read, so memory stays the same whatever the file size.
// A piece and its output stay in the second-level cache from the read to
// the write: 64 KB pieces convert faster than 256 KB ones.
constexpr std::size_t ChunkSize = 64 << 10;
// --detect judges a file by its first 4 MiB (4 << 20 = 4194304 bytes) at most, so a huge file
// costs no more memory than that.
constexpr std::size_t DetectSample = 4 << 20;

// Exit statuses.
constexpr int Converted = 0;
// The values rise with severity: Convert and Detect merge results with std::max, so a 2 is not
// lowered by a later 1.
constexpr int NotConverted = 1; // a character could not be converted; --detect: unknown
constexpr int Trouble = 2;      // usage, unreadable input, failed writes

constexpr std::string_view kUsage =
    "usage: hanconv -f FROM -t TO [-c] [--readable-jamo] [-o OUT [--force]] [FILE...]\n"
    "       hanconv -l | --detect FILE... | --help | --version\n";

constexpr std::string_view kHelp =
    "Converts the FILEs (standard input when there are none, and for \"-\") from\n"
    "code FROM to code TO, like iconv, with lines of any length.\n"
    "Codes: 1-7 or johab, samsung, geumseong, dokkaebi, ksj, euc-kr (ks), 7bit,\n"
    "       and utf-8, cp949 (uhc); hanconv -l lists them with their Korean names.\n"
    "\n"
    "  -o OUT           write to OUT, not standard output (\"-\" is standard output).\n"
    "                   A regular file is written into a temporary file in its\n"
    "                   folder, .OUT.hanconv-XXXXXX, that replaces it only when the\n"
    "                   whole run succeeded and is on the disk; a failed or\n"
    "                   interrupted run removes it (one left by a killed run can be\n"
    "                   deleted). A device or pipe is written directly. An input\n"
    "                   file is never replaced by its own conversion.\n"
    "  --force          replace OUT even when it is read-only.\n"
    "  -c               write a character without equivalent as the editor does (two\n"
    "                   spaces; towards 7bit a syllable it lacks stays in Johab) and\n"
    "                   bytes that are no character as spaces (U+FFFD in UTF-8); the\n"
    "                   two are counted apart on standard error.\n"
    "  --readable-jamo  towards utf-8, write lone jamo and incomplete syllables as\n"
    "                   compatibility jamo, as a reader expects (ㅋ, ㅋㅋ). Without\n"
    "                   it they are conjoining jamo, which convert back unchanged.\n"
    "  --detect         print FILE: CODE CONFIDENCE (0 to 1) for each FILE, or\n"
    "                   FILE: unknown when no code reads it; plain ASCII is utf-8.\n"
    "  -l, --list       list the codes.\n"
    "  -h, --help       show this help.   --version  show the version.\n"
    "\n"
    "Towards 7bit, hanconv warns (FILE:LINE:COLUMN) where ASCII text it writes\n"
    "will read back as Hangul, as \"aB\" reads as 꾀.\n"
    "\n"
    "Exit status: 0 success; 1 a character could not be converted (the run stops\n"
    "there), or --detect found a file unknown; 2 any other error: usage, a file\n"
    "that cannot be read (the other files are still converted), a failed write.\n";

// The build gives the project's version.
constexpr std::string_view kVersion = "hanconv (dalmoe) " DALMOE_VERSION "\n";

// Returns false when the write fails; Print then takes the reason from errno, so nothing that may
// change errno belongs in between.
bool Say(int fd, std::string_view text) {
    return WriteAll(fd, reinterpret_cast<const BYTE*>(text.data()), text.size());
}

// The result of Say is dropped: a failed write to standard error has nowhere else to be told, and
// callers return their status regardless.
void Error(const std::string& message) {
    Say(2, "hanconv: " + message + "\n");
}

// Text for standard output; a failed write is an error of its own.
int Print(std::string_view text) {
    if (!Say(1, text)) {
        Error(std::string("standard output: write error: ") + std::strerror(errno));
        return Trouble;
    }
    return Converted;
}

// Reads up to size bytes; -1 on error, 0 at end.
ssize_t ReadSome(int fd, BYTE* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        // A signal that arrives before any byte was read is no failure, so the read is tried
        // again. A short count is returned as it is; callers have to loop for more.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return n;
    }
}

// Filled in by Parse. from and to stay empty until their options are seen, which is how Run
// notices a missing one. output and files point into the argument strings, so those must outlive
// the Options.
struct Options {
    std::optional<int> from;
    std::optional<int> to;
    bool substitute = false;
    bool readableJamo = false;
    const char* output = nullptr;
    bool force = false;
    bool list = false;
    bool detect = false;
    bool help = false;
    bool version = false;
    std::vector<const char*> files;
};

// An input file, open for reading: standard input for nullptr or "-".
class Input {
public:
    // Tells of a failed open itself, so callers test ok() and add no message of their own.
    explicit Input(const char* path) {
        const bool standard = path == nullptr || std::strcmp(path, "-") == 0;
        name_ = standard ? "standard input" : path;
        fd_ = standard ? 0 : ::open(path, O_RDONLY | O_CLOEXEC);
        // Standard input is borrowed, not owned: descriptor 0 stays open after the Input is gone,
        // also when "-" is named twice.
        owned_ = !standard && fd_ >= 0;
        if (fd_ < 0) {
            Error(name_ + ": " + std::strerror(errno));
        }
    }
    // A copy would close the same descriptor a second time.
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input() {
        if (owned_) {
            ::close(fd_);
        }
    }

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& name() const { return name_; }

    // Reads up to size bytes; -1 (after telling why) on error, 0 at end.
    ssize_t Read(BYTE* data, std::size_t size) const {
        const ssize_t n = ReadSome(fd_, data, size);
        if (n < 0) {
            Error(name_ + ": read error: " + std::strerror(errno));
        }
        return n;
    }

private:
    std::string name_;
    int fd_ = -1;
    bool owned_ = false;
};

// Towards the 7-bit code, where ASCII text as written will read back as Hangul.
void ReportLookalikes(const std::string& name, StreamConverter& converter) {
    for (const SevenBitLookalike& l : converter.TakeLookalikes()) {
        // The closing 0 makes the two bytes a C string, as the + below needs.
        const char pair[] = {static_cast<char>(l.first), static_cast<char>(l.second), 0};
        Error(name + ":" + std::to_string(l.line) + ":" + std::to_string(l.column) +
              ": warning: \"" + pair + "\" will read back as Hangul from the 7-bit code");
    }
}

// The buffers of a run: one piece of input (and what a piece may leave for
// the next) and its output, allocated once.
struct Buffers {
    // Room for a whole piece behind the bytes held over from the last one.
    static constexpr std::size_t InputSize = ChunkSize + StreamConverter::Lookahead;
    // Convert is given no size for the output, so the buffer has to hold the most that a full
    // input buffer can produce. Both sizes must change together.
    static constexpr std::size_t OutputSize = StreamConverter::MaxOutput(InputSize);
    // Not cleared first: only what is written is ever touched.
    std::unique_ptr<BYTE[]> input = std::make_unique_for_overwrite<BYTE[]>(InputSize);
    std::unique_ptr<BYTE[]> output = std::make_unique_for_overwrite<BYTE[]>(OutputSize);
};

// Converted, NotConverted (the run stops) or Trouble (the file could not be
// read, or the output written: then outputFailed is set).
int ConvertFile(const char* path, StreamConverter& converter, OutputFile& out, Buffers& buffers,
                bool& outputFailed) {
    const Input input(path);
    if (!input.ok()) {
        return Trouble;
    }
    // The converter is shared by all the files, so it has to start afresh before the first bytes
    // of this one.
    converter.Restart();
    std::size_t held = 0; // bytes carried over from the last read
    for (;;) {
        // New bytes go behind the held ones. There must be room left here: a read of 0 bytes
        // returns 0, which would pass for the end of the file.
        const ssize_t n = input.Read(buffers.input.get() + held, Buffers::InputSize - held);
        if (n < 0) {
            return Trouble;
        }
        // Only a read of 0 is the end; a short read from a pipe is not. So the final Convert call
        // gets just the held bytes, with last set, and an empty file still gets one call, with
        // size 0.
        const bool last = n == 0;
        const std::size_t size = held + static_cast<std::size_t>(n);
        std::size_t written = 0;
        const std::size_t used = converter.Convert(std::span<const BYTE>(buffers.input.get(), size),
                                                   last, buffers.output.get(), written);
        std::string error;
        // Written before failed() is looked at, so on a pipe or terminal the text converted ahead
        // of the failing character still comes out.
        if (!out.Write(buffers.output.get(), written, error)) {
            Error(error);
            outputFailed = true;
            return Trouble;
        }
        ReportLookalikes(input.name(), converter);
        if (converter.failed()) {
            const auto& f = converter.failure();
            Error(input.name() + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) +
                  ": " + (f.invalidInput ? "invalid input sequence" : "cannot convert"));
            return NotConverted;
        }
        if (last) {
            break;
        }
        // With size 10 and used 8, held becomes 2: bytes 8 and 9 move to 0 and 1, and the next
        // read starts at 2. memmove is needed because the two ranges overlap when more is held
        // than was used.
        held = size - used;
        std::memmove(buffers.input.get(), buffers.input.get() + used, held);
    }
    // The places beyond the limit are given as a number: three more than MaxKeptLookalikes adds
    // one line saying 3 more.
    if (converter.lookalikeCount() > StreamConverter::MaxKeptLookalikes) {
        Error(input.name() + ": warning: " +
              std::to_string(converter.lookalikeCount() - StreamConverter::MaxKeptLookalikes) +
              " more places will read back as Hangul from the 7-bit code");
    }
    return Converted;
}

// from and to must both be set, as Run checks before the call.
int Convert(const Options& options) {
    StreamConverter converter(*options.from, *options.to, options.substitute, options.readableJamo);
    std::vector<const char*> files = options.files;
    if (files.empty()) {
        files.push_back(nullptr);
    }
    // The inputs' identities are collected before the output is opened, so that Open can tell when
    // OUT is one of them, even under another name. Inputs without an id are left out of the list.
    std::vector<tools::FileId> inputs;
    for (const char* file : files) {
        if (const auto id = tools::RegularFileId(file == nullptr ? "-" : file)) {
            inputs.push_back(*id);
        }
    }
    OutputFile out("hanconv");
    std::string error;
    if (!out.Open(options.output == nullptr ? "-" : options.output, inputs, options.force, error)) {
        Error(error);
        return Trouble;
    }
    Buffers buffers;
    int status = Converted;
    bool outputFailed = false;
    for (const char* file : files) {
        const int result = ConvertFile(file, converter, out, buffers, outputFailed);
        // An unreadable file raises the status to Trouble but does not end the loop: the files
        // after it are still converted.
        status = std::max(status, result);
        if (result == NotConverted || outputFailed) {
            break; // a character that cannot be converted, or the output failed
        }
    }
    // One unreadable input among three is enough to come here, so a regular OUT is then not
    // replaced although the other two were converted.
    if (status != Converted) {
        out.Abandon();
        return status;
    }
    // The summaries below wait for the commit, so they are printed just for output that is in
    // place. They leave the status alone: a run with substitutions still returns 0.
    if (!out.Commit(error)) {
        Error(error);
        return Trouble;
    }
    if (converter.unconvertible() > 0) {
        const std::uint64_t count = converter.unconvertible();
        Error(std::to_string(count) + (count == 1 ? " character" : " characters") +
              " without equivalent written as the editor writes them");
    }
    if (converter.invalidBytes() > 0) {
        const std::uint64_t count = converter.invalidBytes();
        Error(std::to_string(count) + (count == 1 ? " byte that is" : " bytes that are") +
              " no character of the source code replaced");
    }
    return Converted;
}

int Detect(const std::vector<const char*>& files) {
    // Unlike a conversion, no files does not mean standard input here; "-" has to be given.
    if (files.empty()) {
        Error("--detect needs at least one file");
        return Trouble;
    }
    int status = Converted;
    // One buffer serves all the files; size marks how much of it belongs to the current one.
    const auto sample = std::make_unique_for_overwrite<BYTE[]>(DetectSample);
    for (const char* path : files) {
        const Input input(path);
        if (!input.ok()) {
            status = Trouble;
            continue;
        }
        std::size_t size = 0;
        ssize_t n = 1;
        // Reads on after short counts until the sample is full, the file ends (n is 0) or a read
        // fails (n is -1). Only the last skips the file.
        while (size < DetectSample &&
               (n = input.Read(sample.get() + size, DetectSample - size)) > 0) {
            size += static_cast<std::size_t>(n);
        }
        if (n < 0) {
            status = Trouble;
            continue;
        }
        const Detection d = DetectCode(std::span<const BYTE>(sample.get(), size));
        char confidence[16];
        // The leading space parts the number from the code's name: 0.874 gives " 0.87". Values
        // from 0 to 1 take five characters and the closing 0, well within 16.
        std::snprintf(confidence, sizeof confidence, " %.2f", d.confidence);
        const std::string line =
            std::string(path) + ": " +
            (d.code ? std::string(TextCodeName(d.code)) + confidence : std::string("unknown")) +
            "\n";
        // Standard output has failed, so the lines for the remaining files could not be written
        // either.
        if (Print(line) != Converted) {
            return Trouble;
        }
        if (d.code == 0) {
            // std::max keeps the Trouble of an earlier unreadable file.
            status = std::max(status, NotConverted);
        }
    }
    return status;
}

// Goes through the arguments once, and a repeated option overrides the earlier one. An empty
// result means the error has already been told; whether the options fit together is left to Run.
std::optional<Options> Parse(std::span<char*> args) {
    Options o;
    auto value = [&](std::size_t& i, const char* option) -> const char* {
        if (i + 1 >= args.size()) {
            Error(std::string("option ") + option + " needs a value");
            return nullptr;
        }
        // Moves the caller's index too, so the loop does not take the value for an argument: in
        // "-f johab", i goes from 0 to 1 and the loop goes on at 2. The value may itself begin
        // with '-', as in "-o -".
        return args[++i];
    };
    auto code = [](const char* text) -> std::optional<int> {
        const auto c = ParseTextCode(text);
        if (!c) {
            Error(std::string("unknown code \"") + text + "\" (hanconv -l lists them)");
        }
        return c;
    };
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        if (onlyFiles || arg == "-" || arg.empty() || arg[0] != '-') {
            // Stores args[i], not arg: arg is a local copy that ends with this turn of the loop.
            o.files.push_back(args[i]);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "-f" || arg == "-t" || arg.starts_with("--from-code=") ||
                   arg.starts_with("--to-code=")) {
            // Index 2 is 'f' in "--from-code=" and 't' in "--to-code=". For "-t" it is the
            // string's closing 0, which std::string allows to be read.
            const bool from = arg == "-f" || arg[2] == 'f';
            // Longer than two characters means the form with '='. In "--to-code=7bit" the '=' is
            // at 9, so the text starts at 10. The short form takes the next argument.
            const char* text = arg.size() > 2 ? args[i] + arg.find('=') + 1 : value(i, arg.c_str());
            if (text == nullptr) {
                return std::nullopt;
            }
            const auto c = code(text);
            if (!c) {
                return std::nullopt;
            }
            (from ? o.from : o.to) = c;
        } else if (arg == "-c") {
            o.substitute = true;
        } else if (arg == "--readable-jamo") {
            o.readableJamo = true;
        } else if (arg == "-o") {
            o.output = value(i, "-o");
            if (o.output == nullptr) {
                return std::nullopt;
            }
        } else if (arg == "--force") {
            o.force = true;
        } else if (arg == "-l" || arg == "--list") {
            o.list = true;
        } else if (arg == "--detect") {
            o.detect = true;
        } else if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            // Short options joined together, such as -cf, end up here as well.
            Error("unknown option " + arg);
            return std::nullopt;
        }
    }
    return o;
}

} // namespace

// arguments must not include the program's name, since Parse would take it for an input file. All
// of them are parsed before anything is done, so an unknown option fails even beside --help. After
// that the first match wins, in the order below: --detect together with -f and -t detects and
// converts nothing.
int Run(std::span<char*> arguments) {
    const auto options = Parse(arguments);
    if (!options) {
        Say(2, std::string(kUsage) + "Try 'hanconv --help'.\n");
        return Trouble;
    }
    if (options->help) {
        return Print(std::string(kUsage) + std::string(kHelp));
    }
    if (options->version) {
        return Print(kVersion);
    }
    if (options->list) {
        return Print(TextCodeList());
    }
    if (options->detect) {
        return Detect(options->files);
    }
    if (!options->from || !options->to) {
        Error("both -f FROM and -t TO are needed");
        Say(2, std::string(kUsage) + "Try 'hanconv --help'.\n");
        return Trouble;
    }
    // Has to follow the check above, because it dereferences to.
    if (options->readableJamo && *options->to != CodeUtf8) {
        Error("--readable-jamo is for -t utf-8 only");
        return Trouble;
    }
    return Convert(*options);
}

} // namespace hanconv
