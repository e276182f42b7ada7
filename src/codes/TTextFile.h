#pragma once
// Loading a text file into a document's line store and saving it back, in
// any of the seven codes, UTF-8 or CP949 (TextCode.h). The file is read as
// DOS text ("rt": CRs dropped, a Ctrl-Z ends it); the line store is always
// Johab. A save gives a loaded file back in the form it had: its line ends,
// its last line with or without one, its end-of-text mark and byte order
// mark. A new document in one of the seven codes is DOS text (CR LF, one
// Ctrl-Z at the end); in UTF-8 or CP949 it has LF lines and no mark, as
// today's programs expect. Each operation shows its own messages and
// returns 1 for success, 0 for failure.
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
    // The form of the file last loaded, in code formCode (0: none loaded).
    // A save in a code of the same kind (one of the seven, or UTF-8 and
    // CP949) writes it back so; otherwise that kind's form for a new file.
    int16 formCode = 0;
    bool crLf = false;          // lines end with CR LF (else LF)
    bool finalLineEnd = true;   // the last line ends with one too
    bool endMark = false;       // a Ctrl-Z follows the last line
    bool byteOrderMark = false; // (UTF-8) the file begins with one
    bool noText = false;        // the file held no line: one empty line writes none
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

    // What the document holds in another form than the file, so that a save
    // would not give the file back byte for byte although no text is lost:
    // lines holding tabs (the line store holds spaces), line ends unlike the
    // first line's (a save ends every line as that one), CRs that stood
    // alone (dropped), and other lines that would be written back otherwise
    // (decomposed Hangul is held as syllables). Lines that lost text or
    // characters are counted above, not here.
    int tabLines = 0;
    long otherLineEnds = 0;
    long loneCRs = 0;
    int reformedLines = 0;

    // Whether any text of the file is not in the document as it was.
    bool LostText() const {
        return cutLines > 0 || splitLines > 0 || truncated || bytesAfterEndMark > 0 ||
               unconvertedChars > 0 || zeroLines > 0;
    }
    // Whether a save would write some kept text in another form.
    bool ChangesForm() const {
        return tabLines > 0 || otherLineEnds > 0 || loneCRs > 0 || reformedLines > 0;
    }
};

// What a load left out, one line for each kind of loss, each beginning with
// a line feed ("" when nothing was lost). `code` is the code the file was read in.
std::string DescribeLoadLoss(const TextLoadReport& report, int code);
// What a save would write in another form, as DescribeLoadLoss says it.
std::string DescribeFormChange(const TextLoadReport& report);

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
