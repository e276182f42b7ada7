#include "codes/TTextFile.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "codes/CodeConversion.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/Resources.h"
#include "platform/TextStream.h"
#include "platform/Window.h"

namespace {

constexpr int MessageSize = 256;

// Shows "format" with the path in a message box (no caption of its own).
void ShowPathMessage(HWND owner, const char* format, const char* path, UINT style) {
    std::array<char, MessageSize> text{};
    std::snprintf(text.data(), text.size(), format, path);
    MessageBox(owner, text.data(), nullptr, style);
}

// The wait cursor for one scope; the previous cursor comes back after it.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursor(0, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

// Makes the store a document of one empty line: slot 0 keeps or gets an
// empty block. Returns 0 when no block could be had (slot 0 stays empty).
int MakeOneEmptyLine(LineTable& lines, int16& lineCount) {
    lineCount = 1;
    if (lines[0] == 0) {
        lines[0] = GlobalAlloc(GMEM_MOVEABLE, LineBlockSize);
        if (lines[0] == 0) {
            return 0;
        }
    }
    auto* text = static_cast<BYTE*>(GlobalLock(lines[0]));
    text[0] = 0;
    GlobalUnlock(lines[0]);
    return 1;
}

// Length of a zero-terminated text held in a buffer of `size` bytes.
int BoundedLength(const BYTE* text, int size) {
    const void* end = std::memchr(text, 0, static_cast<std::size_t>(size));
    return end ? static_cast<int>(static_cast<const BYTE*>(end) - text) : size;
}

// Bytes fgets put in a zero-filled chunk buffer: up to and including the LF,
// else up to the last byte that is not zero.
int ChunkLength(const BYTE* chunk) {
    const int limit = ReadChunkSize - 1;
    if (const void* lf = std::memchr(chunk, '\n', static_cast<std::size_t>(limit))) {
        return static_cast<int>(static_cast<const BYTE*>(lf) - chunk) + 1;
    }
    int length = limit;
    while (length > 0 && chunk[length - 1] == 0) {
        --length;
    }
    return length;
}

// After a load that left text out, the user is told once: saving the
// document would lose that text.
void ShowLoadReport(HWND owner, const char* path, const TextLoadReport& report) {
    if (report.cutLines == 0 && report.splitLines == 0 && !report.truncated &&
        report.bytesAfterEndMark == 0) {
        return;
    }
    auto lines = [](int count, const char* what) {
        return "\n" + std::to_string(count) + (count == 1 ? " line " : " lines ") + what +
               (count == 1 ? " was " : " were ");
    };
    std::string text = std::string(path) + " was not loaded whole.";
    if (report.cutLines > 0) {
        text += lines(report.cutLines, "longer than 140 columns") + "cut.";
    }
    if (report.splitLines > 0) {
        text += lines(report.splitLines, "longer than 151 bytes") + "split into several lines.";
    }
    if (report.truncated) {
        const std::string limit = std::to_string(MaxLoadedLines);
        text += "\nThe file has more than " + limit + " lines; only the first " + limit +
                " were loaded.";
    }
    if (report.bytesAfterEndMark > 0) {
        const long n = report.bytesAfterEndMark;
        text += "\nThe file goes on for " + std::to_string(n) + (n == 1 ? " byte" : " bytes") +
                " after its end-of-text mark (Ctrl-Z); " + (n == 1 ? "it was" : "they were") +
                " not read.";
    }
    text += "\nSaving the file will lose the text left out.";
    MessageBox(owner, text.c_str(), "Warning!", MB_ICONEXCLAMATION);
}

} // namespace

int LoadText(TTextFile& textFile, HWND owner, LineTable& lines, int16& lineCount, const char* path,
             int16 from, int16 to) {
    TextStream* file = DosOpen(path, "rt");
    if (file == nullptr) {
        MessageBox(owner, path, "Error Open File", MB_ICONHAND);
        return 0;
    }
    const int16 oldCount = lineCount;
    TextLoadReport report;
    int result = 0;
    {
        WaitCursor wait;
        result = ReadLines(textFile, file, lines, lineCount, from, to, &report);
        DosClose(file);
    }
    if (result == 0) {
        ShowPathMessage(owner, "Error reading %s.", path, MB_ICONEXCLAMATION);
        return 0;
    }
    // Lines of the previous content beyond the new end.
    for (int n = lineCount; n < oldCount && n < MaxLines; ++n) {
        if (lines[n] != 0) {
            GlobalFree(lines[n]);
            lines[n] = 0;
        }
    }
    ShowLoadReport(owner, path, report);
    return 1;
}

