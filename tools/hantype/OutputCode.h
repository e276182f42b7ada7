#pragma once
// The codes hantype writes: UTF-8 or one of the seven Hangul codes, named and
// encoded as hanconv names and encodes them (src/codes).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "codes/TextCode.h"
#include "platform/Types.h"

inline constexpr int OutputUtf8 = CodeUtf8;

// The code a name or number stands for, as hanconv takes it (1-7, "johab",
// "euc-kr", "7bit", "utf-8", ...); -1 for anything else.
int ParseOutputCode(std::string_view name);

// Johab text in the output code. A two-byte character without an equivalent
// there becomes two spaces (as the editor saves it), or U+FFFD in UTF-8, and
// is counted. Each character's form is worked out once and then looked up.
class OutputEncoder {
public:
    explicit OutputEncoder(int code);

    // Appends johab, in the output code, to out.
    void Append(std::string_view johab, std::string& out);
    // The characters without an equivalent so far.
    int unconverted() const { return unconverted_; }

private:
    // The output of one two-byte character; length Unknown until first used.
    struct Form {
        BYTE length;
        bool missing;
        std::array<char, 9> bytes;
    };
    static constexpr BYTE Unknown = 0xFF;

    const Form& FormOf(WORD johab);

    int code_;
    std::vector<Form> forms_;
    int unconverted_ = 0;
};

// The same for one text: johab in the output code, what has no equivalent
// added to unconverted.
std::string FromJohab(std::string_view johab, int code, int& unconverted);
