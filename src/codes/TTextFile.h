#pragma once
// Loading a text file into a document's line store and saving it back, in
// any of the seven codes, UTF-8 or CP949 (TextCode.h). The file is DOS text
// ("rt"/"wt" streams; UTF-8 and CP949 files are written without an
// end-of-text mark, with the line ends and byte order mark the file had, LF
// for a new one, as today's programs expect); the line store is
// always Johab. Each operation shows its own messages and returns 1
// for success, 0 for failure.
#include "codes/LineStore.h"
#include "codes/TCodeConverter.h"
#include "platform/SafeReplace.h"
#include "platform/Types.h"

#include <string>

class TextStream;

// The loader and saver of one editor window. Refers to the frame's converter.
struct TTextFile {
    explicit TTextFile(TCodeConverter& converter) : codeConverter(&converter) {}
    ~TTextFile() { codeConverter = nullptr; }
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    TCodeConverter* codeConverter;
    // How the UTF-8 or CP949 file last loaded ended its lines and whether it
    // began with a byte order mark: a save writes them back so. A document
    // that was not loaded from such a file is written with LF and no mark.
    bool crLf = false;
    bool byteOrderMark = false;
};

inline constexpr int MaxLoadedLines = 4998;
inline constexpr int ReadChunkSize = 152; // a chunk holds up to 151 bytes, LF included
inline constexpr int ReadLineKeep = 148;  // bytes of a chunk that are kept
inline constexpr int WriteAreaSize = 154;

// What a load had to leave out, so the user can be told.
struct TextLoadReport {
    int cutLines = 0;       // lines whose end was dropped (longer than the line store holds)
    int splitLines = 0;     // physical lines longer than a chunk, loaded as several lines
    bool truncated = false; // the file goes on past the last line that fits
    // Bytes after the Ctrl-Z that ended the text.
    long bytesAfterEndMark = 0;
    // Characters with no Johab form, and bytes that are no character of the
    // file's code, loaded as "?" (UTF-8) or spaces (the other codes).
    int unconvertedChars = 0;
    // Lines that held a zero byte, which no line of the store can: each was
    // loaded as a space, the text after it kept.
    int zeroLines = 0;

    // Whether any text of the file is not in the document as it was.
    bool LostText() const {
        return cutLines > 0 || splitLines > 0 || truncated || bytesAfterEndMark > 0 ||
               unconvertedChars > 0 || zeroLines > 0;
    }
};

// What a load left out, one line for each kind of loss, each beginning with
// a line feed ("" when nothing was lost). `code` is the code the file was read in.
std::string DescribeLoadLoss(const TextLoadReport& report, int code);

// The most a UTF-8 or CP949 file gives the line store: bytes beyond this
// cannot reach any of the lines that are kept, so they are not read.
inline constexpr long WholeFileReadLimit = 4L * (MaxLoadedLines + 1) * (ReadChunkSize - 1);

// Reads the file at path into the line store, converting each line from code
// `from` to code `to` (the window passes its load code and 1). *report, when
// given, gets what the load had to leave out or replace.
int LoadText(TTextFile& textFile, HWND owner, LineTable& lines, int16& lineCount, const char* path,
             int16 from, int16 to, TextLoadReport* report = nullptr);

// Writes the line store to the file at path, converting each line from code
// `from` to code `to` (the window passes 1 and its save code). The file is
// replaced whole or not at all (SafeReplace.h): a failed save leaves the old
// file under its name.
int SaveText(TTextFile& textFile, HWND owner, const LineTable& lines, int16 lineCount,
             const char* path, int16 from, int16 to);
// The same through out, opened here on path with options; afterwards out
// tells which step failed and where the old text is (a caller's messages).
int SaveText(TTextFile& textFile, HWND owner, const LineTable& lines, int16 lineCount,
             const char* path, int16 from, int16 to, SafeReplace& out,
             const SafeReplaceOptions& options);

// The loops of the two operations. ReadLines fills *report when given.
int ReadLines(TTextFile& textFile, TextStream* file, LineTable& lines, int16& lineCount, int16 from,
              int16 to, TextLoadReport* report = nullptr);
int WriteLines(TTextFile& textFile, TextStream* file, const LineTable& lines, int16 lineCount,
               int16 from, int16 to);
