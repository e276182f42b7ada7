#include "codes/StreamConverter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "codes/HangulCode.h"
#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabPivot.h"
#include "codes/JohabUnicode.h"
#include "codes/TextCode.h"

namespace {

// Worst growth of a converted text: a two-byte Johab character can become
// three conjoining jamo of three UTF-8 bytes each.
constexpr std::size_t MaxGrowth = 5;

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

} // namespace

StreamConverter::StreamConverter(int from, int to, bool substitute, bool readableJamo)
    : from_(from), to_(to), substitute_(substitute), watch_(to == Code7Bit) {
    if (from_ != CodeUtf8) {
        pairTable_.assign(65536, 0);
        if (to_ == CodeUtf8) {
            utf8Table_.assign(65536, {});
        }
        for (unsigned pair = 0x2000; pair < 65536; ++pair) {
            const BYTE second = LowByte(static_cast<WORD>(pair));
            if (second == '\n' || second == '\r') {
                continue; // a first byte before a line end is no pair
            }
            const WORD johab = DecodeToJohab(from_, static_cast<WORD>(pair));
            if (to_ != CodeUtf8) {
                pairTable_[pair] = EncodeFromJohab(to_, johab);
                continue;
            }
            std::array<char32_t, MaxUnicodePerJohab> cps{};
            const int n = johab == 0     ? 0
                          : readableJamo ? JohabToReadableUnicode(johab, cps)
                                         : JohabToUnicode(johab, cps);
            std::string s;
            for (int k = 0; k < n; ++k) {
                AppendUtf8(s, cps[k]);
            }
            auto& entry = utf8Table_[pair];
            entry[0] = static_cast<BYTE>(s.size());
            std::memcpy(entry.data() + 1, s.data(), s.size());
        }
    } else if (to_ != CodeUtf8) {
        encodeTable_.assign(65536, 0);
        for (unsigned johab = 0x8000; johab < 65536; ++johab) {
            encodeTable_[johab] = EncodeFromJohab(to_, static_cast<WORD>(johab));
        }
    }
}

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
    failure_.line = line_ + static_cast<std::uint64_t>(std::count(in, at, '\n'));
    failure_.column = offset_ + static_cast<std::uint64_t>(at - in) - LineStart(in, at) + 1;
}

void StreamConverter::Advance(const BYTE* in, const BYTE* upTo) {
    line_ += static_cast<std::uint64_t>(std::count(in, upTo, '\n'));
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
    if (failed_) {
        return 0;
    }
    const std::size_t base = out.size();
    out.resize(base + input.size() * MaxGrowth + 32);
    BYTE* o = out.data() + base;
    BYTE* written = o;
    const BYTE* in = input.data();
    const BYTE* end = in + input.size();
    const std::size_t used = from_ == CodeUtf8 ? ConvertFromUtf8(in, end, last, o, written)
                                               : ConvertCodes(in, end, last, o, written);
    out.resize(static_cast<std::size_t>(written - out.data()));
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

std::size_t StreamConverter::ConvertCodes(const BYTE* in, const BYTE* end, bool last, BYTE* o,
                                          BYTE*& written) {
    const BYTE* p = in;
    const BYTE* limit =
        last ? end : (end - in > static_cast<std::ptrdiff_t>(Lookahead) ? end - Lookahead : in);
    // Below this byte every byte is a one-byte character.
    const BYTE firstLead = from_ == Code7Bit ? 0x5F : 0x80;
    const bool toUtf8 = to_ == CodeUtf8;
    while (p < limit) {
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
            const WORD pair = JohabValue(b, p[1]);
            if (toUtf8) {
                const auto& entry = utf8Table_[pair];
                if (entry[0] != 0) {
                    std::memcpy(o, entry.data() + 1, 9);
                    o += entry[0];
                    p += 2;
                    continue;
                }
            } else if (const WORD r = pairTable_[pair]) {
                PutPair(o, r);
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
        const WORD pair = JohabValue(b, p[1]);
        const WORD johab = DecodeToJohab(from_, pair);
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
        const WORD r = johab ? encodeTable_[johab] : 0;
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
