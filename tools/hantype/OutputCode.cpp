#include "OutputCode.h"

#include <span>

#include "codes/Johab.h"
#include "codes/JohabPivot.h"
#include "codes/JohabUnicode.h"

int ParseOutputCode(std::string_view name) {
    return ParseTextCode(name).value_or(-1);
}

std::string FromJohab(std::string_view johab, int code, int& unconverted) {
    const auto* bytes = reinterpret_cast<const BYTE*>(johab.data());
    if (code == OutputUtf8) {
        int missing = 0;
        std::string out = JohabToUtf8(std::span<const BYTE>(bytes, johab.size()), &missing);
        unconverted += missing;
        return out;
    }
    std::string out;
    out.reserve(johab.size());
    for (std::size_t i = 0; i < johab.size(); ++i) {
        if (!IsLeadByte(bytes[i]) || i + 1 >= johab.size()) {
            out += static_cast<char>(bytes[i]);
            continue;
        }
        const WORD converted = EncodeFromJohab(code, JohabValue(bytes[i], bytes[i + 1]));
        ++i;
        if (converted == 0) {
            out += "  ";
            ++unconverted;
        } else {
            out += static_cast<char>(HighByte(converted));
            out += static_cast<char>(LowByte(converted));
        }
    }
    return out;
}
