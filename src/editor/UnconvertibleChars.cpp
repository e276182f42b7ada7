#include "editor/UnconvertibleChars.h"

#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "codes/CodeConversion.h"
#include "codes/HangulCode.h"
#include "codes/Johab.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"
#include "platform/Memory.h"

namespace {

// UTF-8 and CP949 take whole lines: their writer counts what it cannot keep,
// characters it has no form for and bytes that are no Johab character (two
// a character).
int CountUnconvertibleWhole(const LineTable& lines, int16 lineCount, int16 to) {
    StreamConverter converter(CodeSangyong, to, true);
    std::vector<BYTE> out;
    std::uint64_t count = 0;
    for (int n = 0; n < lineCount && n < MaxLines && lines[n] != 0; ++n) {
        const auto* text = static_cast<const BYTE*>(GlobalLock(lines[n]));
        if (text == nullptr) {
            continue;
        }
        const std::size_t length = strnlen(reinterpret_cast<const char*>(text), LineBlockSize - 1);
        out.clear();
        const std::uint64_t invalidBefore = converter.invalidBytes();
        converter.Convert(std::span<const BYTE>(text, length), true, out);
        GlobalUnlock(lines[n]);
        count += (converter.invalidBytes() - invalidBefore + 1) / 2;
    }
    return static_cast<int>(count + converter.unconvertible());
}

} // namespace

int CountUnconvertible(const LineTable& lines, int16 lineCount, int16 to) {
    if (to == CodeUtf8 || to == CodeCP949) {
        return CountUnconvertibleWhole(lines, lineCount, to);
    }
    if (to == CodeSangyong || !IsHangulCode(to)) {
        return 0;
    }
    int count = 0;
    for (int n = 0; n < lineCount && n < MaxLines && lines[n] != 0; ++n) {
        const auto* text = static_cast<const BYTE*>(GlobalLock(lines[n]));
        if (text == nullptr) {
            continue;
        }
        // The walk of the line conversion: characters begin in the first
        // ConvertedSourceLimit bytes only.
        for (int i = 0; i < ConvertedSourceLimit && i < LineBlockSize - 1 && text[i] != 0;) {
            const BYTE next = text[i + 1];
            if (!BeginsTwoByteChar(CodeSangyong, text[i], next) || next == 0) {
                ++i;
                continue;
            }
            if (ConvertCode(CodeSangyong, to, JohabValue(text[i], next)) == 0) {
                ++count;
            }
            i += 2;
        }
        GlobalUnlock(lines[n]);
    }
    return count;
}

int CountMisreadLines(const LineTable& lines, int16 lineCount, int16 to) {
    // The other codes read back every character they write (a special
    // character as the KS symbol it shows): only the 7-bit code mistakes text.
    if (to != Code7Bit) {
        return 0;
    }
    std::array<BYTE, ConvertedLineSize + 1> saved{};
    std::array<BYTE, ConvertedLineSize + 1> back{};
    int count = 0;
    for (int n = 0; n < lineCount && n < MaxLines && lines[n] != 0; ++n) {
        const auto* text = static_cast<const BYTE*>(GlobalLock(lines[n]));
        if (text == nullptr) {
            continue;
        }
        // Written as the save writes it, read as a load reads it.
        int unconverted = 0;
        ConvertLine(text, saved.data(), CodeSangyong, to, nullptr, &unconverted);
        ConvertLine(saved.data(), back.data(), to, CodeSangyong);
        if (unconverted == 0 &&
            std::strncmp(reinterpret_cast<const char*>(back.data()),
                         reinterpret_cast<const char*>(text), LineBlockSize) != 0) {
            ++count;
        }
        GlobalUnlock(lines[n]);
    }
    return count;
}

const char* CodeLatinName(int code) {
    static constexpr std::array<const char*, 10> names = {
        "no code",   "Sangyong Johab", "Samsung Johab", "Geumseong Johab", "Dokkaebi II",
        "KSJ Johab", "KS Wansung",     "7-bit Wansung", "UTF-8",           "CP949",
    };
    return code >= 0 && code < static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(code)]
               : "unknown code";
}
