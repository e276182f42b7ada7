// Guessing a file's code: long and short texts of each code, plain ASCII,
// English that looks like 7-bit syllables, and texts no code reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleText.h"
#include "codes/DetectCode.h"
#include "codes/HangulCode.h"
#include "codes/StreamConverter.h"
#include "codes/TextCode.h"

namespace {

// UTF-8 text in one of the codes (substituting what a code lacks).
std::string In(int code, const std::string& utf8) {
    StreamConverter converter(CodeUtf8, code, true);
    std::vector<BYTE> out;
    converter.Convert(std::span(reinterpret_cast<const BYTE*>(utf8.data()), utf8.size()), true,
                      out);
    return {out.begin(), out.end()};
}

Detection Detect(const std::string& bytes) {
    return DetectCode(std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
}

TEST(Detect, NamesTheCodeOfTextsLongAndShort) {
    struct Case {
        const char* utf8;
        double least; // confidence at least
        double most;  // and at most
    };
    const Case kCases[] = {
        {sample::kUtf8, 0.9, 1.0},
        // Two syllables are too few to be sure, but enough to name the code.
        {"한글\n", 0.4, 0.6},
        // A word in an English sentence.
        {"The meeting is at 3 p.m. in the big hall, please come early. 감사합니다\n", 0.5, 1.0},
    };
    for (const auto& c : kCases) {
        for (int code = 1; code <= CodeUtf8; ++code) { // CP949 below: this is KS text
            const auto d = Detect(In(code, c.utf8));
            EXPECT_EQ(d.code, code) << TextCodeName(code) << ": " << c.utf8;
            EXPECT_GE(d.confidence, c.least) << TextCodeName(code) << ": " << c.utf8;
            EXPECT_LE(d.confidence, c.most) << TextCodeName(code) << ": " << c.utf8;
        }
    }
}

TEST(Detect, OneSyllableReadEquallyWellByThreeCodesIsUnsure) {
    // Johab 가 is also a common syllable in codes 2 and 4; the internal code
    // is preferred, with a third of the share and one syllable of four.
    const auto d = Detect(In(1, "가"));
    EXPECT_EQ(d.code, 1);
    EXPECT_NEAR(d.confidence, 1.0 / 3 / 4, 0.01);
}

TEST(Detect, PlainAsciiIsUtf8) {
    struct Case {
        std::string bytes;
        double least;
        double most;
    };
    const Case kCases[] = {
        {"Just some English text, nothing else.\n", 1.0, 1.0},
        {"", 1.0, 1.0},
        {"\r\n\r\n", 1.0, 1.0},
        // Letter pairs the 7-bit code reads as syllables make it less sure.
        {"int some_name = {x}; // McDonald, eBay, `y`, a|b ~c\n", 0.5, 0.9},
        // One 7-bit syllable alone is more likely an identifier than Korean.
        {"_U\n", 0.5, 0.5},
    };
    for (const auto& c : kCases) {
        const auto d = Detect(c.bytes);
        EXPECT_EQ(d.code, CodeUtf8) << c.bytes;
        EXPECT_GE(d.confidence, c.least) << c.bytes;
        EXPECT_LE(d.confidence, c.most) << c.bytes;
    }
}

TEST(Detect, SevenBitTextWithJohabForWhatItLacks) {
    // 갸 is not among the 7-bit syllables: the file holds its Johab bytes.
    const std::string text = In(Code7Bit, "갸 가나다라 마바사\n");
    ASSERT_NE(text.find('\x88'), std::string::npos);
    const auto d = Detect(text);
    EXPECT_EQ(d.code, Code7Bit);
    EXPECT_GE(d.confidence, 0.9);
}

TEST(Detect, KSTextWithSymbolsAndHanja) {
    const auto d = Detect(In(CodeKSWansung, "※ 漢字 「대한민국」\n"));
    EXPECT_EQ(d.code, CodeKSWansung);
    EXPECT_GE(d.confidence, 0.9);
}

// With few syllables or none, KS X 1001's symbols and Hanja tell KS text:
// any other code would read them as syllables or drop them.
TEST(Detect, KSTextOfSymbolsAndHanjaAlone) {
    for (const char* utf8 :
         {"① ┌ ─ → ○ ☆ ㉠ 「」\n", "┌──┐\n│가│\n└──┘\n", "優雅 漢字 韓國 大韓民國\n"}) {
        const auto d = Detect(In(CodeKSWansung, utf8));
        EXPECT_EQ(d.code, CodeKSWansung) << utf8;
        EXPECT_GE(d.confidence, 0.8) << utf8;
    }
}

TEST(Detect, CP949TextWithSyllablesKSLacks) {
    // 똠 and 햏 are not in KS C 5601; the rest is, and reads the same in CP949.
    const std::string text = In(CodeCP949, "똠방각하 햏 대한민국은 민주공화국이다.\n");
    const auto d = Detect(text);
    EXPECT_EQ(d.code, CodeCP949);
    EXPECT_GE(d.confidence, 0.9);
    // Plain KS text is named euc-kr, just as surely.
    const auto ks = Detect(In(CodeCP949, sample::kUtf8));
    EXPECT_EQ(ks.code, CodeKSWansung);
    EXPECT_GE(ks.confidence, 0.9);
}

TEST(Detect, WhatNoCodeReadsIsUnknown) {
    std::string binary;
    for (int i = 0; i < 512; ++i) {
        binary += static_cast<char>((i * 151 + 7) & 0xFF);
    }
    std::string random;
    unsigned x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245 + 12345;
        random += static_cast<char>(x >> 16 & 0xFF);
    }
    std::string randomHigh; // no NUL and no control byte: only no code reads it
    for (char c : random) {
        randomHigh += static_cast<char>(c | 0x80);
    }
    const std::string utf16 = std::string("\xFF\xFE\x5C\xD5\x00\xAE\x0A\x00", 8);
    const std::string utf16Ascii = std::string("h\0e\0l\0l\0o\0\n\0", 12);
    const std::string cases[] = {
        "caf\xE9 na\xEFve r\xE9sum\xE9\n",  binary, random, randomHigh, utf16, utf16Ascii,
        std::string("ab\x01\x02\x03 cd", 9)};
    for (const auto& c : cases) {
        const auto d = Detect(c);
        EXPECT_EQ(d.code, 0) << c.substr(0, 16);
        EXPECT_EQ(d.confidence, 0);
    }
}

} // namespace