int ReadLines(TTextFile& textFile, TextStream* file, LineTable& lines, int16& lineCount, int16 from,
              int16 to, TextLoadReport* report) {
    (void)textFile;
    TextLoadReport found;
    // The physical line being read: how many chunks it took, whether it lost text.
    int chunks = 0;
    bool lost = false;
    auto endPhysicalLine = [&] {
        if (chunks > 1) {
            ++found.splitLines;
        } else if (chunks == 1 && lost) {
            ++found.cutLines;
        }
        chunks = 0;
        lost = false;
    };

    std::array<BYTE, ReadChunkSize> chunk{};
    std::array<BYTE, ConvertedLineSize + 4> work{};
    int n = 0;
    while (n < MaxLoadedLines) {
        chunk.fill(0);
        if (DosGets(chunk.data(), ReadChunkSize, file) == nullptr) {
            break;
        }
        // The chunk's real length: a zero byte read from the file ends the
        // text early, and what follows it is lost too.
        const int length = ChunkLength(chunk.data());
        const bool endsLine = length > 0 && chunk[length - 1] == '\n';
        const int content = endsLine ? length - 1 : length;
        chunk[ReadLineKeep] = 0;
        int kept = BoundedLength(chunk.data(), ReadLineKeep);
        if (kept > 0 && chunk[kept - 1] == '\n') {
            chunk[--kept] = 0;
        }

        if (lines[n] != 0) {
            GlobalFree(lines[n]);
            lines[n] = 0;
        }
        lines[n] = GlobalAlloc(GMEM_MOVEABLE, LineBlockSize);
        if (lines[n] == 0) {
            FreeLinesFrom(lines, 0);
            MessageBox(GetFocus(), "Not Enough Memory", "Error!", MB_ICONEXCLAMATION);
            MakeOneEmptyLine(lines, lineCount);
            return 0;
        }
        auto* block = static_cast<BYTE*>(GlobalLock(lines[n]));
        const BYTE* text = chunk.data();
        int taken = kept;
        // Converting to the same code writes nothing: then the bytes stay as read.
        if (from != CodeSangyong && ConvertLine(chunk.data(), work.data(), from, to, &taken) != 0) {
            work[ReadLineKeep] = 0;
            text = work.data();
        }
        const int textLength = BoundedLength(text, ReadLineKeep + 1);
        const int copied = ExpandTabsCopyLength(block, text);
        block[ReadLineKeep] = 0;
        GlobalUnlock(lines[n]);
        ++n;

        ++chunks;
        lost = lost || taken < content || copied < textLength;
        // A chunk that filled the buffer without an LF: the line goes on.
        if (endsLine || length < ReadChunkSize - 1) {
            endPhysicalLine();
        }
    }
    if (n == MaxLoadedLines && DosError(file) == 0) {
        // One more chunk tells whether the file goes on (and the last line with it).
        if (DosGets(chunk.data(), ReadChunkSize, file) != nullptr) {
            found.truncated = true;
            if (chunks > 0) {
                ++chunks;
            }
        }
    }
    // A read that failed part-way is no end of file: a document cut short
    // there would overwrite the whole file on the next save. That holds for
    // the read that looks past the last line too: unread, the rest of the
    // file would go unmentioned.
    if (DosError(file) != 0) {
        FreeLinesFrom(lines, 0);
        MakeOneEmptyLine(lines, lineCount);
        return 0;
    }
    endPhysicalLine();
    found.bytesAfterEndMark = DosBytesAfterEndMark(file);
    lineCount = static_cast<int16>(n);
    if (n == 0) {
        MakeOneEmptyLine(lines, lineCount);
    }
    if (report) {
        *report = found;
    }
    return 1;
}

int SaveText(TTextFile& textFile, HWND owner, const LineTable& lines, int16 lineCount,
             const char* path, int16 from, int16 to) {
    TextStream* file = DosOpen(path, "wt");
    if (file == nullptr) {
        ShowPathMessage(owner, "Error Opening %s.", path, MB_ICONHAND);
        return 0;
    }
    int result = 0;
    {
        WaitCursor wait;
        result = WriteLines(textFile, file, lines, lineCount, from, to);
        // A buffered write can fail as late as the close (a full disk): the
        // save has not succeeded until the file is closed without error.
        if (DosClose(file) != 0) {
            result = 0;
        }
    }
    if (result == 0) {
        ShowPathMessage(owner, "Error Saving %s.", path, MB_ICONEXCLAMATION);
    }
    return result;
}

int WriteLines(TTextFile& textFile, TextStream* file, const LineTable& lines, int16 lineCount,
               int16 from, int16 to) {
    (void)textFile;
    std::array<BYTE, WriteAreaSize> work{};
    for (int n = 0; n < lineCount && n < MaxLines && lines[n] != 0; ++n) {
        const auto* line = static_cast<const BYTE*>(GlobalLock(lines[n]));
        if (line == nullptr) {
            return 0;
        }
        // A line holds at most 149 bytes before its terminator.
        int length = 0;
        if (to == CodeSangyong || ConvertLine(line, work.data(), from, to) == 0) {
            length = BoundedLength(line, LineBlockSize - 1);
            std::memcpy(work.data(), line, static_cast<std::size_t>(length));
        } else {
            length = BoundedLength(work.data(), ConvertedLineSize);
        }
        work[length] = '\n';
        work[length + 1] = 0;
        GlobalUnlock(lines[n]);
        if (DosPuts(work.data(), file) == DOS_EOF) {
            return 0;
        }
    }
    // The end-of-file byte; a failure here shows when the file is closed.
    DosPutc(0x1A, file);
    return 1;
}
