#pragma once
// What the command line asks for: the zoom of the glyphs, the version or the
// usage, and the files to open. Qt's own options pass through, with their
// values; "--" ends the options, so a file may begin with "-".
#include <span>
#include <string>
#include <vector>

struct CommandLine {
    int zoom = 0; // 0: the screen's default
    bool version = false;
    bool help = false;
    bool bad = false; // a bad zoom: the usage goes to stderr
    std::vector<std::string> files;
};

// args without the program's name.
CommandLine ParseCommandLine(std::span<const char* const> args);
