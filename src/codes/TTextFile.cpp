#include "codes/TTextFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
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

// Codes whose characters take up to three bytes or whose second bytes may be
// Latin letters: their files are read whole and turned into Johab before the
// lines are cut, so no chunk boundary splits a character.
bool IsWholeFileCode(int code) {
    return code == CodeUtf8 || code == CodeCP949;
}

// One line of a file read whole: where its bytes are (its LF left out) and
// how many of its characters had no Johab form.
struct RawLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    int unconverted = 0;
};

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
    // A whole file's bytes as read and its lines in them, and whether a byte
    // order mark began it (no character of the text).
    std::vector<BYTE> raw;
    std::vector<RawLine> rawLines;
    bool byteOrderMark = false;

    // The next chunk into buffer, zero-filled after it: its length, or -1
    // at the end of the text.
    int Next(BYTE* buffer, int size) {
        cutShort = false;
        if (!whole) {
            // A fill that no terminator is: the chunk ends at the last zero
            // before it, so zero bytes of the text, even at its end, count.
            std::fill(buffer, buffer + size, 0xFF);
            if (DosGets(buffer, size, file) == nullptr) {
                return -1;
            }
            int length = size - 1;
            while (length > 0 && buffer[length] == 0xFF) {
                --length;
            }
            std::fill(buffer + length, buffer + size, 0);
            return length;
        }
        if (at >= text.size()) {
            return -1;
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
        std::fill(buffer + count, buffer + size, 0);
        return count;
    }
};

// Reads the rest of the file, at most WholeFileReadLimit bytes of it (cut
// tells whether the file went on), into source as Johab text. A character
// with no Johab form becomes "?" (UTF-8) or two spaces (CP949) and counts in
// `unconverted`. The text is converted a line at a time: no character of
// UTF-8 or CP949 holds an LF byte, so the lines convert as the whole text
// would, and each line's own bytes stay known.
void ReadWholeAsJohab(ChunkSource& source, TextStream* file, int code, int& unconverted,
                      bool& cut) {
    std::vector<BYTE>& raw = source.raw;
    cut = false;
    for (int c = DosGetc(file); c != DOS_EOF; c = DosGetc(file)) {
        if (static_cast<long>(raw.size()) == WholeFileReadLimit) {
            cut = true;
            break;
        }
        raw.push_back(static_cast<BYTE>(c));
    }
    std::size_t at = 0;
    std::size_t stop = raw.size();
    if (code == CodeUtf8) {
        const std::string_view text(reinterpret_cast<const char*>(raw.data()), raw.size());
        source.byteOrderMark = text.starts_with("\xEF\xBB\xBF");
        at = source.byteOrderMark ? 3 : 0;
        if (cut) {
            // A character the limit split in two is not the file's fault.
            std::size_t tail = 0;
            while (tail < 3 && at + tail < stop && (raw[stop - 1 - tail] & 0xC0) == 0x80) {
                ++tail;
            }
            if (at + tail < stop && raw[stop - 1 - tail] >= 0xC0) {
                stop -= tail + 1;
            }
        }
    }
    StreamConverter converter(code, CodeSangyong, true);
    unconverted = 0;
    while (at < stop) {
        const void* lf = std::memchr(raw.data() + at, '\n', stop - at);
        const std::size_t end =
            lf != nullptr ? static_cast<std::size_t>(static_cast<const BYTE*>(lf) - raw.data())
                          : stop;
        const std::size_t next = lf != nullptr ? end + 1 : stop;
        const std::span<const BYTE> piece(raw.data() + at, next - at);
        int count = 0;
        if (code == CodeUtf8) {
            // A symbol KS X 1001 has is held as that symbol, as a KS file holds it.
            const std::vector<BYTE> johab = Utf8ToJohab(
                std::string_view(reinterpret_cast<const char*>(piece.data()), piece.size()),
                SymbolPreference::KSSymbols, &count, '?');
            source.text.insert(source.text.end(), johab.begin(), johab.end());
        } else {
            const auto before = converter.invalidBytes() + converter.unconvertible();
            converter.Convert(piece, lf != nullptr || !cut, source.text);
            count = static_cast<int>(converter.invalidBytes() + converter.unconvertible() - before);
        }
        source.rawLines.push_back({at, end, count});
        unconverted += count;
        at = next;
    }
}

