/*
 * Passes the arguments after the program name to hanconv::Run, whose result becomes the exit
 * status.
 */
#include <span>

#include "hanconv/Hanconv.h"

int main(int argc, char** argv) {
    return hanconv::Run(
        std::span<char*>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)));
}
