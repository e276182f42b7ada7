#pragma once
// Buffered text streams with DOS text-mode rules on any host, shaped like the
// runtime library's fopen/fgets/fputs/fputc/fclose but under names that do
// not clash with <cstdio>.
//
// "rt" (or "r"): every CR byte is dropped wherever it stands, and a Ctrl-Z
// byte (0x1A) ends the stream. "wt" (or "w"): every LF is written as CR LF.
// "rb" / "wb": bytes as they stand. "at" / "ab" append. Bare names opened for
// reading are looked up as Files.h says.
#include "platform/Types.h"

#include <memory>
#include <string>

class TextStream;

inline constexpr int DOS_EOF = -1;

// nullptr on failure.
TextStream* DosOpen(const char* path, const char* mode);
// A read stream ("rt" or "rb") on a document: only a regular file is
// opened, and opening never waits (a FIFO without a writer would block for
// ever). When something else is there, nullptr and *kind names it ("a
// FIFO (named pipe)", "a folder"...); after any other failure *kind is "".
TextStream* DosOpenDocument(const char* path, const char* mode, std::string* kind);
// A write stream ("wt" or "wb") on a file already open, such as a
// SafeReplace's: the stream writes through a duplicate of the descriptor and
// closes only that, so the owner of fd still syncs and commits it.
TextStream* DosOpenOn(int fd, const char* mode);
// Flushes and closes; 0 on success, DOS_EOF when a write failed at any time.
int DosClose(TextStream* stream);
// fgets: reads at most n - 1 bytes, stopping after an LF, and terminates the
// buffer; nullptr at end of stream (or error) with nothing read.
char* DosGets(char* buffer, int n, TextStream* stream);
BYTE* DosGets(BYTE* buffer, int n, TextStream* stream);
// A byte 0..255, DOS_EOF at the end.
int DosGetc(TextStream* stream);
// fputs: a non-negative value on success, DOS_EOF on failure.
int DosPuts(const char* text, TextStream* stream);
int DosPuts(const BYTE* text, TextStream* stream);
// fputc: the byte written, DOS_EOF on failure.
int DosPutc(int c, TextStream* stream);
// Writes buffered bytes; 0 or DOS_EOF.
int DosFlush(TextStream* stream);
// ferror / feof.
int DosError(const TextStream* stream);
int DosEof(const TextStream* stream);
// After a text-mode read ended at a Ctrl-Z byte: how many bytes of the file
// follow that byte (never read). 0 when no Ctrl-Z ended the stream.
long DosBytesAfterEndMark(TextStream* stream);

// What a text-mode read ("rt") met of the CRs it dropped and the line ends,
// so a writer can give the text back in the form it had.
struct TextLineEnds {
    long crLf = 0;                // line ends CR LF
    long lfAlone = 0;             // line ends LF without a CR before it
    long crAlone = 0;             // CRs before anything but LF (a CR CR LF holds one)
    bool firstEndsWithCr = false; // the first line end read was CR LF
    bool endsWithLf = false;      // the last byte of the text read was LF
    bool endMark = false;         // a Ctrl-Z ended the text
};
// Of the bytes read so far; all zero for a binary or a write stream.
TextLineEnds DosLineEnds(const TextStream* stream);

struct TextStreamCloser {
    void operator()(TextStream* stream) const { DosClose(stream); }
};
// Closes at the end of its scope.
using TextStreamPtr = std::unique_ptr<TextStream, TextStreamCloser>;
inline TextStreamPtr DosOpenScoped(const char* path, const char* mode) {
    return TextStreamPtr(DosOpen(path, mode));
}
