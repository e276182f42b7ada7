#pragma once
// Korean text of ordinary sentences with Latin mixed in; every syllable is one
// of the 7-bit code's, so the text converts to all seven codes.
#include <string>
#include <vector>

#include "codes/JohabLiteral.h"
#include "codes/JohabUnicode.h"
#include "codes/KSJamoTable.h"
#include "codes/SevenBitTable.h"

namespace sample {

inline const char* const kUtf8 = "대한민국은 민주공화국이다. 모든 국민은 법 앞에 평등하다.\n"
                                 "우리는 오늘 서울에서 만나기로 했습니다 (at 3 p.m.).\r\n"
                                 "날씨가 좋아서 공원에 사람이 많았다; the park was full.\n"
                                 "한글은 세종대왕이 만든 글자로, 소리를 적기에 알맞다.\n"
                                 "컴퓨터에서 한글을 쓰려면 코드가 필요하다: 1, 2, 3...\n";

inline std::string Johab() {
    const std::vector<BYTE> j = Utf8ToJohab(kUtf8);
    return {j.begin(), j.end()};
}

// Every 7-bit syllable and every jamo, a line of 40 characters at a time.
inline std::string AllSevenBitJohab() {
    std::string out;
    int n = 0;
    auto put = [&](WORD code) {
        out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
        if (++n % 40 == 0) {
            out += "\r\n";
        }
    };
    for (WORD code : SevenBitTable) {
        put(code);
    }
    for (WORD code : KSJamoTable) {
        put(code);
    }
    return out + "\n";
}

} // namespace sample
