#include "LineTyper.h"

#include <vector>

#include "ReadableJamo.h"
#include "codes/JohabUnicode.h"

void LineTyper::Line(std::string_view line) {
    const bool crlf = !line.empty() && line.back() == '\r';
    if (crlf) {
        line.remove_suffix(1);
    }
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = i;
        while (end < line.size() && static_cast<unsigned char>(line[end]) < 0x80) {
            ++end;
        }
        if (end > i) {
            Keys(line.substr(i, end - i));
            i = end;
            continue;
        }
        std::size_t length = 1;
        DecodeUtf8(reinterpret_cast<const BYTE*>(line.data() + i), line.size() - i, length);
        Copy(line.substr(i, length));
        i += length;
    }
    out_ += crlf ? "\r\n" : "\n";
}

void LineTyper::Keys(std::string_view keys) {
    johab_.clear();
    typist_.TypeInto(keys, johab_);
    if (exact_) {
        encoder_.Append(johab_, out_);
        return;
    }
    readable_.clear();
    AppendReadableJohab(johab_, readable_);
    encoder_.Append(readable_, out_);
}

void LineTyper::Copy(std::string_view character) {
    if (code_ == OutputUtf8) {
        out_ += character;
        return;
    }
    int missing = 0;
    const std::vector<BYTE> johab = Utf8ToJohab(character, SymbolPreference::KSSymbols, &missing);
    if (johab.empty() || missing != 0) {
        out_ += "  ";
        ++uncopied_;
        return;
    }
    encoder_.Append(std::string_view(reinterpret_cast<const char*>(johab.data()), johab.size()),
                    out_);
}