namespace {

// Detection reads a bounded sample: what lies beyond it must still steer it.
TEST(Detect, KoreanAfterALongAsciiHeadIsFound) {
    std::string head;
    while (head.size() < 200 * 1024) {
        head += "An English line of a long preface, before any Korean at all.\n";
    }
    const auto d = Detect(head + In(CodeKSWansung, sample::kUtf8));
    EXPECT_EQ(d.code, CodeKSWansung);
    EXPECT_GE(d.confidence, 0.9);
}

TEST(Detect, KSTextWithASyllableKSLacksPastTheSampleIsCP949) {
    std::string text;
    while (text.size() < 200 * 1024) {
        text += In(CodeKSWansung, sample::kUtf8);
    }
    EXPECT_EQ(Detect(text).code, CodeKSWansung);
    // Read as KS, 똠 or 햏 would be lost: the file is CP949, wherever they stand.
    for (const char* rest : {"똠\n", "똠", "한글 글자 똠방각하 가나다라마바사 아자차카타파하\n끝\n",
                             "글자a햏b 가c\n"}) {
        const auto d = Detect(text + In(CodeCP949, rest));
        EXPECT_EQ(d.code, CodeCP949) << rest;
        EXPECT_GE(d.confidence, 0.9) << rest;
    }
    // Latin letters right after a syllable are still KS.
    EXPECT_EQ(Detect(text + In(CodeKSWansung, "한글a 3개월KB, 가Z\n")).code, CodeKSWansung);
}

} // namespace
