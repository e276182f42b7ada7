#pragma once
// The hanconv command: hanconv -f FROM -t TO [-c] [--readable-jamo] [-o OUT]
// [FILE...], hanconv -l, hanconv --detect FILE..., --help, --version.
#include <span>

namespace hanconv {

// Runs the command with its arguments (without the program name) on file
// descriptors 0, 1 and 2; returns the exit status (0, 1 or 2, see --help).
int Run(std::span<char*> arguments);

} // namespace hanconv
