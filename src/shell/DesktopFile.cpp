/*
 * Converts between the bytes of the desktop file, its records and the live views of documents. On
 * a save, MakeDesktopRecord takes a record from each document, EncodeDesktop lays the records out
 * and WriteDesktopFile replaces the file in one step. On a restore, ReadDesktopFile fetches the
 * bytes, DecodeDesktop turns them into records, and RestoredFileName and ApplyDesktopRecord serve
 * each window in turn. The functions share no state, but the encoder and the decoder must agree on
 * the order and width of every field.
 */
#include "shell/DesktopFile.h"

#include <algorithm>
#include <cstring>

#include "codes/HangulCode.h"
#include "codes/TextCode.h"
#include "engine/EditBuffer.h"
#include "engine/Layout.h"
#include "engine/Scroll.h"
#include "platform/Files.h"
#include "platform/SafeReplace.h"

namespace {

// Counter plus records: 65534 records at most, since i stays below the counter.
constexpr std::size_t MaxDesktopFileSize = 2 + DesktopRecordSize * 65535 + DesktopEndRecordSize;

void PutWord(std::vector<BYTE>& out, WORD value) {
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>(value >> 8));
}

// The cast keeps the bit pattern, so -1 is written as FF FF and Reader::Int gives -1 back.
void PutWord(std::vector<BYTE>& out, int16 value) {
    PutWord(out, static_cast<WORD>(value));
}

// A cursor over bytes it does not own. Word, Int and Bytes do not check the length, so the caller
// asks Has for the whole amount first; that also keeps pos_ within the size, so the subtraction in
// Has cannot wrap.
class Reader {
public:
    explicit Reader(std::span<const BYTE> bytes) : bytes_(bytes) {}
    bool Has(std::size_t n) const { return bytes_.size() - pos_ >= n; }
    WORD Word() {
        const WORD v = static_cast<WORD>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    int16 Int() { return static_cast<int16>(Word()); }
    void Bytes(std::span<char> out) {
        std::memcpy(out.data(), bytes_.data() + pos_, out.size());
        pos_ += out.size();
    }

private:
    std::span<const BYTE> bytes_;
    std::size_t pos_ = 0;
};

bool IsRelative(std::string_view name) {
    return !name.empty() && name.front() != '/';
}

} // namespace

std::vector<BYTE> EncodeDesktop(WORD windowCounter, std::span<const DesktopRecord> records) {
    std::vector<BYTE> out;
    out.reserve(2 + DesktopRecordSize * records.size() + DesktopEndRecordSize);
    PutWord(out, windowCounter);
    for (const DesktopRecord& r : records) {
        // The bytes after the terminator are written as 0.
        const std::size_t n = ::strnlen(r.fileName.data(), DesktopNameSize);
        out.insert(out.end(), r.fileName.begin(), r.fileName.begin() + static_cast<long>(n));
        out.insert(out.end(), DesktopNameSize - n, 0);
        // Eight words make 16 bytes, which with the 80 of the name give the 96 of a record.
        // DecodeDesktop reads them in this same order.
        for (const int16 v : {r.readCode, r.layout2, r.lineCount, r.caretCol, r.caretRow, r.curCol,
                              r.curLine, r.topLine}) {
            PutWord(out, v);
        }
    }
    // The end record is an empty name and a zero code, 82 bytes, without the other seven words.
    out.insert(out.end(), DesktopNameSize, 0);
    PutWord(out, WORD{0});
    return out;
}

DesktopContents DecodeDesktop(std::span<const BYTE> bytes) {
    DesktopContents c;
    Reader in(bytes);
    if (!in.Has(2)) {
        c.complete = false;
        return c;
    }
    c.hasCounter = true;
    c.windowCounter = in.Word();
    // The counter is one more than the most records read: 3 allows two records, 0 and 1 allow
    // none. An end record stops the loop sooner.
    for (unsigned i = 1; i < c.windowCounter; ++i) {
        // Only the name and the code are asked for here, because an end record has no more than
        // that; asking for 96 bytes would report a complete file as cut short.
        if (!in.Has(DesktopNameSize + 2)) {
            c.complete = false;
            break;
        }
        DesktopRecord r;
        in.Bytes(r.fileName);
        // What follows the name's terminator is no part of it.
        const std::size_t n = ::strnlen(r.fileName.data(), DesktopNameSize);
        std::fill(r.fileName.begin() + static_cast<long>(n), r.fileName.end(), '\0');
        const int16 code = in.Int();
        // Both must be zero: a record with an empty name but a nonzero code is still a window.
        if (r.fileName[0] == 0 && code == 0) {
            break;
        }
        // The seven words left, 14 bytes. When they are not all there, r is dropped.
        if (!in.Has(DesktopRecordSize - DesktopNameSize - 2)) {
            c.complete = false;
            break;
        }
        r.readCode = IsTextCode(code) ? code : int16{CodeSangyong};
        r.layout2 = in.Int() != 0 ? 1 : 0;
        r.lineCount = in.Int();
        r.caretCol = in.Int();
        r.caretRow = in.Int();
        r.curCol = in.Int();
        r.curLine = in.Int();
        r.topLine = in.Int();
        c.records.push_back(r);
    }
    return c;
}

std::string RecordFileName(const DesktopRecord& record) {
    return std::string(record.fileName.data(), ::strnlen(record.fileName.data(), DesktopNameSize));
}

