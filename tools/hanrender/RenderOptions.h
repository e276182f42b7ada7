#pragma once
// The command line of hanrender:
//   hanrender [--latin F] [--hangul F] [--special F] [--columns N] [--inverse]
//             [--code N] FILE -o OUT.png
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

struct RenderOptions {
    std::string latinFont = "ENGLISH.FNT"; // bare names: current directory, then the data directory
    std::string hangulFont = "HANGUL.FNT";
    std::string specialFont = "SPECIAL.FNT";
    int columns = 80;
    bool inverse = false;
    int16 code = 1; // HangulCode of the input file
    std::string input;
    std::string output;
    bool help = false;
};

inline constexpr int MaxRenderColumns = 150; // the widest strip the renderer draws

// Parses the arguments after the program name; on a usage error returns
// nothing and sets error to a one-line reason.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args,
                                                std::string& error);

// The two synopsis lines, and the rest of what --help shows after them.
extern const char* const RenderUsage;
extern const char* const RenderHelp;
