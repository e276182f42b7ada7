// Runs the hanconv command on arbitrary arguments and files, as a shell
// would run it, standard input, output and error included.
//
// The input is the arguments, each ended by a zero byte, then after a 0xFF
// byte the text of the files. Every argument that names a file (an operand,
// the value of -o) is taken inside a folder of the target's own, where "a"
// and "b" hold the text, "d" is a folder and every other name is missing; so
// no run reads or writes anything outside it. Standard input reads "a",
// standard output goes to a file, standard error nowhere.
//
// Whatever the arguments, the exit status is 0, 1 or 2; a file -o names is
// changed only by a run that succeeded; and no file is left behind but the
// output a successful run wrote.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzSupport.h"
#include "hanconv/Hanconv.h"

namespace {

namespace fs = std::filesystem;

using fuzz_support::Require;

const fs::path& Folder() {
    static const fuzz_support::TemporaryFolder folder("dalmoe-hanconv-fuzz");
    return folder.path();
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A file argument inside the folder: its name, every '/' taken as '_' and
// "." or ".." as "_." or "_.." (so neither the folder nor the one above).
std::string Inside(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    if (name == "." || name == "..") {
        name.insert(0, "_");
    }
    return (Folder() / name).string();
}

// Points fd at path (opened with flags) for as long as it lives.
class Redirect {
public:
    Redirect(int fd, const char* path, int flags) : fd_(fd), saved_(::dup(fd)) {
        const int file = ::open(path, flags | O_CLOEXEC, 0600);
        Require(saved_ >= 0 && file >= 0 && ::dup2(file, fd) == fd);
        ::close(file);
    }
    ~Redirect() {
        ::dup2(saved_, fd_);
        ::close(saved_);
    }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

private:
    int fd_;
    int saved_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto end = std::find(bytes.begin(), bytes.end(), 0xFF);
    const std::string text(end == bytes.end() ? end : end + 1, bytes.end());

    // The arguments, file names moved into the folder as hanconv reads them.
    std::vector<std::string> args;
    std::string output; // the file -o names, "" for standard output
    bool onlyFiles = false;
    bool value = false; // the next argument is a code
    bool outputValue = false;
    for (auto at = bytes.begin(); at != end;) {
        const auto zero = std::find(at, end, 0);
        std::string arg(at, zero);
        at = zero == end ? end : zero + 1;
        if (outputValue) {
            arg = arg == "-" ? arg : Inside(arg);
            output = arg == "-" ? "" : arg;
            outputValue = false;
        } else if (value) {
            value = false;
        } else if (onlyFiles || arg.empty() || arg[0] != '-') {
            arg = Inside(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "-f" || arg == "-t") {
            value = true;
        } else if (arg == "-o") {
            outputValue = true;
        }
        args.push_back(std::move(arg));
    }

    for (const char* name : {"a", "b"}) {
        std::ofstream(Folder() / name, std::ios::binary) << text;
    }
    fs::create_directories(Folder() / "d");
    const std::set<std::string> before = Names();
    const fs::path out = Folder() / "stdout";

    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    int status = 0;
    {
        const Redirect in(0, (Folder() / "a").c_str(), O_RDONLY);
        const Redirect stdOut(1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
        const Redirect stdErr(2, "/dev/null", O_WRONLY);
        status = hanconv::Run(argv);
    }
    Require(status >= 0 && status <= 2);

    std::set<std::string> after = Names();
    after.erase("stdout");
    const bool outputIsFolder = !output.empty() && fs::path(output).parent_path() == Folder();
    if (outputIsFolder && status != 0) {
        const std::string name = fs::path(output).filename().string();
        if (name == "a" || name == "b") {
            Require(Contents(output) == text); // never replaced by a failed run
        }
    }
    if (outputIsFolder && status == 0 && !before.contains(fs::path(output).filename().string())) {
        after.erase(fs::path(output).filename().string());
    }
    Require(after == before);
    for (const std::string& name : after) {
        if (name != "a" && name != "b" && name != "d") {
            fs::remove_all(Folder() / name);
        }
    }
    fs::remove(out);
    return 0;
}
