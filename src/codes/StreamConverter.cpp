#include "codes/StreamConverter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "codes/HangulCode.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabPivot.h"
#include "codes/JohabUnicode.h"
#include "codes/TextCode.h"

namespace {

BYTE* PutPair(BYTE* o, WORD code) {
    *o++ = HighByte(code);
    *o++ = LowByte(code);
    return o;
}

BYTE* PutUtf8(BYTE* o, char32_t c) {
    std::string s;
    AppendUtf8(s, c);
    std::memcpy(o, s.data(), s.size());
    return o + s.size();
}

bool IsConjoining(char32_t c) {
    return c >= 0x1100 && c <= 0x11FF;
}

constexpr std::uint64_t HighBits = 0x8080808080808080;

// The LF bytes from p to end, 64 bytes a round: each lane of `lanes` counts
// the LFs in its column, a compare giving -1 where one stands; the lanes are
// added up before any can pass 255.
std::uint64_t CountLineEnds(const BYTE* p, const BYTE* end) {
    using Bytes = BYTE __attribute__((vector_size(16)));
    const auto lineEnds = [](const BYTE* at) {
        Bytes v;
        std::memcpy(&v, at, 16);
        return v == '\n';
    };
    std::uint64_t count = 0;
    while (end - p >= 64) {
        Bytes lanes{};
        for (int round = 0; round < 63 && end - p >= 64; ++round, p += 64) {
            lanes -= lineEnds(p) + lineEnds(p + 16) + lineEnds(p + 32) + lineEnds(p + 48);
        }
        for (int k = 0; k < 16; ++k) {
            count += lanes[k];
        }
    }
    for (; p < end; ++p) {
        count += *p == '\n' ? 1 : 0;
    }
    return count;
}

} // namespace

StreamConverter::StreamConverter(int from, int to, bool substitute, bool readableJamo)
    : from_(from), to_(to), substitute_(substitute), watch_(to == Code7Bit),
      readableJamo_(readableJamo), tables_(TablesFor(from, to, readableJamo)) {}

// Absolute offset where the line holding `at` begins (in: the block's start).
std::uint64_t StreamConverter::LineStart(const BYTE* in, const BYTE* at) const {
    for (const BYTE* q = at; q > in; --q) {
        if (q[-1] == '\n') {
            return offset_ + static_cast<std::uint64_t>(q - in);
        }
    }
    return lineStart_;
}

void StreamConverter::Locate(const BYTE* in, const BYTE* at) {
    failure_.line = line_ + CountLineEnds(in, at);
    failure_.column = offset_ + static_cast<std::uint64_t>(at - in) - LineStart(in, at) + 1;
}

void StreamConverter::Advance(const BYTE* in, const BYTE* upTo) {
    line_ += CountLineEnds(in, upTo);
    lineStart_ = LineStart(in, upTo);
    offset_ += static_cast<std::uint64_t>(upTo - in);
}

// A character without equivalent, or `bytes` bytes that are no character of
// the source code: fails, or with substitution writes what the editor writes
// (U+FFFD for bytes that are no character, towards UTF-8).
BYTE* StreamConverter::Fail(const BYTE* input, const BYTE* at, bool invalid, std::size_t bytes,
                            BYTE* o, WORD johab) {
    if (!substitute_) {
        failed_ = true;
        failure_.invalidInput = invalid;
        Locate(input, at);
        return nullptr;
    }
    if (invalid) {
        invalidBytes_ += bytes;
        if (to_ == CodeUtf8) {
            return PutUtf8(o, ReplacementChar);
        }
    } else {
        ++unconvertible_;
    }
    if (to_ == Code7Bit && IsValidJohab(johab)) {
        PutPair(o, johab); // the 7-bit code keeps what it lacks in Johab
    } else {
        o[0] = ' ';
        o[1] = ' ';
    }
    TrackPair(o);
    return o + 2;
}

