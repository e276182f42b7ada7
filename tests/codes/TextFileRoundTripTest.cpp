// A load that reports nothing lost, replaced or held in another form must
// save back byte for byte: random files of the pieces old files are made of
// (line ends of every kind, Ctrl-Z, zero bytes, tabs, characters of each
// code, bytes that are none), loaded and saved in each of the nine codes.
#include "TextFileFixture.h"

#include <random>
#include <string>

#include "codes/TextCode.h"

namespace {

std::string Hex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

using TextFileRoundTrip = TextFileFixture;

TEST_F(TextFileRoundTrip, ALoadThatReportsNothingSavesBackByteForByte) {
    const std::string pieces[] = {
        "a",
        "B",
        "_",
        "~",
        " ",
        "\t",
        "\r",
        "\n",
        "\r\n",
        "\x1A",
        "\x0C",
        std::string(1, '\0'),
        "\x80",
        "\xFF",
        "\xC0",
        "\xE0\x80",
        "\xEF\xBB\xBF", // no character of UTF-8
        "\x88\x61",
        "\x84\x40",
        "\xD4\xA1", // Johab
        "\xB0\xA1",
        "\xA1\xA1",
        "\xA4\xD4",
        "\xC9\xA1",
        "\xA2\xE8", // KS, CP949
        "\x81\x41",
        "\x5F\x55",
        "\x7E\x69", // CP949, 7-bit
        "\xEA\xB0\x80",
        "\xE1\x84\x80",
        "\xE3\x85\xA4",
        "\xEF\xBC\xA1", // UTF-8
        std::string(42, 'x'),
    };
    std::mt19937 random(12345);
    int quiet = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        for (int n = static_cast<int>(random() % 16); n > 0; --n) {
            bytes += pieces[random() % std::size(pieces)];
        }
        const auto code = static_cast<int16>(1 + random() % 9);
        FreeLinesFrom(lines, 0);
        ASSERT_EQ(Load(WriteFile("in.txt", bytes), code), 1);
        if (report.LostText() || report.ChangesForm()) {
            continue;
        }
        ++quiet;
        const std::string saved = folder_.Path("out.txt");
        ASSERT_EQ(Save(saved, code), 1);
        EXPECT_EQ(Hex(ReadFile(saved)), Hex(bytes)) << "code " << code;
    }
    EXPECT_GT(quiet, 300); // the loads that must come back are not a handful
}

} // namespace
