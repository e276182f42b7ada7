// The Hangul-Hanja dictionary: the installed hanja.txt read into Johab with
// only KS X 1001's Hanja kept, its order of candidates, the Hangul readings
// of a Hanja word, and what a missing or damaged file leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "IconvText.h"
#include "codes/HanjaDictionary.h"
#include "codes/JohabUnicode.h"

#include "TempFolder.h"

namespace {

std::string J(std::string_view utf8) {
    const std::vector<BYTE> johab = Utf8ToJohab(utf8, SymbolPreference::KSSymbols);
    return {johab.begin(), johab.end()};
}

std::vector<std::string> HanjaOf(const std::vector<HanjaWord>& words) {
    std::vector<std::string> out;
    for (const HanjaWord& w : words) {
        out.emplace_back(w.hanja);
    }
    return out;
}

bool Holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The installed dictionary, read once for the whole binary.
const HanjaDictionary& Installed() {
    static const HanjaDictionary dictionary = [] {
        HanjaDictionary d;
        d.Load(HanjaDictionaryPath);
        return d;
    }();
    return dictionary;
}

class InstalledDictionary : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Installed().Loaded()) << Installed().Problem(); }
};

TEST_F(InstalledDictionary, HanGukGivesKoreaFirstInTheCodesOfTheCLibrary) {
    const std::vector<HanjaWord> words = Installed().Lookup(J("한국"));
    ASSERT_FALSE(words.empty());
    const std::string korea = reference::Iconv("韓國", "JOHAB", "UTF-8");
    ASSERT_EQ(korea.size(), 4u);
    EXPECT_EQ(words[0].hanja, korea);
    EXPECT_EQ(words[0].reading, J("한국"));
    EXPECT_EQ(words[0].meaning, J("대한민국"));
    // The other readings of the file follow, in its order.
    const std::vector<std::string> all = HanjaOf(words);
    EXPECT_TRUE(Holds(all, reference::Iconv("寒國", "JOHAB", "UTF-8")));
    EXPECT_TRUE(Holds(all, reference::Iconv("限局", "JOHAB", "UTF-8")));
}

TEST_F(InstalledDictionary, ASyllableAloneGivesItsHanjaWithTheirMeanings) {
    const std::vector<HanjaWord> words = Installed().Lookup(J("한"));
    ASSERT_GT(words.size(), 10u);
    EXPECT_EQ(words[0].hanja, reference::Iconv("韓", "JOHAB", "UTF-8"));
    EXPECT_EQ(words[0].meaning, J("나라 이름 한, 한나라 한"));
    for (const HanjaWord& w : words) {
        ASSERT_EQ(w.hanja.size(), 2u);
        const WORD code =
            static_cast<WORD>(static_cast<BYTE>(w.hanja[0]) << 8 | static_cast<BYTE>(w.hanja[1]));
        EXPECT_TRUE(IsKSHanja(code)) << std::hex << code;
        // Each Hanja kept is one KS C 5601 (EUC-KR) also has.
        EXPECT_EQ(reference::Iconv(reference::Iconv(std::string(w.hanja), "UTF-8", "JOHAB"),
                                   "EUC-KR", "UTF-8")
                      .size(),
                  2u);
    }
}

TEST_F(InstalledDictionary, HanjaOutsideKSAreLeftOut) {
    // 斝 and 葭 are read 가 in the file but KS X 1001 has neither.
    const std::vector<std::string> ga = HanjaOf(Installed().Lookup(J("가")));
    EXPECT_TRUE(Holds(ga, reference::Iconv("家", "JOHAB", "UTF-8")));
    EXPECT_TRUE(reference::Iconv("斝", "JOHAB", "UTF-8").empty());
    EXPECT_EQ(static_cast<std::ptrdiff_t>(ga.size()),
              std::count_if(ga.begin(), ga.end(), [](const std::string& h) {
                  return !reference::Iconv(h, "UTF-8", "JOHAB").empty();
              }));
    EXPECT_TRUE(Installed().Lookup(J("없는말이다")).empty());
}

TEST_F(InstalledDictionary, AHanjaWordGivesItsReadingBack) {
    const std::vector<HanjaWord> korea =
        Installed().ReadingsOf(reference::Iconv("韓國", "JOHAB", "UTF-8"));
    ASSERT_FALSE(korea.empty());
    EXPECT_EQ(korea[0].reading, J("한국"));
    const std::vector<HanjaWord> music =
        Installed().ReadingsOf(reference::Iconv("樂", "JOHAB", "UTF-8"));
    std::vector<std::string> readings;
    for (const HanjaWord& w : music) {
        readings.emplace_back(w.reading);
    }
    EXPECT_TRUE(Holds(readings, J("락")) || Holds(readings, J("낙")));
    EXPECT_TRUE(Holds(readings, J("악")));
}

