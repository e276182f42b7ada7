// Writes GenerateKeyText's keys to a file: hantype_keygen FILE MEGABYTES.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "KeyTextGenerator.h"

// Builds the keys in memory and writes them in binary mode, so newlines stay single bytes. Exits
// with 2 for a wrong argument count, 1 for a failed stream.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: hantype_keygen FILE MEGABYTES\n";
        return 2;
    }
    const std::string text =
        GenerateKeyText(static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10)) << 20);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out ? 0 : 1;
}
