#pragma once
// The command line of hanrender:
//   hanrender [--latin F] [--hangul F] [--special F] [--columns N] [--inverse]
//             [--code N] [--lines FROM-TO] [--force] FILE -o OUT.png
#include <cstddef>
#include <limits>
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
    int code = 1;              // the input file's TextCode
    bool codeGiven = false;    // else the file is read as Johab, with a look at what it may be
    std::size_t firstLine = 1; // the lines drawn, 1-based, both included
    std::size_t lastLine = std::numeric_limits<std::size_t>::max();
    std::string input;
    std::string output;
    bool force = false; // a read-only picture is replaced too
    bool help = false;
    bool version = false;
};

inline constexpr int MaxRenderColumns = 150; // the widest strip the renderer draws

// Parses the arguments after the program name; on a usage error returns
// nothing and sets error to a one-line reason.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args,
                                                std::string& error);

// The two synopsis lines, and the rest of what --help shows after them.
extern const char* const RenderUsage;
extern const char* const RenderHelp;

// "FROM-TO", "FROM-" (to the end) or "N" (that line alone), lines from 1.
bool ParseLineRange(const std::string& text, std::size_t& first, std::size_t& last);
