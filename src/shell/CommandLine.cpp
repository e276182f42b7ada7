/*
 * Sorts the arguments into files, the editor's own options and options meant for Qt. Qt options
 * are recognised only so that their values are not mistaken for files. Other unknown options are
 * passed over without being marked bad.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace {

// The options of QGuiApplication and QApplication that take the next argument.
constexpr std::array<std::string_view, 14> QtOptionsWithValue{
    "-platform",
    "-platformpluginpath",
    "-platformtheme",
    "-plugin",
    "-qwindowgeometry",
    "-qwindowicon",
    "-qwindowtitle",
    "-display",
    "-geometry",
    "-title",
    "-name",
    "-style",
    "-stylesheet",
    "-session",
};

// The zoom asked for, -1 for a bad value.
int ParseZoom(std::string_view text) {
    // strtol needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const long value = std::strtol(copy.c_str(), &end, 10);
    // The whole text must be a number from 1 to 8: "3x" stops at the x and gives -1, as do "9" and
    // an empty text. A number too large for long is clamped by strtol and fails the range check.
    if (copy.empty() || *end != '\0' || value < 1 || value > 8) {
        return -1;
    }
    return static_cast<int>(value);
}

bool TakesValue(std::string_view option) {
    // Qt reads "--style" as "-style".
    if (option.starts_with("--")) {
        option.remove_prefix(1);
    }
    return std::find(QtOptionsWithValue.begin(), QtOptionsWithValue.end(), option) !=
           QtOptionsWithValue.end();
}

} // namespace

// The scan starts at index 0, so args must not include the program name, or it would be listed as
// a file.
CommandLine ParseCommandLine(std::span<const char* const> args) {
    CommandLine line;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i] != nullptr ? args[i] : "";
        // After "--" everything counts as a file, even names starting with a dash. Null and empty
        // arguments are dropped.
        if (!options || !arg.starts_with("-")) {
            if (!arg.empty()) {
                line.files.emplace_back(arg);
            }
            continue;
        }
        // A lone "-" (standard input) is no file this editor can open.
        if (arg == "--") {
            options = false;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--zoom") {
            // Consumes the next argument as the value. A "--zoom" at the very end has none and
            // counts as bad.
            line.zoom = i + 1 < args.size() ? ParseZoom(args[++i]) : -1;
        } else if (arg.starts_with("--zoom=")) {
            line.zoom = ParseZoom(arg.substr(7));
        } else if (TakesValue(arg)) {
            // Skips the value, so "-style fusion notes.txt" yields only notes.txt as a file.
            ++i;
        }
        // Turns the -1 marker into the bad flag, which stays set even if a later zoom is valid.
        if (line.zoom < 0) {
            line.bad = true;
            line.zoom = 0;
        }
    }
    return line;
}
