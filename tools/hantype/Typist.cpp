#include "Typist.h"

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

void AppendPair(std::string& out, uint16 code) {
    out += static_cast<char>(HighByte(code));
    out += static_cast<char>(LowByte(code));
}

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
    if (keys.find_first_of("\b\t") != std::string_view::npos) {
        if (editor_ == nullptr) {
            editor_ = std::make_unique<EditorTypist>(layout2_);
        }
        out += editor_->Type(keys);
        return;
    }
    for (const char c : keys) {
        Key(static_cast<unsigned char>(c), out);
    }
    Commit(out);
}

// What the editor's character entry does with the key at the end of a line
// in insert mode, Backspace and Tab aside.
void Typist::Key(unsigned char c, std::string& out) {
    if (c == 0 || c >= 0x80 || c == Escape || c == Return || c == LineFeed) {
        // Refused (a zero byte, half of a two-byte character), ignored
        // (Escape), or no key at all (a line break): the syllable in
        // composition stays.
        return;
    }
    uint16 code = c;
    if (c >= FirstKeyChar && c <= LastKeyChar) {
        const KeyTable& table = ShiftedKeys[c] ? *buffer_.keyTableShift : *buffer_.keyTable;
        code = table[c - FirstKeyChar];
    }
    if (code < FirstJamoKey) {
        Commit(out);
        out += static_cast<char>(code);
        return;
    }
    if (buffer_.imeStep(buffer_, code) == 0) {
        AppendImeHistory(buffer_, code);
        return;
    }
    AppendPair(out, buffer_.imeDone);
    if (buffer_.imeState != 0) {
        RestartImeHistory(buffer_, code);
    }
}

void Typist::Commit(std::string& out) {
    if (buffer_.imeState != 0) {
        AppendPair(out, buffer_.imeCur);
    }
    buffer_.imeState = 0;
    buffer_.imeCur = FillSyllable;
    buffer_.imeDone = FillSyllable;
    buffer_.imeCount = 0;
}
