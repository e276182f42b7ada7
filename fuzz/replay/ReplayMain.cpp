// Runs a fuzz target's LLVMFuzzerTestOneInput once on every input given:
// each file argument, and every file of each folder argument (folders that do
// not exist are skipped; names ending in ".stack" and hidden files are notes,
// not inputs). Without libFuzzer, so any compiler builds it and the test
// suite replays the corpora and crash reproducers in every build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool IsInput(const fs::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name[0] != '.' && !name.ends_with(".stack");
}

// Feeds one file. Its bytes lie in a heap block of exactly their size, so a
// read past them is caught by the sanitizers, as under libFuzzer.
bool Replay(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto data = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
    std::copy(bytes.begin(), bytes.end(), data.get());
    std::fprintf(stderr, "replay: %s\n", path.c_str());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    bool good = true;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg(argv[i]);
        std::error_code error;
        if (fs::is_directory(arg, error)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(arg)) {
                if (entry.is_regular_file() && IsInput(entry.path())) {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                good = Replay(file) && good;
                ++replayed;
            }
        } else if (fs::exists(arg, error)) {
            good = Replay(arg) && good;
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // No input at all means a corpus went missing: that must not pass.
    return good && replayed > 0 ? 0 : 1;
}
