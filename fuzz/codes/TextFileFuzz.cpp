// Loads arbitrary bytes as a text file in any code (UTF-8 and CP949 too),
// checks the line store it makes, and saves it again in any code. Now and then a read of the load,
// or a write or the close of the save, fails: the load must then fail with one empty line left
// (never the part read), the save must fail and say so.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "codes/LineStore.h"
#include "codes/TTextFile.h"
#include "codes/TextCode.h"
#include "platform/FileFaults.h"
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
    // Any code the editor reads and saves: the seven, UTF-8 and CP949.
    const auto from = static_cast<int16>(data[0] % LastTextCode + 1);
    const auto to = static_cast<int16>(data[1] % LastTextCode + 1);
    // The rest of the first two bytes: which read of the load fails (0: none),
    // which write or close of the save.
    const int readFault = data[0] / LastTextCode % 8;
    const int saveFault = data[1] / LastTextCode % 8;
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
    bool readFailed = false;
    int loaded = 0;
    {
        ScopedFileFault fault([&](FileOp op, int n) {
            readFailed = readFailed || (op == FileOp::Read && n == readFault - 1);
            return op == FileOp::Read && n == readFault - 1 ? EIO : 0;
        });
        loaded = LoadText(textFile, 0, lines, lineCount, in.c_str(), from, 1);
    }
    if (loaded != (readFailed ? 0 : 1)) {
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
            if (std::strlen(text) > 144 || (readFailed && text[0] != 0)) {
                std::abort();
            }
            GlobalUnlock(lines[n]);
        }
    }
    if (readFailed && (lineCount != 1 || modal.messageBoxes.size() != 1)) {
        std::abort(); // one empty line and one message, never part of the file
    }
    modal.Clear();
    bool saveFailed = false;
    int saved = 0;
    {
        // 1-3: the nth write fails (the last buffer goes out at the close),
        // 4: the close itself.
        const FileOp op = saveFault == 4 ? FileOp::Close : FileOp::Write;
        const int call = saveFault == 4 ? 0 : saveFault - 1;
        ScopedFileFault fault([&](FileOp o, int n) {
            const bool fails = saveFault >= 1 && saveFault <= 4 && o == op && n == call;
            saveFailed = saveFailed || fails;
            return fails ? ENOSPC : 0;
        });
        saved = SaveText(textFile, 0, lines, lineCount, out.c_str(), 1, to);
    }
    if (saved != (saveFailed ? 0 : 1) || modal.messageBoxes.size() != (saveFailed ? 1u : 0u)) {
        std::abort();
    }
    FreeLinesFrom(lines, 0);
    std::remove(in.c_str());
    std::remove(out.c_str());
    return 0;
}
