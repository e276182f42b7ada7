#include "Typist.h"

#include <algorithm>
#include <array>

#include "EditorTypist.h"
#include "engine/Automaton.h"
#include "engine/Jamo.h"
#include "engine/KeyTables.h"
#include "engine/Layout.h"

namespace {

constexpr unsigned char Backspace = 8;
constexpr unsigned char Tab = 9;
constexpr unsigned char LineFeed = 10;
constexpr unsigned char Return = 13;
constexpr unsigned char Escape = 27;

// The characters typed with Shift held, as a lookup by character.
constexpr std::array<bool, 128> ShiftedKeys = [] {
    std::array<bool, 128> shifted{};
    for (char c = 'A'; c <= 'Z'; ++c) {
        shifted[static_cast<unsigned char>(c)] = true;
    }
    for (const char c : std::string_view("~!@#$%^&*()_+{}|:\"<>?")) {
        shifted[static_cast<unsigned char>(c)] = true;
    }
    return shifted;
}();

char* PutPair(char* out, uint16 code) {
    out[0] = static_cast<char>(HighByte(code));
    out[1] = static_cast<char>(LowByte(code));
    return out + 2;
}

// A key adds at most a committed syllable and a plain character.
constexpr std::size_t MostBytesPerKey = 3;

} // namespace

bool TypedWithShift(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < ShiftedKeys.size() && ShiftedKeys[u];
}

Typist::Typist(int16 layout2) : layout2_(layout2), buffer_(fonts_) {
    Reset(buffer_);
    buffer_.layout2 = layout2;
    SelectLayout(buffer_);
}

Typist::~Typist() = default;

std::string Typist::Type(std::string_view keys) {
    std::string out;
    TypeInto(keys, out);
    return out;
}

void Typist::TypeInto(std::string_view keys, std::string& out) {
    Continue(keys, out);
    EndLine(out);
}

void Typist::Continue(std::string_view keys, std::string& out) {
    if (!editing_ &&
        std::any_of(keys.begin(), keys.end(), [](char c) { return c == Backspace || c == Tab; })) {
        if (editor_ == nullptr) {
            editor_ = std::make_unique<EditorTypist>(layout2_);
        }
        EndLine(out);
        editing_ = true;
    }
    if (editing_) {
        editor_->Continue(keys, out);
        return;
    }
    // Written in place: far faster than growing the string a byte at a time.
    const std::size_t start = out.size();
    out.resize(start + MostBytesPerKey * keys.size());
    char* end = out.data() + start;
    for (const char c : keys) {
        end = Key(static_cast<unsigned char>(c), end);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void Typist::EndLine(std::string& out) {
    if (editing_) {
        editor_->Finish(out);
        editing_ = false;
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + 2);
    char* end = Commit(out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

// What the editor's character entry does with the key at the end of a line
// in insert mode, Backspace and Tab aside.
char* Typist::Key(unsigned char c, char* out) {
    if (c == 0 || c >= 0x80 || c == Escape || c == Return || c == LineFeed) {
        // Refused (a zero byte, half of a two-byte character), ignored
        // (Escape), or no key at all (a line break): the syllable in
        // composition stays.
        return out;
    }
    uint16 code = c;
    if (c >= FirstKeyChar && c <= LastKeyChar) {
        const KeyTable& table = ShiftedKeys[c] ? *buffer_.keyTableShift : *buffer_.keyTable;
        code = table[c - FirstKeyChar];
    }
    if (code < FirstJamoKey) {
        out = Commit(out);
        *out = static_cast<char>(code);
        return out + 1;
    }
    if (buffer_.imeStep(buffer_, code) == 0) {
        AppendImeHistory(buffer_, code);
        return out;
    }
    out = PutPair(out, buffer_.imeDone);
    if (buffer_.imeState != 0) {
        RestartImeHistory(buffer_, code);
    }
    return out;
}

char* Typist::Commit(char* out) {
    if (buffer_.imeState != 0) {
        out = PutPair(out, buffer_.imeCur);
    }
    buffer_.imeState = 0;
    buffer_.imeCur = FillSyllable;
    buffer_.imeDone = FillSyllable;
    buffer_.imeCount = 0;
    return out;
}
