#include "codes/TTextFile.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "codes/CodeConversion.h"
#include "codes/JohabUnicode.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"
#include "platform/Files.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"
#include "platform/Resources.h"
#include "platform/TextStream.h"
#include "platform/Window.h"

namespace {

constexpr int MessageSize = 256;

// The system's reason for error, on a line of its own after a message's
// text; nothing when there is no error to tell.
std::string Reason(int error) {
    return error != 0 ? std::string("\n") + std::strerror(error) : std::string();
}

// Shows "format" with the path in a message box (no caption of its own),
// then the system's reason for error when there is one.
void ShowPathMessage(HWND owner, const char* format, const char* path, UINT style, int error = 0) {
    std::array<char, MessageSize> text{};
    std::snprintf(text.data(), text.size(), format, path);
    MessageBox(owner, (std::string(text.data()) + Reason(error)).c_str(), nullptr, style);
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

// Codes whose characters take up to three bytes or whose second bytes may be
// Latin letters: their files are read whole and turned into Johab before the
// lines are cut, so no chunk boundary splits a character.
bool IsWholeFileCode(int code) {
    return code == CodeUtf8 || code == CodeCP949;
}

// Where ReadLines takes its chunks from: the file itself, or the Johab text
// a whole file was converted to (handed out as DosGets would).
struct ChunkSource {
    TextStream* file = nullptr;
    bool whole = false;
    std::vector<BYTE> text;
    std::size_t at = 0;
    // The last chunk stopped short before a two-byte character that would
    // not have fitted whole: its line goes on.
    bool cutShort = false;

    bool Next(BYTE* buffer, int size) {
        cutShort = false;
        if (!whole) {
            return DosGets(buffer, size, file) != nullptr;
        }
        if (at >= text.size()) {
            return false;
        }
        int count = 0;
        while (count + 1 < size && at < text.size()) {
            const BYTE b = text[at];
            if (b >= 0x80 && count + 2 >= size && at + 1 < text.size()) {
                cutShort = true;
                break;
            }
            buffer[count++] = b;
            ++at;
            if (b == '\n') {
                break;
            }
        }
        buffer[count] = 0;
        return true;
    }
};

// The rest of the file as Johab, at most WholeFileReadLimit bytes of it
// (cut tells whether the file went on). A character with no Johab form
// becomes "?" (UTF-8) or two spaces (CP949) and counts in `unconverted`.
std::vector<BYTE> ReadWholeAsJohab(TextStream* file, int code, int& unconverted, bool& cut) {
    std::vector<BYTE> raw;
    cut = false;
    for (int c = DosGetc(file); c != DOS_EOF; c = DosGetc(file)) {
        if (static_cast<long>(raw.size()) == WholeFileReadLimit) {
            cut = true;
            break;
        }
        raw.push_back(static_cast<BYTE>(c));
    }
    if (code == CodeUtf8) {
        std::string_view text(reinterpret_cast<const char*>(raw.data()), raw.size());
        // A byte order mark is no character of the text.
        if (text.starts_with("\xEF\xBB\xBF")) {
            text.remove_prefix(3);
        }
        if (cut) {
            // A character the limit split in two is not the file's fault.
            std::size_t tail = 0;
            while (tail < 3 && tail < text.size() &&
                   (static_cast<BYTE>(text[text.size() - 1 - tail]) & 0xC0) == 0x80) {
                ++tail;
            }
            if (tail < text.size() && static_cast<BYTE>(text[text.size() - 1 - tail]) >= 0xC0) {
                text.remove_suffix(tail + 1);
            }
        }
        // A symbol KS X 1001 has is held as that symbol, as a KS file holds it.
        return Utf8ToJohab(text, SymbolPreference::KSSymbols, &unconverted, '?');
    }
    StreamConverter converter(code, CodeSangyong, true);
    std::vector<BYTE> johab;
    converter.Convert(raw, !cut, johab);
    unconverted = static_cast<int>(converter.invalidBytes() + converter.unconvertible());
    return johab;
}

} // namespace

std::string DescribeLoadLoss(const TextLoadReport& report, int code) {
    auto lines = [](int count, const char* what) {
        return "\n" + std::to_string(count) + (count == 1 ? " line " : " lines ") + what +
               (count == 1 ? " was " : " were ");
    };
    std::string text;
    if (report.cutLines > 0) {
        text += lines(report.cutLines, "longer than 140 columns") + "cut.";
    }
    if (report.splitLines > 0) {
        text += lines(report.splitLines, "longer than 151 bytes") + "split into several lines.";
    }
    if (report.zeroLines > 0) {
        text += lines(report.zeroLines, "holding a zero byte") +
                "loaded with a space for each zero byte.";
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
    if (report.unconvertedChars > 0) {
        const int n = report.unconvertedChars;
        text += "\n" + std::to_string(n) + (n == 1 ? " character has" : " characters have") +
                " no form the editor can hold and " + (n == 1 ? "was" : "were") + " replaced by " +
                (code == CodeUtf8 ? "\"?\"." : "spaces.");
    }
    return text;
}

namespace {

// After a load that left text out, the user is told once: saving the
// document would lose that text.
void ShowLoadReport(HWND owner, const char* path, const TextLoadReport& report, int code) {
    if (!report.LostText()) {
        return;
    }
    const std::string text = std::string(path) + " was not loaded whole." +
                             DescribeLoadLoss(report, code) +
                             "\nSaving the file will lose the text left out.";
    MessageBox(owner, text.c_str(), "Warning!", MB_ICONEXCLAMATION);
}

// Lines written in UTF-8 or CP949: each whole, ended as the file's lines
// were (LF for a new file), and no end-of-text mark; a UTF-8 file that began
// with a byte order mark keeps it. A character with no form there becomes
// two spaces.
int WriteWholeFileCode(const TTextFile& textFile, TextStream* file, const LineTable& lines,
                       int16 lineCount, int16 to) {
    StreamConverter converter(CodeSangyong, to, true);
    std::vector<BYTE> out;
    if (textFile.byteOrderMark && to == CodeUtf8 &&
        DosPuts(reinterpret_cast<const BYTE*>("\xEF\xBB\xBF"), file) == DOS_EOF) {
        return 0;
    }
    for (int n = 0; n < lineCount && n < MaxLines && lines[n] != 0; ++n) {
        const auto* line = static_cast<const BYTE*>(GlobalLock(lines[n]));
        if (line == nullptr) {
            return 0;
        }
        const auto length = static_cast<std::size_t>(BoundedLength(line, LineBlockSize - 1));
        out.clear();
        converter.Convert(std::span<const BYTE>(line, length), true, out);
        GlobalUnlock(lines[n]);
        if (textFile.crLf) {
            out.push_back('\r');
        }
        out.push_back('\n');
        out.push_back(0);
        if (DosPuts(out.data(), file) == DOS_EOF) {
            return 0;
        }
    }
    return 1;
}

// How a UTF-8 or CP949 file ends its lines and whether it begins with a byte
// order mark, from its first bytes (the text stream drops the CRs). False
// when the file cannot be read again: a save would then guess its line ends.
bool NoteLineEnds(TTextFile& textFile, const char* path, int16 code) {
    textFile.crLf = false;
    textFile.byteOrderMark = false;
    std::string kind;
    const HFILE file = OpenRegularFile(path, &kind);
    if (file == HFILE_ERROR) {
        return false;
    }
    std::array<BYTE, 64 * 1024> head{};
    UINT size = 0;
    bool failed = false;
    while (size < head.size()) {
        const UINT n = _lread(file, head.data() + size, static_cast<UINT>(head.size()) - size);
        if (n == 0 || n == static_cast<UINT>(-1)) {
            failed = n != 0;
            break;
        }
        size += n;
    }
    _lclose(file);
    if (failed) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(head.data()), size);
    textFile.byteOrderMark = code == CodeUtf8 && text.starts_with("\xEF\xBB\xBF");
    // The first line end tells; a file of one line without one has none.
    const std::size_t lf = text.find('\n');
    textFile.crLf = lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r';
    return true;
}

} // namespace

int LoadText(TTextFile& textFile, HWND owner, LineTable& lines, int16& lineCount, const char* path,
             int16 from, int16 to, TextLoadReport* loadReport) {
    // Only a regular file is a document: a FIFO would hang the open and a
    // device would never end.
    std::string kind;
    errno = 0;
    TextStream* file = DosOpenDocument(path, "rt", &kind);
    if (file == nullptr) {
        const int error = errno;
        const std::string text = kind.empty()
                                     ? std::string(path) + Reason(error)
                                     : std::string(path) + "\nis " + kind + ", not a text file.";
        MessageBox(owner, text.c_str(), "Error Open File", MB_ICONHAND);
        return 0;
    }
    const int16 oldCount = lineCount;
    TextLoadReport report;
    int result = 0;
    int readError = 0;
    {
        WaitCursor wait;
        errno = 0;
        result = ReadLines(textFile, file, lines, lineCount, from, to, &report);
        readError = result == 0 ? errno : 0;
        DosClose(file);
    }
    if (result != 0 && IsWholeFileCode(from) && !NoteLineEnds(textFile, path, from)) {
        // Read twice and failed the second time: no load at all, as for
        // any other failed read.
        readError = errno;
        FreeLinesFrom(lines, 0);
        MakeOneEmptyLine(lines, lineCount);
        result = 0;
    }
    if (result == 0) {
        ShowPathMessage(owner, "Error reading %s.", path, MB_ICONEXCLAMATION, readError);
        return 0;
    }
    // Lines of the previous content beyond the new end.
    for (int n = lineCount; n < oldCount && n < MaxLines; ++n) {
        if (lines[n] != 0) {
            GlobalFree(lines[n]);
            lines[n] = 0;
        }
    }
    ShowLoadReport(owner, path, report, from);
    if (loadReport) {
        *loadReport = report;
    }
    return 1;
}

int ReadLines(TTextFile& textFile, TextStream* file, LineTable& lines, int16& lineCount, int16 from,
              int16 to, TextLoadReport* report) {
    (void)textFile;
    TextLoadReport found;
    // The physical line being read: how many chunks it took, whether it lost text.
    int chunks = 0;
    bool lost = false;
    bool zero = false;
    auto endPhysicalLine = [&] {
        if (chunks > 1) {
            ++found.splitLines;
        } else if (chunks == 1 && lost) {
            ++found.cutLines;
        }
        if (zero) {
            ++found.zeroLines;
        }
        chunks = 0;
        lost = false;
        zero = false;
    };

    ChunkSource source;
    source.file = file;
    if (IsWholeFileCode(from)) {
        source.whole = true;
        bool cut = false;
        source.text = ReadWholeAsJohab(file, from, found.unconvertedChars, cut);
        found.truncated = cut;
        from = CodeSangyong;
    }
    std::array<BYTE, ReadChunkSize> chunk{};
    std::array<BYTE, ConvertedLineSize + 4> work{};
    int n = 0;
    while (n < MaxLoadedLines) {
        chunk.fill(0);
        if (!source.Next(chunk.data(), ReadChunkSize)) {
            break;
        }
        // The chunk's real length. A zero byte read from the file would end
        // the line early: a space takes its place, so the text after it stays.
        const int length = ChunkLength(chunk.data());
        const bool endsLine = length > 0 && chunk[length - 1] == '\n';
        const int content = endsLine ? length - 1 : length;
        for (int k = 0; k < content; ++k) {
            if (chunk[k] == 0) {
                chunk[k] = ' ';
                zero = true;
            }
        }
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
        int unconverted = 0;
        if (from != CodeSangyong &&
            ConvertLine(chunk.data(), work.data(), from, to, &taken, &unconverted) != 0) {
            found.unconvertedChars += unconverted;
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
        if (endsLine || (length < ReadChunkSize - 1 && !source.cutShort)) {
            endPhysicalLine();
        }
    }
    if (n == MaxLoadedLines && DosError(file) == 0) {
        // One more chunk tells whether the file goes on (and the last line with it).
        if (source.Next(chunk.data(), ReadChunkSize)) {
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
    SafeReplace out;
    return SaveText(textFile, owner, lines, lineCount, path, from, to, out, SafeReplaceOptions{});
}

int SaveText(TTextFile& textFile, HWND owner, const LineTable& lines, int16 lineCount,
             const char* path, int16 from, int16 to, SafeReplace& out,
             const SafeReplaceOptions& options) {
    TextStream* file = nullptr;
    if (path != nullptr && out.Open(path, options)) {
        file = DosOpenOn(out.Descriptor(), IsWholeFileCode(to) ? "wb" : "wt");
        if (file == nullptr) {
            out.Abandon();
        }
    }
    if (file == nullptr) {
        ShowPathMessage(owner, "Error Opening %s.", path != nullptr ? path : "", MB_ICONHAND,
                        out.Error() != 0 ? out.Error() : errno);
        return 0;
    }
    int result = 0;
    {
        WaitCursor wait;
        result = WriteLines(textFile, file, lines, lineCount, from, to);
        int error = result == 0 ? errno : 0;
        // A buffered write can fail as late as the close (a full disk), and
        // the text is not saved until it is on the disk under its name.
        if (DosClose(file) != 0 && result != 0) {
            result = 0;
            error = errno;
        }
        if (result != 0 && !out.Commit()) {
            result = 0;
        }
        // The old text is back under its name before anyone is told.
        if (result == 0) {
            out.Abandon(error != 0 ? error : EIO);
        }
    }
    if (result == 0) {
        ShowPathMessage(owner, "Error Saving %s.", path, MB_ICONEXCLAMATION, out.Error());
    }
    return result;
}

int WriteLines(TTextFile& textFile, TextStream* file, const LineTable& lines, int16 lineCount,
               int16 from, int16 to) {
    (void)textFile;
    if (IsWholeFileCode(to)) {
        return WriteWholeFileCode(textFile, file, lines, lineCount, to);
    }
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
