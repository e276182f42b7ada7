#pragma once
// What the fuzz targets share: a check that stops the run, and a folder of
// the process's own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzz_support {

// A failed check is a finding: libFuzzer keeps the input that made it.
inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A new folder under /tmp, removed with everything in it when the process
// ends (a target keeps one in a static).
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        Require(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace fuzz_support
