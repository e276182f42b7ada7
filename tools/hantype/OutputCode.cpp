/*
 * Encodes Johab text in one chosen output code. Append walks the bytes and asks FormOf for each
 * two-byte character; FormOf fills a table on first use, so repeated characters cost only a
 * lookup.
 */
#include "OutputCode.h"

#include <algorithm>
#include <span>

#include "codes/Johab.h"
#include "codes/JohabPivot.h"
#include "codes/JohabUnicode.h"

namespace {

// A two-byte character becomes at most three conjoining jamo of three bytes.
constexpr std::size_t MostBytesPerByte = 5;

} // namespace

int ParseOutputCode(std::string_view name) {
    return ParseTextCode(name).value_or(-1);
}

// One entry for every 16-bit value, so a WORD indexes the table without a range check.
OutputEncoder::OutputEncoder(int code) : code_(code), forms_(65536, Form{Unknown, false, {}}) {}

const OutputEncoder::Form& OutputEncoder::FormOf(WORD johab) {
    Form& form = forms_[johab];
    if (form.length != Unknown) {
        return form;
    }
    std::string text;
    if (code_ == OutputUtf8) {
        const std::array<BYTE, 2> pair = {HighByte(johab), LowByte(johab)};
        int missing = 0;
        text = JohabToUtf8(pair, &missing);
        form.missing = missing != 0;
    } else if (const WORD converted = EncodeFromJohab(code_, johab); converted != 0) {
        // The result is taken as a two-byte character, high byte first; 0 means there is no
        // equivalent.
        text = {static_cast<char>(HighByte(converted)), static_cast<char>(LowByte(converted))};
    } else {
        text = "  ";
        form.missing = true;
    }
    form.length = static_cast<BYTE>(std::min(text.size(), form.bytes.size()));
    std::copy_n(text.begin(), form.length, form.bytes.begin());
    return form;
}

void OutputEncoder::Append(std::string_view johab, std::string& out) {
    const auto* bytes = reinterpret_cast<const BYTE*>(johab.data());
    const std::size_t size = johab.size();
    const std::size_t start = out.size();
    // Written in place, the string cut to what was written at the end.
    out.resize(start + MostBytesPerByte * size + 3);
    // The room suffices: a pair has 10 bytes reserved and a form holds at most 9, and the 3 extra
    // bytes add slack for a lone lead byte.
    char* o = out.data() + start;
    for (std::size_t i = 0; i < size; ++i) {
        if (!IsLeadByte(bytes[i])) {
            *o++ = static_cast<char>(bytes[i]);
            continue;
        }
        if (i + 1 >= size) {
            // A first byte with nothing after it: as it is, or U+FFFD in UTF-8.
            if (code_ == OutputUtf8) {
                const std::string lone = JohabToUtf8(std::span<const BYTE>(bytes + i, 1));
                o = std::copy(lone.begin(), lone.end(), o);
                ++unconverted_;
            } else {
                *o++ = static_cast<char>(bytes[i]);
            }
            break;
        }
        const Form& form = FormOf(JohabValue(bytes[i], bytes[i + 1]));
        o = std::copy_n(form.bytes.begin(), form.length, o);
        // Counted per occurrence, though the form is worked out once: the same missing character
        // three times adds 3.
        unconverted_ += form.missing ? 1 : 0;
        // Steps over the second byte; the loop steps over the first.
        ++i;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string FromJohab(std::string_view johab, int code, int& unconverted) {
    // Builds the whole 65536-entry table for this one text; for many texts, one OutputEncoder kept
    // alive reuses its forms.
    OutputEncoder encoder(code);
    std::string out;
    encoder.Append(johab, out);
    unconverted += encoder.unconverted();
    return out;
}