std::optional<std::array<char, DesktopNameSize>> StoredFileName(std::string_view fileName,
                                                                std::string_view startDir) {
    std::string_view stored = fileName;
    // Names of up to 79 bytes are stored unchanged; only longer ones are tried without the start
    // folder.
    if (stored.size() >= DesktopNameSize && !startDir.empty()) {
        std::string prefix(startDir);
        // With the slash, a start folder /home/a does not match /home/ab/x.
        if (prefix.back() != '/') {
            prefix += '/';
        }
        if (stored.substr(0, prefix.size()) == prefix) {
            stored.remove_prefix(prefix.size());
        }
    }
    // A zero byte inside would cut the name short on reading.
    if (stored.size() >= DesktopNameSize || stored.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // The field starts as zeros and the name has at most 79 bytes, so a terminator always follows
    // it.
    std::array<char, DesktopNameSize> field{};
    std::copy(stored.begin(), stored.end(), field.begin());
    return field;
}

std::string RestoredFileName(std::string_view stored, std::string_view startDir) {
    std::string name(stored);
    if (IsRelative(name) && !startDir.empty()) {
        std::string joined(startDir);
        if (joined.back() != '/') {
            joined += '/';
        }
        joined += name;
        if (FileExists(joined.c_str())) {
            return joined;
        }
    }
    return name;
}

std::optional<DesktopRecord> MakeDesktopRecord(std::string_view fileName, int16 loadCode,
                                               const TEditBuffer& b, std::string_view startDir) {
    const auto field = StoredFileName(fileName, startDir);
    if (!field) {
        return std::nullopt;
    }
    DesktopRecord r;
    r.fileName = *field;
    r.readCode = loadCode;
    r.layout2 = b.layout2;
    r.lineCount = b.lineCount;
    r.caretCol = b.caretCol;
    r.caretRow = b.caretRow;
    r.curCol = b.curCol;
    r.curLine = b.curLine;
    r.topLine = b.topLine;
    return r;
}

std::string LeftOutMessage(std::span<const std::string> titles) {
    std::string text = "Not in the desktop file (path too long):";
    for (std::size_t i = 0; i < titles.size(); ++i) {
        text += i == 0 ? " " : ", ";
        text += titles[i];
    }
    return text;
}

void ApplyDesktopRecord(TEditBuffer& b, HWND window, const DesktopRecord& r) {
    b.layout2 = r.layout2 != 0 ? 1 : 0;
    // With 100 lines saved and 103 now, d is 3 and a stored top line of 40 becomes 43.
    const int d = b.lineCount - r.lineCount;
    // A file's values are outside input: the caret stays on the text grid.
    b.caretCol = static_cast<int16>(std::clamp<int>(r.caretCol, 0, LineColumnLimit));
    b.caretRow = static_cast<int16>(std::max<int>(r.caretRow, 0));
    b.curCol = static_cast<int16>(std::clamp<int>(r.curCol, 0, LineColumnLimit));
    // The sum is an int, so it cannot overflow 16 bits before the clamp. The inner max keeps the
    // upper bound at 0 or more, as std::clamp needs bounds in order.
    b.curLine = static_cast<int16>(std::clamp(r.curLine + d, 0, std::max(b.lineCount - 1, 0)));
    b.topLine = static_cast<int16>(std::clamp(r.topLine + d, 0, std::max(b.lineCount - 1, 0)));
    SyncLineToCaret(b, window);
    SyncColumnToCaret(b, window);
    SelectLayout(b);
}

bool WriteDesktopFile(const char* path, std::span<const BYTE> bytes) {
    // The file is the program's own: a link (symbolic or hard) planted
    // under its name is replaced, never written through, and the old state
    // stays until the new one is whole on the disk.
    SafeReplaceOptions options;
    options.followLink = false;
    // A hard link planted under the name is no reason to write through it.
    options.inPlaceWhenNeeded = false;
    SafeReplace out;
    // The chain stops at the first failure, so Commit runs only after every byte was accepted.
    return path != nullptr && out.Open(path, options) && out.Write(bytes.data(), bytes.size()) &&
           out.Commit();
}

DesktopFileRead ReadDesktopFile(const char* path) {
    DesktopFileRead result;
    // A FIFO or device planted under the name is no desktop file (and would
    // hang the open or never end).
    const HFILE file = OpenRegularFile(path, nullptr);
    if (file == HFILE_ERROR) {
        return result;
    }
    result.opened = true;
    std::array<BYTE, 4096> chunk{};
    // Reading stops at the largest size the decoder can use, so an endlessly long file cannot fill
    // memory.
    while (result.bytes.size() < MaxDesktopFileSize) {
        const UINT n = _lread(file, chunk.data(), static_cast<UINT>(chunk.size()));
        if (n == static_cast<UINT>(-1)) {
            // The bytes read before the error are kept, and the caller can still decode the
            // records in them.
            result.readError = true;
            break;
        }
        if (n == 0) {
            break;
        }
        // Cuts the last chunk so that the result ends exactly at the limit.
        const std::size_t keep = std::min<std::size_t>(n, MaxDesktopFileSize - result.bytes.size());
        result.bytes.insert(result.bytes.end(), chunk.begin(),
                            chunk.begin() + static_cast<long>(keep));
    }
    _lclose(file);
    return result;
}
