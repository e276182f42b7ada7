#pragma once
// Loading a text file into a document's line store and saving it back, in
// any of the seven codes, UTF-8 or CP949 (TextCode.h). The file is DOS text
// ("rt"/"wt" streams; UTF-8 and CP949 files are written with LF line ends
// and no end-of-text mark, as today's programs expect); the line store is
// always Johab. Each operation shows its own messages and returns 1
// for success, 0 for failure.
#include "codes/LineStore.h"
#include "codes/TCodeConverter.h"
#include "platform/Types.h"

class TextStream;

// The loader and saver of one editor window. Refers to the frame's converter.
struct TTextFile {
    explicit TTextFile(TCodeConverter& converter) : codeConverter(&converter) {}
    ~TTextFile() { codeConverter = nullptr; }
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    TCodeConverter* codeConverter;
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
};

// Reads the file at path into the line store, converting each line from code
// `from` to code `to` (the window passes its load code and 1). *report, when
// given, gets what the load had to leave out or replace.
int LoadText(TTextFile& textFile, HWND owner, LineTable& lines, int16& lineCount, const char* path,
             int16 from, int16 to, TextLoadReport* report = nullptr);

// Writes the line store to the file at path, converting each line from code
// `from` to code `to` (the window passes 1 and its save code).
int SaveText(TTextFile& textFile, HWND owner, const LineTable& lines, int16 lineCount,
             const char* path, int16 from, int16 to);

// The loops of the two operations. ReadLines fills *report when given.
int ReadLines(TTextFile& textFile, TextStream* file, LineTable& lines, int16& lineCount, int16 from,
              int16 to, TextLoadReport* report = nullptr);
int WriteLines(TTextFile& textFile, TextStream* file, const LineTable& lines, int16 lineCount,
               int16 from, int16 to);
