#pragma once
// Converts a byte stream from one code to another, a buffer at a time, with
// dense tables (ConversionTables.h), so a character costs one lookup.
// Lines may be of any length and their ends (LF, CR LF, CR) stay as they are.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "codes/ConversionTables.h"
#include "platform/Types.h"

struct ConversionFailure {
    std::uint64_t line = 0;    // 1-based
    std::uint64_t column = 0;  // 1-based byte column in the source line
    bool invalidInput = false; // not a character of the source code (else: no equivalent)
};

// Towards the 7-bit code: one-byte text, as written, that the 7-bit reader
// takes for the first byte of a two-byte character ("aB" reads as 꾀).
struct SevenBitLookalike {
    std::uint64_t line = 0;   // 1-based, of the source
    std::uint64_t column = 0; // 1-based byte column in the source line
    BYTE first = 0;           // the byte written as text
    BYTE second = 0;          // the byte written after it
};

class StreamConverter {
public:
    // from, to: text codes (TextCode.h). substitute: write what the editor
    // writes for a character with no equivalent instead of failing.
    // readableJamo: towards UTF-8, write lone jamo and incomplete syllables as
    // a reader expects them (JohabToReadableUnicode), not in the form that
    // converts back unchanged.
    StreamConverter(int from, int to, bool substitute, bool readableJamo = false);

    // Converts the start of input, appending to out. Unless `last`, a few
    // bytes at the end may be left for the next call (they may begin a
    // character): the result is the number of bytes used. After a failure
    // (never with substitute) it stops there; see failed().
    std::size_t Convert(std::span<const BYTE> input, bool last, std::vector<BYTE>& out);
    // The same into out, which holds at least MaxOutput(input.size()) bytes;
    // `written` gets the number of bytes written.
    std::size_t Convert(std::span<const BYTE> input, bool last, BYTE* out, std::size_t& written);
    static constexpr std::size_t MaxOutput(std::size_t inputSize) {
        return inputSize * MaxGrowth + 32;
    }

    bool failed() const { return failed_; }
    const ConversionFailure& failure() const { return failure_; }
    // With substitution: bytes that were no character of the source code,
    // and characters that have no equivalent in the target code.
    std::uint64_t invalidBytes() const { return invalidBytes_; }
    std::uint64_t unconvertible() const { return unconvertible_; }

    // Bytes a call may leave unused when more input follows.
    static constexpr std::size_t Lookahead = 16;
    // Worst growth of a converted text: a two-byte Johab character can become
    // three conjoining jamo of three UTF-8 bytes each.
    static constexpr std::size_t MaxGrowth = 5;

    // Starts a new input (line 1); the tables, options and counts stay.
    void Restart();

    // Towards the 7-bit code: the lookalikes found since the last call, of
    // the first MaxKeptLookalikes of the input; lookalikeCount() counts all.
    std::vector<SevenBitLookalike> TakeLookalikes();
    std::uint64_t lookalikeCount() const { return lookalikeCount_; }
    static constexpr std::uint64_t MaxKeptLookalikes = 20;

private:
    BYTE* Fail(const BYTE* input, const BYTE* at, bool invalid, std::size_t bytes, BYTE* o,
               WORD johab);
    BYTE* Lone(const BYTE* input, const BYTE* at, const BYTE* end, BYTE* o);
    std::size_t ConvertCodes(const BYTE* in, const BYTE* end, bool last, BYTE* o, BYTE*& written);
    const BYTE* CodesRun(const BYTE* p, const BYTE* stop, const BYTE* end, BYTE*& o) const;
    const BYTE* Utf8Run(const BYTE* p, const BYTE* stop, const BYTE* end, BYTE*& o) const;
    BYTE* PutUtf8Of(WORD johab, BYTE* o) const;
    std::size_t ConvertFromUtf8(const BYTE* in, const BYTE* end, bool last, BYTE* o,
                                BYTE*& written);
    void Advance(const BYTE* in, const BYTE* upTo);
    void Locate(const BYTE* in, const BYTE* at);
    std::uint64_t LineStart(const BYTE* in, const BYTE* at) const;

    // The 7-bit reader run over the output as it is written, one unit (a
    // character as the writer wrote it) at a time; `text` for one-byte text.
    void Track(const BYTE* unit, int size, bool text, std::uint64_t sourceOffset);
    void TrackText(const BYTE* in, const BYTE* at, const BYTE* o) {
        if (watch_) {
            Track(o, 1, true, offset_ + static_cast<std::uint64_t>(at - in));
        }
    }
    void TrackPair(const BYTE* o) {
        if (watch_) {
            Track(o, 2, false, 0);
        }
    }
    void EndTracking();

    struct ReadBack {
        bool skip = false;    // the reader takes the next byte as a second byte
        bool pending = false; // a byte that may begin a pair waits for the next
        bool pendingText = false;
        SevenBitLookalike at; // where the pending byte was written
        std::uint64_t line = 1;
        std::uint64_t lineStart = 0;
    };

    int from_;
    int to_;
    bool substitute_;
    bool failed_ = false;
    ConversionFailure failure_;
    std::uint64_t invalidBytes_ = 0;
    std::uint64_t unconvertible_ = 0;
    std::uint64_t line_ = 1;      // line of the next unread byte
    std::uint64_t offset_ = 0;    // absolute offset of the next unread byte
    std::uint64_t lineStart_ = 0; // absolute offset where its line starts
    bool watch_ = false;          // towards the 7-bit code: look for lookalikes
    ReadBack readBack_;
    std::vector<SevenBitLookalike> lookalikes_;
    std::uint64_t lookalikeCount_ = 0;

    bool readableJamo_;
    const ConversionTables& tables_;
};