// The bytes a save writes for one Johab line in code `to`, its end left
// out; `wide` converts towards UTF-8 or CP949.
void EncodeLine(const BYTE* line, int16 to, StreamConverter* wide, std::vector<BYTE>& out) {
    out.clear();
    const auto length = static_cast<std::size_t>(BoundedLength(line, LineBlockSize - 1));
    if (wide != nullptr) {
        wide->Convert(std::span<const BYTE>(line, length), true, out);
        return;
    }
    // A line holds at most 149 bytes before its terminator.
    std::array<BYTE, WriteAreaSize> work{};
    if (to == CodeSangyong || ConvertLine(line, work.data(), CodeSangyong, to) == 0) {
        out.assign(line, line + length);
    } else {
        out.assign(work.data(), work.data() + BoundedLength(work.data(), ConvertedLineSize));
    }
}

// The form a save in code `to` writes: the loaded file's when it was in a
// code of the same kind, else that of a new file of that code.
struct FileForm {
    bool crLf = true;
    bool finalLineEnd = true;
    bool endMark = true;
    bool byteOrderMark = false;
};

FileForm FormFor(const TTextFile& textFile, int16 to) {
    const bool wide = IsWholeFileCode(to);
    if (textFile.formCode != 0 && IsWholeFileCode(textFile.formCode) == wide) {
        return {textFile.crLf, textFile.finalLineEnd, textFile.endMark,
                to == CodeUtf8 && textFile.byteOrderMark};
    }
    return wide ? FileForm{false, true, false, false} : FileForm{};
}

