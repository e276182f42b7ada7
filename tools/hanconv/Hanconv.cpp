#include "hanconv/Hanconv.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "codes/DetectCode.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"

namespace hanconv {

namespace {

constexpr std::size_t ChunkSize = 1 << 20;
constexpr std::size_t DetectSample = 4 << 20;

bool WriteAll(int fd, const BYTE* data, std::size_t size);

void Say(int fd, std::string_view text) {
    WriteAll(fd, reinterpret_cast<const BYTE*>(text.data()), text.size());
}

void Error(const std::string& message) {
    Say(2, "hanconv: " + message + "\n");
}

std::string Describe(int error) {
    return std::strerror(error);
}

constexpr const char* kUsage =
    "usage: hanconv -f FROM -t TO [-c] [-o OUT] [FILE...]\n"
    "       hanconv -l\n"
    "       hanconv --detect FILE...\n"
    "Codes: 1-7 or johab, samsung, geumseong, dokkaebi, ksj, ks (euc-kr), 7bit, and\n"
    "       utf-8 and cp949 (uhc).\n"
    "-c writes characters without equivalent as the editor does (two spaces, or Johab\n"
    "   bytes in 7-bit files) and counts them on standard error.\n"
    "--detect prints FILE: NAME CONFIDENCE (0 to 1) for each file; plain ASCII is utf-8.\n";

bool WriteAll(int fd, const BYTE* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads up to size bytes; -1 on error, 0 at end.
ssize_t ReadSome(int fd, BYTE* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return n;
    }
}

// The output: standard output, a device or pipe written directly, or a
// regular file written through a temporary file beside it that replaces it
// only once everything was converted.
class Output {
public:
    ~Output() { Abandon(); }

    bool Open(const char* path) {
        if (path == nullptr) {
            fd_ = 1;
            name_ = "standard output";
            return true;
        }
        name_ = path;
        std::string target = path;
        struct stat st {};
        if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
            fd_ = ::open(path, O_WRONLY | O_CLOEXEC);
            if (fd_ < 0) {
                Error(name_ + ": " + Describe(errno));
                return false;
            }
            owned_ = true;
            return true;
        }
        // Through a symbolic link the file it names is replaced, not the link.
        if (char* real = ::realpath(path, nullptr)) {
            target = real;
            std::free(real);
        }
        const std::size_t slash = target.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
        temp_ = (slash == std::string::npos ? std::string() : dir) + ".hanconv-XXXXXX";
        fd_ = ::mkstemp(temp_.data());
        if (fd_ < 0) {
            Error(name_ + ": " + Describe(errno));
            temp_.clear();
            return false;
        }
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_,
                 st.st_mode != 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : (0666 & ~mask));
        target_ = target;
        owned_ = true;
        return true;
    }

    bool Write(const std::vector<BYTE>& data) {
        if (data.empty()) {
            return true;
        }
        if (!WriteAll(fd_, data.data(), data.size())) {
            Error(name_ + ": write error: " + Describe(errno));
            return false;
        }
        return true;
    }

    // Everything converted: close, and put a temporary file in place.
    bool Commit() {
        if (!owned_) {
            return true;
        }
        const int fd = fd_;
        owned_ = false;
        fd_ = -1;
        if (::close(fd) != 0) {
            Error(name_ + ": write error: " + Describe(errno));
            Remove();
            return false;
        }
        if (!temp_.empty()) {
            if (::rename(temp_.c_str(), target_.c_str()) != 0) {
                Error(name_ + ": " + Describe(errno));
                Remove();
                return false;
            }
            temp_.clear();
        }
        return true;
    }

    // A failed run: nothing replaces the output file.
    void Abandon() {
        if (owned_) {
            ::close(fd_);
            owned_ = false;
        }
        Remove();
    }

private:
    void Remove() {
        if (!temp_.empty()) {
            ::unlink(temp_.c_str());
            temp_.clear();
        }
    }

    int fd_ = -1;
    bool owned_ = false;
    std::string name_;
    std::string temp_;
    std::string target_;
};

struct Options {
    std::optional<int> from;
    std::optional<int> to;
    bool substitute = false;
    const char* output = nullptr;
    bool list = false;
    bool detect = false;
    bool help = false;
    std::vector<const char*> files;
};

// Towards the 7-bit code, where ASCII text as written will read back as Hangul.
void ReportLookalikes(const std::string& name, StreamConverter& converter) {
    for (const SevenBitLookalike& l : converter.TakeLookalikes()) {
        const char pair[] = {static_cast<char>(l.first), static_cast<char>(l.second), 0};
        Error(name + ":" + std::to_string(l.line) + ":" + std::to_string(l.column) +
              ": warning: \"" + pair + "\" will read back as Hangul from the 7-bit code");
    }
}

