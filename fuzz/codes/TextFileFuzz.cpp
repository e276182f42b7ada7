// Loads arbitrary bytes as a text file in any code, checks the line store it
// makes, and saves it again in any code.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "codes/LineStore.h"
#include "codes/TTextFile.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"

namespace {

std::string TempPath(const char* what) {
    return "/tmp/dalmoe-fuzz-" + std::to_string(::getpid()) + "-" + what;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int16 from = static_cast<int16>(data[0] % 7 + 1);
    const int16 to = static_cast<int16>(data[1] % 7 + 1);
    const std::string in = TempPath("in");
    const std::string out = TempPath("out");
    if (std::FILE* f = std::fopen(in.c_str(), "wb")) {
        std::fwrite(data + 2, 1, size - 2, f);
        std::fclose(f);
    }
    ScriptedModalService modal;
    ScopedModalService scoped(modal);
    TCodeConverter converter;
    TTextFile textFile(converter);
    LineTable lines{};
    int16 lineCount = 0;
    if (LoadText(textFile, 0, lines, lineCount, in.c_str(), from, 1) != 1) {
        std::abort();
    }
    if (lineCount < 1 || lineCount > MaxLoadedLines) {
        std::abort();
    }
    for (int n = 0; n < MaxLines; ++n) {
        if ((n < lineCount) != (lines[n] != 0)) {
            std::abort();
        }
        if (lines[n] != 0) {
            const auto* text = static_cast<const char*>(GlobalLock(lines[n]));
            if (std::strlen(text) > 144) {
                std::abort();
            }
            GlobalUnlock(lines[n]);
        }
    }
    SaveText(textFile, 0, lines, lineCount, out.c_str(), 1, to);
    FreeLinesFrom(lines, 0);
    std::remove(in.c_str());
    std::remove(out.c_str());
    return 0;
}