TEST_F(InstalledDictionary, AWordTakesTheCodeKSFilesUnderItsReading) {
    // KS holds 樂 under 낙, 락, 악 and 요; the C library maps the one under 악
    // to U+6A02 and the others to compatibility ideographs.
    const std::string underNak = "\xEF\xA4\x94"; // U+F914
    const std::string underRak = "\xEF\xA5\x9C"; // U+F95C
    const std::string underYo = "\xEF\xA6\xBF";  // U+F9BF
    const auto johab = [](const std::string& utf8) {
        return reference::Iconv(utf8, "JOHAB", "UTF-8");
    };
    ASSERT_EQ(johab(underNak).size(), 2u);
    EXPECT_EQ(Installed().Lookup(J("낙원"))[0].hanja, johab(underNak + "園"));
    EXPECT_TRUE(Holds(HanjaOf(Installed().Lookup(J("쾌락"))), johab("快" + underRak)));
    EXPECT_EQ(Installed().Lookup(J("요산요수"))[0].hanja, johab(underYo + "山" + underYo + "水"));
    EXPECT_TRUE(Holds(HanjaOf(Installed().Lookup(J("음악"))), johab("音樂")));
    // Back to Hangul from either code of 快樂, and from each 樂 alone the
    // reading its own code is filed under first.
    EXPECT_EQ(Installed().ReadingsOf(johab("快" + underRak))[0].reading, J("쾌락"));
    EXPECT_EQ(Installed().ReadingsOf(johab("快樂"))[0].reading, J("쾌락"));
    EXPECT_EQ(Installed().ReadingsOf(johab(underYo))[0].reading, J("요"));
    EXPECT_EQ(Installed().ReadingsOf(johab(underNak))[0].reading, J("낙"));
    // 隸, which KS holds only under two readings of its own, is kept.
    const std::vector<std::string> slave = HanjaOf(Installed().Lookup(J("노예")));
    ASSERT_FALSE(slave.empty());
    EXPECT_EQ(reference::Iconv(slave[0], "UTF-8", "JOHAB").size(), 6u);
}

TEST(HanjaDictionaryText, ExplainedWordsFirstThenTheFilesOrderOnceEach) {
    HanjaDictionary d;
    ASSERT_EQ(d.Parse("# comment\n"
                      "\n"
                      "한국:寒國:\r\n"
                      "한국:寒菊:\n"
                      "한국:韓國:대한민국\n"
                      "한국:寒國:\n" // twice in the file
                      "한국:汗國:\n"
                      "가:斝:옥잔 가\n" // no KS code: left out
                      "가:家:집 가\n"
                      "abc:家:\n"         // a reading that is no Hangul
                      "ㄱ자집:ㄱ字집:\n", // Hangul beside the Hanja
                      "test"),
              HanjaLoad::Loaded);
    EXPECT_EQ(HanjaOf(d.Lookup(J("한국"))),
              (std::vector<std::string>{J("韓國"), J("寒國"), J("寒菊"), J("汗國")}));
    EXPECT_EQ(HanjaOf(d.Lookup(J("가"))), (std::vector<std::string>{J("家")}));
    EXPECT_EQ(HanjaOf(d.Lookup(J("ㄱ자집"))), (std::vector<std::string>{J("ㄱ字집")}));
    EXPECT_TRUE(d.Lookup(J("한")).empty()); // whole readings only
    EXPECT_EQ(d.Size(), 6u);
    EXPECT_TRUE(d.Problem().empty());
}

class DictionaryFile : public ::testing::Test {
protected:
    void Write(const std::string& bytes) const { WriteBytes(path_, bytes); }
    TempFolder folder_{"hanja"};
    std::string path_ = folder_.Path("hanja.dic");
};

TEST_F(DictionaryFile, AMissingFileSaysWhatToInstall) {
    HanjaDictionary d;
    EXPECT_EQ(d.Load(path_), HanjaLoad::Missing);
    EXPECT_FALSE(d.Loaded());
    EXPECT_NE(d.Problem().find(path_), std::string::npos);
    EXPECT_NE(d.Problem().find("libhangul-data"), std::string::npos);
    EXPECT_TRUE(d.Lookup(J("한국")).empty());
}

TEST_F(DictionaryFile, DamagedFilesAreRefusedWhole) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string binary(4096, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) {
        binary[i] = static_cast<char>(i * 37 + 11);
    }
    std::string mostlyBroken = "한국:韓國:\n";
    for (int i = 0; i < 20; ++i) {
        mostlyBroken += "broken line without fields\n";
    }
    const Case cases[] = {
        {"empty", ""},
        {"comments only", "# nothing\n# here\n"},
        {"binary", binary},
        {"broken UTF-8", "\xED\x95:\xE9\x9F\x93:\n\xED:\xE5:\n"},
        {"mostly broken", mostlyBroken},
    };
    for (const Case& c : cases) {
        Write(c.bytes);
        HanjaDictionary d;
        EXPECT_EQ(d.Load(path_), HanjaLoad::Damaged) << c.what;
        EXPECT_FALSE(d.Loaded()) << c.what;
        EXPECT_NE(d.Problem().find("damaged"), std::string::npos) << c.what;
        EXPECT_TRUE(d.Lookup(J("한국")).empty()) << c.what;
    }
}

TEST_F(DictionaryFile, AFewBadLinesAmongManyAreSkipped) {
    std::string text = "broken\n";
    for (int i = 0; i < 200; ++i) {
        text += "한국:韓國:\n";
    }
    Write(text);
    HanjaDictionary d;
    EXPECT_EQ(d.Load(path_), HanjaLoad::Loaded);
    EXPECT_EQ(d.Size(), 1u);
}

TEST_F(DictionaryFile, TheSharedDictionaryTriesAgainUntilItLoads) {
    SetSharedHanjaDictionaryPath(path_);
    EXPECT_FALSE(SharedHanjaDictionary().Loaded());
    Write("한국:韓國:대한민국\n");
    EXPECT_EQ(HanjaOf(SharedHanjaDictionary().Lookup(J("한국"))),
              (std::vector<std::string>{J("韓國")}));
    SetSharedHanjaDictionaryPath(HanjaDictionaryPath);
}

} // namespace