// A first byte with no second byte. Before a line end (or the end of the
// text) it is copied, as the editor copies it; before anything else a space
// stands for it, so it cannot pair with the next character.
BYTE* StreamConverter::Lone(const BYTE* input, const BYTE* at, const BYTE* end, BYTE* o) {
    if (!substitute_) {
        failed_ = true;
        failure_.invalidInput = true;
        Locate(input, at);
        return nullptr;
    }
    ++invalidBytes_;
    if (to_ == CodeUtf8) {
        return PutUtf8(o, ReplacementChar);
    }
    const bool atLineEnd = at + 1 >= end || at[1] == '\n' || at[1] == '\r';
    *o = atLineEnd ? *at : ' ';
    if (watch_) {
        Track(o, 1, !atLineEnd, 0);
    }
    return o + 1;
}

std::size_t StreamConverter::Convert(std::span<const BYTE> input, bool last,
                                     std::vector<BYTE>& out) {
    const std::size_t base = out.size();
    out.resize(base + MaxOutput(input.size()));
    std::size_t written = 0;
    const std::size_t used = Convert(input, last, out.data() + base, written);
    out.resize(base + written);
    return used;
}

std::size_t StreamConverter::Convert(std::span<const BYTE> input, bool last, BYTE* out,
                                     std::size_t& written) {
    written = 0;
    if (failed_) {
        return 0;
    }
    BYTE* o = out;
    const BYTE* in = input.data();
    const BYTE* end = in + input.size();
    const std::size_t used = from_ == CodeUtf8 ? ConvertFromUtf8(in, end, last, out, o)
                                               : ConvertCodes(in, end, last, out, o);
    written = static_cast<std::size_t>(o - out);
    if (!failed_) {
        Advance(in, in + used);
        if (last && watch_) {
            EndTracking();
        }
    }
    return used;
}

void StreamConverter::Restart() {
    failed_ = false;
    failure_ = {};
    line_ = 1;
    offset_ = 0;
    lineStart_ = 0;
    readBack_ = {};
    lookalikes_.clear();
    lookalikeCount_ = 0;
}

std::vector<SevenBitLookalike> StreamConverter::TakeLookalikes() {
    std::vector<SevenBitLookalike> taken;
    taken.swap(lookalikes_);
    return taken;
}

void StreamConverter::Track(const BYTE* unit, int size, bool text, std::uint64_t sourceOffset) {
    ReadBack& r = readBack_;
    const auto mayBegin = [](BYTE c) { return c >= 0x80 || (c >= 0x5F && c <= 0x7E); };
    for (int k = 0; k < size; ++k) {
        const BYTE c = unit[k];
        if (r.skip) {
            r.skip = false;
            continue;
        }
        if (r.pending) {
            r.pending = false;
            if (StartsPair(Code7Bit, r.at.first, c)) {
                if (r.pendingText) {
                    ++lookalikeCount_;
                    if (lookalikeCount_ <= MaxKeptLookalikes) {
                        lookalikes_.push_back({r.at.line, r.at.column, r.at.first, c});
                    }
                }
                continue; // c was read as the second byte
            }
        }
        // The reader stands at c.
        if (k == 0 && size == 2 && !text) {
            return; // a pair as written, read as written
        }
        if (text && c == '\n') {
            ++r.line;
            r.lineStart = sourceOffset + 1;
        }
        if (mayBegin(c)) {
            r.pending = true;
            r.pendingText = text;
            r.at.first = c;
            r.at.line = r.line;
            r.at.column = sourceOffset - r.lineStart + 1;
        }
    }
}

// The end of the text: a byte still waiting begins nothing.
void StreamConverter::EndTracking() {
    readBack_.pending = false;
    readBack_.skip = false;
}

// The high bit of each of eight bytes, gathered into one byte.
inline unsigned HighBitMask(std::uint64_t w) {
    return static_cast<unsigned>(((w & HighBits) * 0x0002040810204081) >> 56);
}

// Bit i set where byte i of the 64 at p has its high bit set: sixteen bytes
// an instruction where the machine has one for it, else eight at a time.
inline std::uint64_t HighBits64(const BYTE* p) {
#if defined(__SSE2__)
    const auto mask = [p](int k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v))) << (16 * k);
    };
    return mask(0) | mask(1) | mask(2) | mask(3); // spelled out: -O2 keeps a loop
#else
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) {
        std::uint64_t bytes;
        std::memcpy(&bytes, p + 8 * k, 8);
        bits |= static_cast<std::uint64_t>(HighBitMask(bytes)) << (8 * k);
    }
    return bits;
