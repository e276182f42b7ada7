/*
 * Turns the arguments of hanrender into one RenderOptions, or into a one-line reason why they
 * cannot be used. A single pass fills the options, and numbers go through small parsers that take
 * the whole text or refuse it. An input and an output are asked for only after the loop, so a
 * request for help or the version gets by without them. Nothing is opened or printed here; that is
 * left to the caller.
 */
#include "RenderOptions.h"

#include <charconv>
#include <string_view>

#include "codes/TextCode.h"

const char* const RenderUsage =
    "usage: hanrender [--latin F] [--hangul F] [--special F] [--columns N] [--inverse]\n"
    "                 [--code CODE] [--lines FROM-TO] [--force] FILE -o OUT.png\n";

// The limits in this text are plain words, not taken from the constants: 150 is MaxRenderColumns,
// and 50000 lines is 1000000 rows divided by the RowHeight of 20. A change to either constant
// needs a change here.
const char* const RenderHelp =
    "Draws a text file with the bitmap fonts into a PNG, each line a 16-pixel strip\n"
    "in a 20-pixel row, as the editor draws them. FILE - is standard input.\n"
    "  --latin, --hangul, --special F  font files (default ENGLISH.FNT, HANGUL.FNT,\n"
    "               SPECIAL.FNT: current folder, then the installed fonts)\n"
    "  --columns N  cells a row, 1-150 (default 80); longer lines are cut, and said so\n"
    "  --inverse    white on black\n"
    "  --code CODE  the code of FILE, 1-7 or as hanconv names them: 1 johab (default),\n"
    "               2 samsung, 3 geumseong, 4 dokkaebi, 5 ksj, 6 euc-kr (ks), 7 7bit,\n"
    "               utf-8 or cp949 (uhc) (converted as hanconv -c converts them)\n"
    "  --lines FROM-TO  only these lines (from 1; FROM- to the end, N line N alone)\n"
    "  -o OUT.png   the picture; - is standard output. A file is written into a\n"
    "               temporary file in its folder, .OUT.png.hanrender-XXXXXX, put in\n"
    "               place only once it is complete and on the disk (a failed or\n"
    "               interrupted run removes it; one left by a killed run can be\n"
    "               deleted); a device or a pipe is written directly. FILE itself\n"
    "               is never replaced.\n"
    "               A picture holds at most 50000 lines (libpng's limit of 1000000\n"
    "               rows): more go into numbered pages, OUT-001.png, OUT-002.png ...\n"
    "  --force      replace OUT.png even when it is read-only\n"
    "  --version    print the version and exit\n"
    "  -h, --help   print this help and exit\n"
    "Exit status: 0 done (warnings aside); 1 a font, FILE or the picture failed;\n"
    "2 a usage error.\n";

namespace {

// from_chars takes no leading blank or plus sign, and p != end refuses trailing text, so "80x"
// fails just as an empty text or an overflowing number does. out is written only on success.
bool ParseNumber(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || p != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// The value is unsigned, so a minus sign is refused, and so is 0, because lines are counted from
// 1.
bool ParseSize(std::string_view text, std::size_t& out) {
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || p != end || value < 1) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

// Splits at the first dash: "5-9" gives 5 and 9, "5-" gives 5 and the largest size_t, "7" gives 7
// twice. "-5" fails because nothing stands before the dash, "5-9-11" because "9-11" is not a whole
// number. A failure can leave first and last changed ("9-5" sets both), so they must not be used
// then.
bool ParseLineRange(const std::string& text, std::size_t& first, std::size_t& last) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!ParseSize(text, first)) {
            return false;
        }
        last = first;
        return true;
    }
    const std::string_view view(text);
    if (!ParseSize(view.substr(0, dash), first)) {
        return false;
    }
    if (dash + 1 == text.size()) {
        last = std::numeric_limits<std::size_t>::max();
        return true;
    }
    return ParseSize(view.substr(dash + 1), last) && last >= first;
}

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    RenderOptions options;
    bool haveInput = false;
    bool haveOutput = false;
    bool optionsEnded = false;
    for (std::size_t n = 0; n < args.size(); ++n) {
        std::string arg = args[n];
        // A lone "-" is an input name, and so is "-x.txt" once "--" was seen. An empty argument is
        // taken as a name too, so haveInput, not options.input, tells whether one was given.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (haveInput) {
                error = "more than one input file: " + arg;
                return std::nullopt;
            }
            options.input = arg;
            haveInput = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Returns at once: later arguments are not looked at, but an error in an earlier one has
        // already won.
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return options;
        }
        if (arg == "--version") {
            options.version = true;
            return options;
        }
        if (arg == "--inverse") {
            options.inverse = true;
            continue;
        }
        if (arg == "--force") {
            options.force = true;
            continue;
        }
        // Options with a value: "--name value" or "--name=value".
        std::string value;
        const auto eq = arg.find('=');
        // Only long options are split, at the first equals sign: "--latin=a=b.fnt" has the value
        // "a=b.fnt", while "-o=x.png" ends up as an unknown option.
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        } else {
            // The name is checked before a value is taken, so a mistyped option is reported as
            // unknown even when nothing follows it. A new option with a value must be added both
            // here and to the chain below.
            if (arg != "-o" && arg != "--output" && arg != "--latin" && arg != "--hangul" &&
                arg != "--special" && arg != "--columns" && arg != "--code" && arg != "--lines") {
                error = "unknown option " + arg;
                return std::nullopt;
            }
            if (n + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return std::nullopt;
            }
            // Taken as it is, even when it begins with a dash; "-o -" depends on this.
            value = args[++n];
        }
        if (value.empty()) {
            error = "option " + arg + " needs a value";
            return std::nullopt;
        }
        if (arg == "-o" || arg == "--output") {
            options.output = value;
            haveOutput = true;
        } else if (arg == "--latin") {
            options.latinFont = value;
        } else if (arg == "--hangul") {
            options.hangulFont = value;
        } else if (arg == "--special") {
            options.specialFont = value;
        } else if (arg == "--columns") {
            if (!ParseNumber(value, 1, MaxRenderColumns, options.columns)) {
                error = "--columns takes a number from 1 to 150, not " + value;
                return std::nullopt;
            }
        } else if (arg == "--code") {
            const std::optional<int> code = ParseTextCode(value);
            if (!code) {
                error = "--code takes 1 to 7 or a code name (johab, samsung, geumseong, "
                        "dokkaebi, ksj, euc-kr, 7bit, utf-8, cp949), not " +
                        value;
                return std::nullopt;
            }
            options.code = *code;
            options.codeGiven = true;
        } else if (arg == "--lines") {
            if (!ParseLineRange(value, options.firstLine, options.lastLine)) {
                error = "--lines takes FROM-TO, FROM- or N (lines from 1), not " + value;
                return std::nullopt;
            }
        } else {
            // Reached by the "--name=value" form, which passes by the check above: "--inverse=1"
            // ends here.
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (!haveInput) {
        error = "no input file";
        return std::nullopt;
    }
    if (!haveOutput) {
        error = "no output file (-o OUT.png)";
        return std::nullopt;
    }
    return options;
}
