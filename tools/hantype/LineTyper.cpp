/*
 * Splits input lines into ASCII runs, typed as keys, and other characters, copied. The typist's
 * Johab gathers in johab_ and is encoded into out_, lone jamo spelled out first unless exact_ is
 * set. A run may span pieces: its last syllable stays in composition until EndKeys.
 */
#include "LineTyper.h"

#include <vector>

#include "ReadableJamo.h"
#include "codes/JohabUnicode.h"

void LineTyper::Piece(std::string_view piece) {
    if (piece.empty()) {
        return;
    }
    lineOpen_ = true;
    // An empty piece has returned by now, so for "ab\r" followed by an empty piece the CR still
    // counts at EndLine.
    endsWithCr_ = piece.back() == '\r';
    std::size_t i = 0;
    while (i < piece.size()) {
        std::size_t end = i;
        while (end < piece.size() && static_cast<unsigned char>(piece[end]) < 0x80) {
            ++end;
        }
        if (end > i) {
            Keys(piece.substr(i, end - i));
            i = end;
            continue;
        }
        // The syllable in composition must reach out_ before the copied character, or the two
        // would swap places.
        EndKeys();
        std::size_t length = 1;
        DecodeUtf8(reinterpret_cast<const BYTE*>(piece.data() + i), piece.size() - i, length);
        Copy(piece.substr(i, length));
        i += length;
    }
}

void LineTyper::EndLine() {
    EndKeys();
    out_ += endsWithCr_ ? "\r\n" : "\n";
    lineOpen_ = false;
    endsWithCr_ = false;
}

void LineTyper::Encode() {
    if (exact_) {
        encoder_.Append(johab_, out_);
        return;
    }
    readable_.clear();
    AppendReadableJohab(johab_, readable_);
    encoder_.Append(readable_, out_);
}

void LineTyper::Keys(std::string_view keys) {
    johab_.clear();
    typist_.Continue(keys, johab_);
    Encode();
    inKeys_ = true;
}

void LineTyper::EndKeys() {
    if (!inKeys_) {
        return;
    }
    johab_.clear();
    typist_.EndLine(johab_);
    Encode();
    inKeys_ = false;
}

void LineTyper::Copy(std::string_view character) {
    if (code_ == OutputUtf8) {
        out_ += character;
        return;
    }
    int missing = 0;
    const std::vector<BYTE> johab = Utf8ToJohab(character, SymbolPreference::KSSymbols, &missing);
    // Two spaces go out, but the character counts once.
    if (johab.empty() || missing != 0) {
        out_ += "  ";
        ++uncopied_;
        return;
    }
    encoder_.Append(std::string_view(reinterpret_cast<const char*>(johab.data()), johab.size()),
                    out_);
}