#endif
}

// Bit i set where byte i of 64, beginning at a character, is the second byte
// of a pair: a byte of 0x80 or more begins a pair and takes the next byte
// with it, whatever that is, so in a run of such bytes every other one is a
// second byte, and the byte after the run is one when the run's length is
// odd. Subtracting the run starts from their shifted copies carries through
// each run and marks its odd and even places at once (the escape rule of
// the fast JSON parsers, where a backslash takes the next byte).
inline std::uint64_t SecondBytes(std::uint64_t leads, std::uint64_t& takesNext) {
    constexpr std::uint64_t OddBits = 0xAAAAAAAAAAAAAAAA;
    const std::uint64_t marked = ((leads << 1 | OddBits) - leads) ^ OddBits;
    takesNext = (marked & leads) >> 63; // the last byte begins a pair
    return marked ^ leads;
}

// The table index of the two bytes at p (TableIndex), in one load.
inline unsigned PairAt(const BYTE* p) {
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// The common case in a tight loop: one-byte characters and every pair the
// table knows. Stops at `stop` (before which a second byte is always there to
// read) or at the first pair it leaves to the caller. Sixty-four bytes at a
// time, the pairs are found at once from the high bits (SecondBytes), so each
// lookup is free of the one before, and nothing branches but the exit (Korean
// text changes between pairs and spaces every few bytes, too often for a
// branch on it to be guessed).
const BYTE* StreamConverter::CodesRun(const BYTE* p, const BYTE* stop, const BYTE* end,
                                      BYTE*& o) const {
    const WORD* pairs = tables_.pairs.data();
    BYTE* w = o;
    while (stop - p >= 64 && end - p >= 65) {
        const std::uint64_t leads = HighBits64(p);
        std::uint64_t takesNext = 0;
        const std::uint64_t starts = ~SecondBytes(leads, takesNext);
        // Codes to codes keep every character's length, and one-byte
        // characters as they are: the block is copied whole, then each pair's
        // output goes where its input stood.
        std::memcpy(w, p, 64);
        for (std::uint64_t left = starts & leads; left != 0; left &= left - 1) {
            const unsigned at = static_cast<unsigned>(std::countr_zero(left));
            const WORD r = pairs[PairAt(p + at)];
            if (r == 0) {
                o = w + at;
                return p + at;
            }
            std::memcpy(w + at, &r, 2);
        }
        const unsigned taken = 64 + static_cast<unsigned>(takesNext);
        w += taken;
        p += taken;
    }
    // The rest one at a time, up to the end or the pair the table lacks.
    while (p < stop) {
        const WORD r = pairs[PairAt(p)];
        if (r == 0) {
            break;
        }
        std::memcpy(w, &r, 2);
        const unsigned step = 1 + (p[0] >> 7); // a pair, or a one-byte character
        w += step;
        p += step;
    }
    o = w;
    return p;
}

// Copies the one-byte text from `from` to `to` sixteen bytes at a time: it
// reads and writes up to fifteen bytes past them, which the caller has to
// read and overwrites later. Korean text seldom runs that long between pairs.
inline BYTE* CopyText(BYTE* w, const BYTE* from, const BYTE* to) {
    const std::size_t n = static_cast<std::size_t>(to - from);
    std::memcpy(w, from, 16);
    if (n > 16) [[unlikely]] {
        for (std::size_t k = 16; k < n; k += 16) {
            std::memcpy(w + k, from + k, 16);
        }
    }
    return w + n;
}

// Whether no run of set bits in `text` is longer than 16: no gap between
// pairs needs more than one copy of sixteen bytes.
inline bool RunsAtMost16(std::uint64_t text) {
    std::uint64_t runs = text & text >> 1; // bit i: bits i..i+1 set
    runs &= runs >> 2;                     // i..i+3
    runs &= runs >> 4;                     // i..i+7
    runs &= runs >> 8;                     // i..i+15
    return (runs & text >> 16) == 0;       // none of i..i+16
}

// As CodesRun, towards UTF-8, where a pair's output is longer than its input:
// only the pairs are looked up, in the order of the high bits, and the text
// between them is copied sixteen bytes at a time. A pair's entry is written
// whole; the next write overwrites its length byte.
const BYTE* StreamConverter::Utf8Run(const BYTE* p, const BYTE* stop, const BYTE* end,
                                     BYTE*& o) const {
    const std::uint32_t* utf8 = tables_.utf8.data();
    BYTE* w = o;
    // Past a block: a second byte, and the sixteen bytes a copy may read.
    while (stop - p >= 64 && end - p >= 64 + 2 + 16) {
        const std::uint64_t leads = HighBits64(p);
        std::uint64_t takesNext = 0;
        const std::uint64_t starts = ~SecondBytes(leads, takesNext);
        if (RunsAtMost16(starts & ~leads)) {
            // Korean text: one copy a gap, and every pair taken to become
            // three bytes (a syllable, a Hanja, most symbols), so that the
            // output of input byte k stands at w + k + the pairs before it.
            // Whether they all did is seen at the end of the block (the
            // lengths and-ed: 3 only if every one is 3); if not, the block
            // is done again below.
            BYTE* out = w;
            std::size_t from = 0; // the first byte not yet written
            std::uint32_t lengths = 3u << 24;
            for (std::uint64_t left = starts & leads; left != 0; left &= left - 1) {
                const std::size_t at = static_cast<unsigned>(std::countr_zero(left));
                std::memcpy(out + from, p + from, 16);
                const std::uint32_t entry = utf8[PairAt(p + at)];
                lengths &= entry;
                std::memcpy(out + at, &entry, 4);
                ++out;
                from = at + 2;
            }
            if (lengths == 3u << 24) {
                std::memcpy(out + from, p + from, 16);
                const std::size_t taken = 64 + takesNext;
                w = out + taken;
                p += taken;
                continue;
            }
        }
        const BYTE* text = p; // the first byte not yet written
        for (std::uint64_t left = starts & leads; left != 0; left &= left - 1) {
            const BYTE* const at = p + static_cast<unsigned>(std::countr_zero(left));
            w = CopyText(w, text, at);
            const std::uint32_t entry = utf8[PairAt(at)];
            if (entry == 0) {
                o = w;
                return at;
            }
            std::memcpy(w, &entry, 4);
            w += entry >> 24;
            text = at + 2;
        }
        p += 64 + takesNext;
        w = CopyText(w, text, p);
    }
    // The rest one at a time.
    while (p < stop) {
        const std::uint32_t entry = utf8[PairAt(p)];
        if (entry == 0) {
            break;
        }
        std::memcpy(w, &entry, 4);
        w += entry >> 24;
        p += 1 + (p[0] >> 7); // a pair, or a one-byte character
    }
    o = w;
    return p;
}

// A Johab code in UTF-8, for what the table leaves out (several characters).
BYTE* StreamConverter::PutUtf8Of(WORD johab, BYTE* o) const {
    std::array<char32_t, MaxUnicodePerJohab> cps{};
    const int n = readableJamo_ ? JohabToReadableUnicode(johab, cps) : JohabToUnicode(johab, cps);
    for (int k = 0; k < n; ++k) {
        o = PutUtf8(o, cps[static_cast<std::size_t>(k)]);
    }
    return o;
}

std::size_t StreamConverter::ConvertCodes(const BYTE* in, const BYTE* end, bool last, BYTE* o,
                                          BYTE*& written) {
    const BYTE* p = in;
    const BYTE* limit =
        last ? end : (end - in > static_cast<std::ptrdiff_t>(Lookahead) ? end - Lookahead : in);
    // The fast loop needs a second byte after every byte it looks at, and
    // leaves the 7-bit code (its pairs begin below 0x80) to the loop below.
    const bool fast = !watch_ && from_ != Code7Bit;
    const BYTE* stop = limit < end || end == in ? limit : end - 1;
    // Below this byte every byte is a one-byte character.
    const BYTE firstLead = from_ == Code7Bit ? 0x5F : 0x80;
    const bool toUtf8 = to_ == CodeUtf8;
    while (p < limit) {
        if (fast) {
            p = toUtf8 ? Utf8Run(p, stop, end, o) : CodesRun(p, stop, end, o);
            if (p >= limit) {
                break;
            }
        }
        const BYTE b = *p;
        if (b < firstLead) {
            *o = b;
            TrackText(in, p, o++);
            ++p;
            continue;
        }
        // The tables hold 0 for a pair that is no character, and for every
        // "pair" whose second byte ends a line: those take the slow way.
        if (p + 1 < end) {
            const unsigned pair = TableIndex(b, p[1]);
            if (toUtf8) {
                if (const std::uint32_t entry = tables_.utf8[pair]) {
                    std::memcpy(o, &entry, 4);
                    o += entry >> 24;
                    p += 2;
                    continue;
                }
            } else if (const WORD r = tables_.pairs[pair]) {
                std::memcpy(o, &r, 2);
                TrackPair(o);
                o += 2;
                p += 2;
                continue;
            }
        }
        if (p + 1 >= end || !StartsPair(from_, b, p[1])) {
            if (b < 0x80) { // 7-bit: a letter, or a first byte before a line end
                *o = b;
                TrackText(in, p, o++);
                ++p;
                continue;
            }
            BYTE* next = Lone(in, p, end, o);
            if (next == nullptr) {
                break;
            }
            o = next;
            ++p;
            continue;
        }
        const WORD johab = DecodeToJohab(from_, JohabValue(b, p[1]));
        if (toUtf8 && johab != 0) {
            if (BYTE* next = PutUtf8Of(johab, o); next != o) {
                o = next;
                p += 2;
                continue;
            }
        }
        BYTE* next = Fail(in, p, johab == 0, 2, o, johab);
        if (next == nullptr) {
            break;
        }
        o = next;
        p += 2;
    }
    written = o;
    return static_cast<std::size_t>(p - in);
}

std::size_t StreamConverter::ConvertFromUtf8(const BYTE* in, const BYTE* end, bool last, BYTE* o,
                                             BYTE*& written) {
    const BYTE* p = in;
    const BYTE* limit =
        last ? end : (end - in > static_cast<std::ptrdiff_t>(Lookahead) ? end - Lookahead : in);
    const bool toUtf8 = to_ == CodeUtf8;
    while (p < limit) {
        const BYTE b = *p;
        if (b < 0x80) {
            *o = b;
            TrackText(in, p, o++);
            ++p;
            continue;
        }
        std::size_t length = 1;
        const char32_t c = DecodeUtf8(p, static_cast<std::size_t>(end - p), length);
        const bool malformed = c == ReplacementChar && !(length == 3 && p[0] == 0xEF);
        if (malformed) {
            BYTE* next = Fail(in, p, true, length, o, 0);
            if (next == nullptr) {
                break;
            }
            o = next;
            p += length;
            continue;
        }
        if (toUtf8) {
            std::memcpy(o, p, length);
            o += length;
            p += length;
            continue;
        }
        WORD johab = JohabOfHangul(c);
        std::size_t consumed = length;
        if (johab == 0 && IsConjoining(c)) {
            // Up to three jamo make one character.
            std::array<char32_t, 3> cps{c, 0, 0};
            std::array<std::size_t, 3> lengths{length, 0, 0};
            std::size_t n = 1;
            const BYTE* q = p + length;
            while (n < 3 && q < end) {
                cps[n] = DecodeUtf8(q, static_cast<std::size_t>(end - q), lengths[n]);
                q += lengths[n];
                ++n;
            }
            std::size_t taken = 1;
            johab = UnicodeToJohab(std::span<const char32_t>(cps.data(), n), taken);
            consumed = 0;
            for (std::size_t k = 0; k < taken; ++k) {
                consumed += lengths[k];
            }
        } else if (johab == 0) {
            std::size_t taken = 1;
            johab = UnicodeToJohab(std::span<const char32_t>(&c, 1), taken);
        }
        const WORD r = johab ? tables_.encode[johab] : 0;
        if (r != 0) {
            PutPair(o, r);
            TrackPair(o);
            o += 2;
        } else {
            BYTE* next = Fail(in, p, false, 0, o, johab);
            if (next == nullptr) {
                break;
            }
            o = next;
        }
        p += consumed;
    }
    written = o;
    return static_cast<std::size_t>(p - in);
}