// 0 on success, 1 when a character could not be converted, 2 for other errors.
int ConvertFile(const char* path, StreamConverter& converter, Output& out) {
    const bool standardInput = path == nullptr || std::strcmp(path, "-") == 0;
    const std::string name = standardInput ? "(standard input)" : path;
    const int fd = standardInput ? 0 : ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Error(name + ": " + Describe(errno));
        return 2;
    }
    std::vector<BYTE> buffer(ChunkSize + StreamConverter::Lookahead);
    std::vector<BYTE> converted;
    converted.reserve(ChunkSize * 2);
    std::size_t held = 0; // bytes carried over from the last read
    int status = 0;
    converter.Restart();
    for (;;) {
        const ssize_t n = ReadSome(fd, buffer.data() + held, buffer.size() - held);
        if (n < 0) {
            Error(name + ": read error: " + Describe(errno));
            status = 2;
            break;
        }
        const bool last = n == 0;
        const std::size_t size = held + static_cast<std::size_t>(n);
        converted.clear();
        const std::size_t used =
            converter.Convert(std::span<const BYTE>(buffer.data(), size), last, converted);
        if (!out.Write(converted)) {
            status = 2;
            break;
        }
        ReportLookalikes(name, converter);
        if (converter.failed()) {
            const auto& f = converter.failure();
            Error(name + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
                  (f.invalidInput ? "invalid input sequence" : "cannot convert"));
            status = 1;
            break;
        }
        if (last) {
            if (converter.lookalikeCount() > StreamConverter::MaxKeptLookalikes) {
                Error(name + ": warning: " +
                      std::to_string(converter.lookalikeCount() -
                                     StreamConverter::MaxKeptLookalikes) +
                      " more places will read back as Hangul from the 7-bit code");
            }
            break;
        }
        held = size - used;
        std::memmove(buffer.data(), buffer.data() + used, held);
    }
    if (!standardInput) {
        ::close(fd);
    }
    return status;
}

int Detect(const std::vector<const char*>& files) {
    if (files.empty()) {
        Error("--detect needs at least one file");
        return 2;
    }
    int status = 0;
    std::vector<BYTE> sample(DetectSample);
    for (const char* path : files) {
        const bool standardInput = std::strcmp(path, "-") == 0;
        const int fd = standardInput ? 0 : ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Error(std::string(path) + ": " + Describe(errno));
            status = 2;
            continue;
        }
        std::size_t size = 0;
        bool failed = false;
        while (size < sample.size()) {
            const ssize_t n = ReadSome(fd, sample.data() + size, sample.size() - size);
            if (n < 0) {
                Error(std::string(path) + ": read error: " + Describe(errno));
                failed = true;
                break;
            }
            if (n == 0) {
                break;
            }
            size += static_cast<std::size_t>(n);
        }
        if (!standardInput) {
            ::close(fd);
        }
        if (failed) {
            status = 2;
            continue;
        }
        const Detection d = DetectCode(std::span<const BYTE>(sample.data(), size));
        char confidence[16];
        std::snprintf(confidence, sizeof confidence, " %.2f", d.confidence);
        const std::string line =
            std::string(path) + ": " +
            (d.code ? std::string(TextCodeName(d.code)) + confidence : std::string("unknown")) +
            "\n";
        if (d.code == 0 && status == 0) {
            status = 1;
        }
        if (!WriteAll(1, reinterpret_cast<const BYTE*>(line.data()), line.size())) {
            Error("standard output: write error: " + Describe(errno));
            return 2;
        }
    }
    return status;
}

std::optional<Options> Parse(std::span<char*> args) {
    Options o;
    auto value = [&](std::size_t& i, const char* option) -> const char* {
        if (i + 1 >= args.size()) {
            Error(std::string("option ") + option + " needs a value");
            return nullptr;
        }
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
            o.files.push_back(args[i]);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "-f" || arg == "-t" || arg.rfind("--from-code=", 0) == 0 ||
                   arg.rfind("--to-code=", 0) == 0) {
            const bool from = arg == "-f" || arg[2] == 'f';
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
        } else if (arg == "-o") {
            o.output = value(i, "-o");
            if (o.output == nullptr) {
                return std::nullopt;
            }
        } else if (arg == "-l" || arg == "--list") {
            o.list = true;
        } else if (arg == "--detect") {
            o.detect = true;
        } else if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else {
            Error("unknown option " + arg);
            return std::nullopt;
        }
    }
    return o;
}

} // namespace

int Run(std::span<char*> arguments) {
    const auto options = Parse(arguments);
    if (!options) {
        Say(2, kUsage);
        return 2;
    }
    if (options->help) {
        Say(1, kUsage);
        return 0;
    }
    if (options->list) {
        const std::string list = TextCodeList();
        return WriteAll(1, reinterpret_cast<const BYTE*>(list.data()), list.size()) ? 0 : 2;
    }
    if (options->detect) {
        return Detect(options->files);
    }
    if (!options->from || !options->to) {
        Error("both -f FROM and -t TO are needed");
        Say(2, kUsage);
        return 2;
    }
    StreamConverter converter(*options->from, *options->to, options->substitute);
    Output out;
    if (!out.Open(options->output)) {
        return 2;
    }
    int status = 0;
    if (options->files.empty()) {
        status = ConvertFile(nullptr, converter, out);
    }
    for (const char* file : options->files) {
        status = ConvertFile(file, converter, out);
        if (status != 0) {
            break;
        }
    }
    if (status != 0) {
        out.Abandon();
        return status;
    }
    if (!out.Commit()) {
        return 2;
    }
    if (converter.unconvertible() > 0) {
        const std::uint64_t count = converter.unconvertible();
        Error(std::to_string(count) + (count == 1 ? " character" : " characters") +
              " without equivalent written as the editor writes them");
    }
    if (converter.invalidBytes() > 0) {
        const std::uint64_t count = converter.invalidBytes();
        Error(std::to_string(count) + (count == 1 ? " byte" : " bytes") +
              " that are no character of the source code replaced");
    }
    return 0;
}

} // namespace hanconv