// Whether the document is the one empty line a file without text loaded as.
bool StillNoText(const TTextFile& textFile, const LineTable& lines, int count) {
    if (!textFile.noText || count != 1) {
        return false;
    }
    const auto* line = static_cast<const BYTE*>(GlobalLock(lines[0]));
    const bool empty = line != nullptr && line[0] == 0;
    GlobalUnlock(lines[0]);
    return empty;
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

std::string DescribeFormChange(const TextLoadReport& report) {
    auto count = [](long n, const char* one, const char* many) {
        return "\n" + std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text;
    if (report.tabLines > 0) {
        text += count(report.tabLines, "line holds tabs, which the document holds",
                      "lines hold tabs, which the document holds") +
                " as spaces.";
    }
    if (report.otherLineEnds > 0) {
        text += count(report.otherLineEnds, "line ends", "lines end") +
                " otherwise than the first line (CR LF or LF alone); a save ends every line as "
                "the first.";
    }
    if (report.loneCRs > 0) {
        text += count(report.loneCRs, "CR byte stood", "CR bytes stood") +
                " alone, not before a line feed, and " + (report.loneCRs == 1 ? "was" : "were") +
                " left out.";
    }
    if (report.reformedLines > 0) {
        text += count(report.reformedLines, "line holds", "lines hold") +
                " characters in a form the document holds otherwise (decomposed Hangul as "
                "syllables, for one).";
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
    TextLoadReport found;
    const int16 fileCode = from;
    // The physical line being read: how many chunks it took, whether it lost text.
    int chunks = 0;
    bool lost = false;
    bool zero = false;
    int physical = 0;
    auto endPhysicalLine = [&] {
        if (chunks > 1) {
            ++found.splitLines;
        } else if (chunks == 1 && lost) {
            ++found.cutLines;
        }
        if (zero) {
            ++found.zeroLines;
        }
        if (chunks > 0) {
            ++physical;
        }
        chunks = 0;
        lost = false;
        zero = false;
    };

    ChunkSource source;
    source.file = file;
    std::unique_ptr<StreamConverter> back;
    if (IsWholeFileCode(from)) {
        source.whole = true;
        bool cut = false;
        ReadWholeAsJohab(source, file, from, found.unconvertedChars, cut);
        found.truncated = cut;
        from = CodeSangyong;
        back = std::make_unique<StreamConverter>(CodeSangyong, fileCode, true);
    }
    // Whether a line read whole, with no character replaced, comes back from
    // a save as the file has it; when not, why.
    std::vector<BYTE> saved;
    auto noteForm = [&](const BYTE* stored, std::span<const BYTE> read) {
        EncodeLine(stored, fileCode, back.get(), saved);
        if (std::equal(saved.begin(), saved.end(), read.begin(), read.end())) {
            return;
        }
        if (std::find(read.begin(), read.end(), '\t') != read.end()) {
            ++found.tabLines;
        } else {
            ++found.reformedLines;
        }
    };
    std::array<BYTE, ReadChunkSize> chunk{};
    std::array<BYTE, ReadChunkSize> read{};
    std::array<BYTE, ConvertedLineSize + 4> work{};
    std::array<BYTE, LineBlockSize> stored{};
    int n = 0;
    while (n < MaxLoadedLines) {
        const int length = source.Next(chunk.data(), ReadChunkSize);
        if (length < 0) {
            break;
        }
        read = chunk;
        // A zero byte read from the file would end the line early: a space
        // takes its place, so the text after it stays.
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
        std::memcpy(stored.data(), block, stored.size());
        GlobalUnlock(lines[n]);
        ++n;

        ++chunks;
        lost = lost || taken < content || copied < textLength;
        // A chunk that filled the buffer without an LF: the line goes on.
        if (endsLine || (length < ReadChunkSize - 1 && !source.cutShort)) {
            if (chunks == 1 && !lost && !zero && unconverted == 0) {
                if (!source.whole) {
                    noteForm(stored.data(), std::span<const BYTE>(read.data(), content));
                } else if (static_cast<std::size_t>(physical) < source.rawLines.size() &&
                           source.rawLines[physical].unconverted == 0) {
                    const RawLine& line = source.rawLines[physical];
                    noteForm(stored.data(), std::span<const BYTE>(source.raw.data() + line.begin,
                                                                  line.end - line.begin));
                }
            }
            endPhysicalLine();
        }
    }
    if (n == MaxLoadedLines && DosError(file) == 0) {
        // One more chunk tells whether the file goes on (and the last line with it).
        if (source.Next(chunk.data(), ReadChunkSize) >= 0) {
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
    // The file's form, which a save gives back. A file without a line end
    // gets its kind's for the lines a user adds; one without text has no
    // form to keep but its end mark.
    const TextLineEnds ends = DosLineEnds(file);
    const bool anyLineEnd = ends.crLf + ends.lfAlone > 0;
    textFile.formCode = n > 0 || source.byteOrderMark ? fileCode : 0;
    textFile.crLf = anyLineEnd ? ends.firstEndsWithCr : !IsWholeFileCode(fileCode);
    textFile.finalLineEnd = n == 0 || ends.endsWithLf;
    textFile.endMark = ends.endMark;
    textFile.byteOrderMark = source.byteOrderMark;
    textFile.noText = n == 0;
    found.otherLineEnds = ends.firstEndsWithCr ? ends.lfAlone : ends.crLf;
    found.loneCRs = ends.crAlone;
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
        // The writer puts every line end itself, in the file's form.
        file = DosOpenOn(out.Descriptor(), "wb");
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
    (void)from;
    const FileForm form = FormFor(textFile, to);
    std::unique_ptr<StreamConverter> wide;
    if (IsWholeFileCode(to)) {
        wide = std::make_unique<StreamConverter>(CodeSangyong, to, true);
    }
    if (form.byteOrderMark &&
        DosPuts(reinterpret_cast<const BYTE*>("\xEF\xBB\xBF"), file) == DOS_EOF) {
        return 0;
    }
    int count = 0;
    while (count < lineCount && count < MaxLines && lines[count] != 0) {
        ++count;
    }
    if (StillNoText(textFile, lines, count)) {
        // As the file was: nothing, or its marks alone.
        return !textFile.endMark || DosPutc(0x1A, file) != DOS_EOF ? 1 : 0;
    }
    std::vector<BYTE> out;
    for (int n = 0; n < count; ++n) {
        const auto* line = static_cast<const BYTE*>(GlobalLock(lines[n]));
        if (line == nullptr) {
            return 0;
        }
        EncodeLine(line, to, wide.get(), out);
        GlobalUnlock(lines[n]);
        if (n + 1 < count || form.finalLineEnd) {
            if (form.crLf) {
                out.push_back('\r');
            }
            out.push_back('\n');
        }
        out.push_back(0);
        if (DosPuts(out.data(), file) == DOS_EOF) {
            return 0;
        }
    }
    // The end-of-text byte; a failure here shows when the file is closed.
    if (form.endMark) {
        DosPutc(0x1A, file);
    }
    return 1;
}
