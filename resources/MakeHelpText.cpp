// Turns the UTF-8 help text into the Johab file the editor opens. Symbols
// become the editor's own special characters (0xD4 xx), which it can draw,
// rather than the KS symbols of standard files. Fails on any character that
// has no Johab form, so the help text never shows a hole.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codes/JohabUnicode.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: makehelptext IN.utf8 OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "makehelptext: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int unconverted = 0;
    const std::vector<BYTE> johab = Utf8ToJohab(text, SymbolPreference::SpecialChars, &unconverted);
    if (unconverted != 0) {
        std::fprintf(stderr, "makehelptext: %d characters without a Johab form\n", unconverted);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(johab.data()),
              static_cast<std::streamsize>(johab.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "makehelptext: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
