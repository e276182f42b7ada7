// Writes the benchmark text: hanconv_textgen FILE [MEGABYTES] (Johab, default 50 MB).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TextGenerator.h"

// Builds the whole text in memory, then writes it with one call. Exits with 2 for bad arguments
// and 1 when the file fails.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hanconv_textgen FILE [MEGABYTES]\n");
        return 2;
    }
    const long megabytes = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 50;
    // strtol gives 0 for an argument that is no number, so that is refused here too.
    if (megabytes <= 0 || megabytes > 4096) {
        std::fprintf(stderr, "hanconv_textgen: size must be 1 to 4096 MB\n");
        return 2;
    }
    const std::string text = benchtext::KoreanText(static_cast<std::size_t>(megabytes) << 20);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Closing comes first in the test so it happens even after a short write; its flush can fail
    // as well.
    if (std::fclose(out) != 0 || !ok) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
